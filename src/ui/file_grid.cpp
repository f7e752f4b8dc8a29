/*
 * FileGrid is a four-column table of MergeEntry rows: path, layer group, layer and pen colour.
 * SetEntries and Entries convert between rows and entries. quiet_ mutes cellChosen while rows are
 * being replaced. pressing_ and press_index_ hold a mouse choice until release, so a click emits
 * once from mouseReleaseEvent, and only when it is pressed and released on the same cell, which is
 * then current. Typed preset cells are folded by FoldingDelegate. The Delete key, outside editing,
 * blanks the selection and compacts the list.
 */
#include "ui/file_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/file_list.h"
#include "ui/qt_text.h"

namespace plandock::ui {
namespace {

// A typed preset cell is stored as the job will read it. File names keep
// their full-width letters: they name real files.
class FoldingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Column 0, and any editor that is not a QLineEdit, is stored exactly as typed.
    if (line == nullptr || index.column() == 0) {
      QStyledItemDelegate::setModelData(editor, model, index);
      return;
    }
    model->setData(index, FileGrid::FoldFullWidth(line->text()), Qt::EditRole);
  }
};

}  // namespace

FileGrid::FileGrid(QWidget* parent) : QTableWidget(1, 4, parent) {
  setObjectName("SG1");
  setHorizontalHeaderLabels({QStringLiteral("合体ファイル名"), QStringLiteral("ﾚｲﾔｸﾞﾙｰﾌﾟ"),
                             QStringLiteral("レイヤ"), QStringLiteral("線色")});
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);  // the header row opens nothing
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click opens the cell's dialog, so editing in place starts by typing or F2.
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  setWordWrap(false);
  setItemDelegate(new FoldingDelegate(this));
  SetColumnWidths({393, 74, 48, 48});
  // An empty list still leaves one blank row.
  SetEntries({});
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { OnCurrentChanged(row, column); });
}

QString FileGrid::Cell(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it == nullptr ? QString() : it->text();
}

void FileGrid::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* it = item(row, column);
  if (it == nullptr) {
    setItem(row, column, new QTableWidgetItem(text));
  } else {
    it->setText(text);
  }
}

std::vector<MergeEntry> FileGrid::Entries() const {
  // There is one entry per row, so a grid with only its blank row gives one empty entry.
  std::vector<MergeEntry> entries(static_cast<size_t>(rowCount()));
  for (int r = 0; r < rowCount(); ++r) {
    entries[r] = {U(Cell(r, 0)), U(Cell(r, 1)), U(Cell(r, 2)), U(Cell(r, 3))};
  }
  return entries;
}

void FileGrid::SetEntries(const std::vector<MergeEntry>& entries) {
  quiet_ = true;
  // At least one row is kept, so 0 entries give one blank row.
  const int rows = std::max<int>(1, static_cast<int>(entries.size()));
  setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const MergeEntry e = r < static_cast<int>(entries.size()) ? entries[r] : MergeEntry{};
    SetCell(r, 0, Q(e.Path));
    SetCell(r, 1, Q(e.LayerGroup));
    SetCell(r, 2, Q(e.Layer));
    SetCell(r, 3, Q(e.PenColor));
  }
  // If the current cell is out of range, it moves to 0,0 without changing the selection. quiet_ is
  // still set, so no dialog is asked for.
  if (currentRow() < 0 || currentRow() >= rows) setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
  quiet_ = false;
}

void FileGrid::SetColumnWidths(const std::array<int32_t, 4>& widths) {
  // Each column is at least 32 pixels wide, and then column 0 is fitted again.
  for (int c = 0; c < 4; ++c) setColumnWidth(c, std::max(widths[c], 32));
  FitFirstColumn();
}

std::array<int32_t, 4> FileGrid::ColumnWidths() const {
  return {columnWidth(0), columnWidth(1), columnWidth(2), columnWidth(3)};
}

void FileGrid::SelectColumns(int first, int last) {
  clearSelection();
  // The selection covers every row of columns first..last.
  setRangeSelected(QTableWidgetSelectionRange(0, first, rowCount() - 1, last), true);
}

void FileGrid::DeleteSelection() {
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    SetCell(index.row(), index.column(), QString());
  }
  std::vector<MergeEntry> entries = Entries();
  // The blanked cells are read back and passed to CompactFileList, and the result is shown again.
  CompactFileList(entries);
  SetEntries(entries);
}

QString FileGrid::FoldFullWidth(const QString& text) {
  QString folded = text;
  for (QChar& c : folded) {
    // U+FF01..U+FF5E map to U+0021..U+007E by subtracting 0xFEE0. For example, "７" (U+FF17)
    // becomes "7" (U+0037). The ideographic space U+3000 becomes an ASCII space.
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) c = QChar(c.unicode() - 0xFEE0);
    if (c.unicode() == 0x3000) c = QChar(u' ');
  }
  return folded;
}

void FileGrid::keyPressEvent(QKeyEvent* event) {
  // While a cell is being edited, Delete goes to the editor.
  if (event->key() == Qt::Key_Delete && state() != EditingState) {
    DeleteSelection();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void FileGrid::FitFirstColumn() {
  // Four grid lines and one pixel, as the list was laid out at design time.
  const int rest = viewport()->width() - columnWidth(1) - columnWidth(2) - columnWidth(3) - 4 - 1;
  setColumnWidth(0, std::max(rest, 64));
}

void FileGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  FitFirstColumn();
}

void FileGrid::OnCurrentChanged(int row, int column) {
  if (quiet_ || row < 0 || column < 0) return;
  // Keyboard moves emit at once, while a mouse press waits for its release.
  if (pressing_) return;  // the release decides
  emit cellChosen(row, column);
}

void FileGrid::mousePressEvent(QMouseEvent* event) {
  pressing_ = true;
  // The pressed cell is recorded before the base handler moves the current cell.
  press_index_ = indexAt(event->position().toPoint());
  QTableWidget::mousePressEvent(event);
  pressing_ = false;
}

void FileGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // A click emits only when press and release hit the same cell and that cell is current, so a
  // drag across cells selects a range without opening a dialog.
  if (event->button() == Qt::LeftButton && index.isValid() && index == press_index_ &&
      index == currentIndex()) {
    emit cellChosen(index.row(), index.column());
  }
}

}  // namespace plandock::ui
