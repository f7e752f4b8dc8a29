// Tab 0: the base drawing, the file list with its buttons and drop frames,
// and the destination.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "app/file_list.h"
#include "ui/choice_dialog.h"
#include "ui/drop_frame.h"
#include "ui/file_grid.h"
#include "ui/main_window.h"
#include "ui/main_window_internal.h"
#include "ui/qt_text.h"
#include "ui/window_services.h"

namespace plandock::ui {
namespace {

// Makes a push button under `parent` with `name` as its object name and `text` as its caption.
QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

// Lays out one row: the caption label, then `browse` and `open` at a fixed 44-pixel width, then
// `edit` taking all spare width (stretch 1), and `extra` at the far end when given. The buttons,
// the edit and `extra` are reparented into the strip, so the caller may create them under any
// parent or none.
QWidget* Strip(QWidget* parent, const QString& label, QPushButton* browse, QPushButton* open,
               QLineEdit* edit, QWidget* extra = nullptr) {
  auto* strip = new QWidget(parent);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(6, 4, 6, 4);
  row->addWidget(new QLabel(label, strip));
  for (QPushButton* b : {browse, open}) {
    b->setParent(strip);
    b->setFixedWidth(44);
    row->addWidget(b);
  }
  edit->setParent(strip);
  row->addWidget(edit, 1);
  if (extra != nullptr) {
    extra->setParent(strip);
    row->addWidget(extra);
  }
  return strip;
}

// One entry of the side button grid: the object name, the caption and the action its click runs.
struct RowButton {
  const char* name;
  QString text;
  std::function<void()> action;
};

}  // namespace

// Stacks three parts: the base strip on top, the middle panel with the file grid, side buttons and
// frames, and the destination strip below. Only the middle panel takes the extra height. It fills
// grid_ and the c_ fields (base, destination, browse buttons, the targets' files_frame), which
// every later method of this tab reads.
QWidget* MainWindow::BuildFilesTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet1");

  // Made without a parent; Strip reparents it into the top strip.
  c_.base = new QLineEdit;
  c_.base->setObjectName("Edit1");
  c_.base->setReadOnly(true);
  c_.browse_base = Button("Button3", QStringLiteral("参照"), page);
  auto* open_base = Button("Button5", QStringLiteral("Jww"), page);
  files_top_ =
      Strip(page, QStringLiteral("ベース図面ファイル："), c_.browse_base, open_base, c_.base);
  files_top_->setObjectName("PanelTop");

  c_.destination = new QLineEdit;
  c_.destination->setObjectName("Edit2");
  // The overwrite box is made from kCheckOptions and sits at the end of the destination strip; its
  // toggle drives UpdateDependentChecks below.
  QCheckBox* overwrite = MakeCheckBox(&MergeSettings::OverwriteBase, page);
  c_.browse_destination = Button("Button4", QStringLiteral("参照"), page);
  auto* open_destination = Button("Button6", QStringLiteral("Jww"), page);
  files_bottom_ = Strip(page, QStringLiteral("保存先図面ファイル："), c_.browse_destination,
                        open_destination, c_.destination, overwrite);
  files_bottom_->setObjectName("PanelBottom");

  files_middle_ = new QWidget(page);
  files_middle_->setObjectName("PanelMiddle");
  grid_ = new FileGrid(files_middle_);
  auto* side = new QWidget(files_middle_);
  auto* buttons = new QGridLayout;
  buttons->setSpacing(3);
  // The buttons go two to a row in array order: entry i lands at row i / 2, column i % 2, so
  // Button7 and Button8 share row 0 and Button19 ends at row 3, column 1. The browse action falls
  // back to row 0 when the grid has no current row (currentRow() is -1).
  const RowButton row_buttons[] = {
      {"Button7", QStringLiteral("参照"),
       [this] { ChooseRowFile(std::max(0, grid_->currentRow())); }},
      {"Button8", QStringLiteral("Jww"), [this] { OpenRowFile(); }},
      {"Button9", QStringLiteral("追加(&I)"), [this] { AddChosenFiles(); }},
      {"Button10", QStringLiteral("全選択(&A)"), [this] { grid_->SelectColumns(0, 3); }},
      {"Button11", QStringLiteral("ﾚｲﾔ全選択(&L"), [this] { grid_->SelectColumns(1, 2); }},
      {"Button14", QStringLiteral("線色全選択(&C"), [this] { grid_->SelectColumns(3, 3); }},
      {"Button12", QStringLiteral("削除(&D)"), [this] { grid_->DeleteSelection(); }},
      {"Button19", QStringLiteral("プレビュー(&P)"), [this] { ShowPreview(PreviewSource::kRow); }}};
  int i = 0;
  int widest = 0;
  for (const RowButton& b : row_buttons) {
    QPushButton* button = Button(b.name, b.text, side);
    connect(button, &QPushButton::clicked, this, b.action);
    buttons->addWidget(button, i / 2, i % 2);
    widest = std::max(widest, button->sizeHint().width());
    ++i;
  }
  // The design width, or what the captions need in the font at hand.
  side->setFixedWidth(std::max(164, 2 * widest + buttons->spacing()));
  // The frames keep their places: in a short window the lower ones are cut
  // off by the panel's edge instead of being squeezed.
  files_frames_ = new QWidget(side);
  files_frames_->setObjectName("PanelFrames");
  // Target 0 gets no frame here. The frames are placed by hand at 22-pixel steps, 20 high: target
  // 1's frame lies at y 6 and target 2's at 28. Each spans the side panel's width, so
  // setFixedWidth must come first. Names count from LabelA2 because the suffix is n + 1.
  for (int n = 1; n < kDropTargetCount; ++n) {
    auto* frame = new DropFrame(QString("LabelA%1").arg(n + 1), kFrameColor, files_frames_);
    frame->setToolTip(QString::fromUtf8(kFrameHint));
    frame->setFocusPolicy(Qt::NoFocus);  // a frame here only takes drops
    frame->setGeometry(0, 6 + (n - 1) * 22, side->width(), 20);
    c_.targets[n].files_frame = frame;
  }
  auto* side_layout = new QVBoxLayout(side);
  side_layout->setContentsMargins(0, 0, 0, 0);
  side_layout->addLayout(buttons);
  side_layout->addWidget(files_frames_, 1);
  auto* middle = new QHBoxLayout(files_middle_);
  middle->setContentsMargins(6, 0, 6, 0);
  middle->addWidget(grid_, 1);
  middle->addWidget(side);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(files_top_);
  layout->addWidget(files_middle_, 1);
  layout->addWidget(files_bottom_);

  connect(c_.browse_base, &QPushButton::clicked, this, &MainWindow::ChooseBase);
  connect(c_.browse_destination, &QPushButton::clicked, this, &MainWindow::ChooseDestination);
  // With overwrite checked, the destination's Jww button opens the base instead, which is also the
  // file a completed merge reports as its result.
  connect(open_base, &QPushButton::clicked, this, [this] { OpenIfExists(c_.base->text()); });
  connect(open_destination, &QPushButton::clicked, this, [this, overwrite] {
    OpenIfExists((overwrite->isChecked() ? c_.base : c_.destination)->text());
  });
  // An open preview follows the row the user moves to.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
    if (preview_->isVisible() && preview_->Source() == PreviewSource::kRow) preview_->Refresh();
  });
  connect(overwrite, &QCheckBox::toggled, this, &MainWindow::UpdateDependentChecks);
  connect(grid_, &FileGrid::cellChosen, this, &MainWindow::OnCellChosen);
  return page;
}

// Uses row 0 when no row is current. A path that ExtLower rejects brings an error box; otherwise
// only a .jww file is opened, so DXF rows open nothing.
void MainWindow::OpenRowFile() {
  const QString path = grid_->Cell(std::max(0, grid_->currentRow()), 0);
  bool ok = true;
  const QString ext = ExtLower(path, &ok);
  if (!ok) {
    services_->Ask(this, QMessageBox::Critical,
                   QStringLiteral("ファイル名に使えない文字が含まれています：") + path,
                   QMessageBox::Ok);
    return;
  }
  if (ext == ".jww") OpenIfExists(path);
}

// The destination edit and its browse button are enabled only while overwrite-base is off. This
// runs on each toggle and once from Start to match the loaded settings.
void MainWindow::UpdateDependentChecks() {
  const bool own_destination = !CheckFor(&MergeSettings::OverwriteBase)->isChecked();
  c_.destination->setEnabled(own_destination);
  c_.browse_destination->setEnabled(own_destination);
}

// An empty or missing path is ignored without a message.
void MainWindow::OpenIfExists(const QString& path) {
  if (Exists(path)) services_->OpenWithShell(path);
}

namespace {

FileDialogRequest JwwRequest(const QString& folder, const QString& name = {}) {
  return {QString(), folder, name, QString::fromUtf8(kJwwFilter), "jww"};
}

// Same as JwwRequest, but the filter also offers DXF files, as drawings to merge may be DXF.
FileDialogRequest OverlayRequest(const QString& folder, const QString& name = {}) {
  return {QString(), folder, name, QString::fromUtf8(kOverlayFilter), "jww"};
}

}  // namespace

// A cancelled dialog (empty path) changes nothing. The chosen folder is remembered even when the
// file is then refused; the base changes only for an existing .jww file.
void MainWindow::ChooseBase() {
  const QString path = services_->OpenFile(this, JwwRequest(FolderOf(c_.base->text())));
  if (path.isEmpty()) return;
  last_open_folder_ = FolderOf(path);
  if (ExtLower(path) == ".jww" && Exists(path)) c_.base->setText(path);
}

// A save dialog, so the file need not exist; only the .jww extension is checked, and any other
// choice leaves the field as it was.
void MainWindow::ChooseDestination() {
  const QString path = services_->SaveFile(this, JwwRequest(FolderOf(c_.destination->text())));
  if (!path.isEmpty() && ExtLower(path) == ".jww") c_.destination->setText(path);
}

// Unlike ChooseBase, a choice that is not an existing .jww or .dxf file clears the cell instead of
// keeping its old value.
void MainWindow::ChooseRowFile(int row) {
  const QString path = services_->OpenFile(this, OverlayRequest(FolderOf(grid_->Cell(row, 0))));
  if (path.isEmpty()) return;
  last_open_folder_ = FolderOf(path);
  grid_->SetCell(row, 0, IsOverlayExt(ExtLower(path)) && Exists(path) ? path : QString());
}

// The dialog starts in the folder of the lowest row holding a .jww file. Failing that, it uses row
// 0's folder when that cell is non-empty, and then the base's folder, or the destination's when
// the base is empty. For rows "a/x.jww" and "b/y.dxf" it starts in "a/".
QString MainWindow::AddDialogFolder() const {
  for (int r = grid_->rowCount() - 1; r >= 0; --r) {
    if (ExtLower(grid_->Cell(r, 0)) == ".jww") return FolderOf(grid_->Cell(r, 0));
  }
  if (!grid_->Cell(0, 0).isEmpty()) return FolderOf(grid_->Cell(0, 0));
  const QString base = c_.base->text();
  return FolderOf(base.isEmpty() ? c_.destination->text() : base);
}

// Only the last chosen file's folder is remembered. Files with other extensions are skipped
// silently, and AddMergeEntry may still refuse any of the rest.
void MainWindow::AddChosenFiles() {
  const QStringList files =
      services_->OpenFiles(this, OverlayRequest(AddDialogFolder(), QStringLiteral("　")));
  if (!files.isEmpty()) last_open_folder_ = FolderOf(files.back());
  for (const QString& path : files) {
    if (IsOverlayExt(ExtLower(path))) AddMergeEntry(path);
  }
}

// Follows the same pattern as ChooseRowFile for the .jwf environment file: an unusable choice
// clears the field.
void MainWindow::ChooseEnvironmentFile() {
  const QString path = services_->OpenFile(this, {QString(), FolderOf(c_.environment->text()),
                                                  QString(), QString::fromUtf8(kJwfFilter), "jwf"});
  if (path.isEmpty()) return;
  last_open_folder_ = FolderOf(path);
  c_.environment->setText(ExtLower(path) == ".jwf" && Exists(path) ? path : QString());
}

// Column 0 holds the file path and columns 1 to 3 hold codes; kind = column - 1 picks the dialog,
// so column 1 gives kind 0 and column 3 gives kind 2.
void MainWindow::OnCellChosen(int row, int column) {
  if (column == 0) {
    ChooseRowFile(row);
  } else {
    ChooseCode(nullptr, row, column, column - 1);
  }
}

// Reads the current text from `field` when given, else from the grid cell. Kind 2 is read and
// written as a color code, kinds 0 and 1 as layer codes. The dialog's P_1 is seeded from the text
// and written back only when OKflag is set after Run, so a cancel leaves the text unchanged.
void MainWindow::ChooseCode(QLineEdit* field, int row, int column, int kind) {
  const QString text = field != nullptr ? field->text() : grid_->Cell(row, column);
  ChoiceDialog* dialog = dialogs_[kind];
  dialog->P_1 = kind == 2 ? ReadColorCode(U(text)) : ReadLayerCode(U(text));
  dialog->Run();
  if (!dialog->OKflag) return;
  const QString chosen = Q(kind == 2 ? ColorCodeText(dialog->P_1) : LayerCodeText(dialog->P_1));
  if (field != nullptr) {
    field->setText(chosen);
  } else {
    grid_->SetCell(row, column, chosen);
  }
}

}  // namespace plandock::ui
