// Tab 2: the nine batch lists with their frames, the output folder and name,
// and the delete labels.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "ui/controls.h"
#include "ui/drop_frame.h"
#include "ui/main_window.h"
#include "ui/main_window_internal.h"
#include "ui/qt_text.h"
#include "ui/window_services.h"

namespace plandock::ui {

// The page is built as a top panel with the folder and name controls, a scroll area with one frame
// and list row per drop target, and a bottom row with the delete labels and the run button.
QWidget* MainWindow::BuildBatchTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet3");

  batch_top_ = new QWidget(page);
  batch_top_->setObjectName("PanelBatchTop");
  auto* top = new QGridLayout(batch_top_);
  top->setContentsMargins(6, 4, 6, 4);
  top->setVerticalSpacing(3);
  top->addWidget(new QLabel(QStringLiteral("保存先フォルダ："), batch_top_), 0, 0);
  auto* browse = new QPushButton(QStringLiteral("参照"), batch_top_);
  browse->setObjectName("Button15");
  browse->setFixedWidth(44);
  c_.batch_folder = new QLineEdit(batch_top_);
  c_.batch_folder->setObjectName("Edit3");
  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(browse);
  folder_row->addWidget(c_.batch_folder, 1);
  top->addLayout(folder_row, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("保存先図面ファイル名："), batch_top_), 1, 0);
  c_.name_choice = new QComboBox(batch_top_);
  c_.name_choice->setObjectName("ComboBox1");
  c_.name_choice->setMinimumWidth(190);
  c_.batch_name = new QLineEdit(batch_top_);
  c_.batch_name->setObjectName("Edit6");
  c_.numbering = new QComboBox(batch_top_);
  c_.numbering->setObjectName("ComboBox2");
  c_.numbering->addItems({QStringLiteral("(数字).JWW"), QStringLiteral("(英字).JWW")});
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(c_.name_choice);
  name_row->addWidget(new QLabel(QStringLiteral("ファイル名："), batch_top_));
  name_row->addWidget(c_.batch_name, 1);
  name_row->addWidget(c_.numbering);
  top->addLayout(name_row, 1, 1);

  batch_scroll_ = new QScrollArea(page);
  batch_scroll_->setObjectName("ScrollBox1");
  batch_scroll_->setWidgetResizable(true);
  auto* rows = new QWidget(batch_scroll_);
  batch_rows_ = rows;
  auto* rows_layout = new QGridLayout(rows);
  rows_layout->setContentsMargins(2, 2, 2, 2);
  rows_layout->setSpacing(2);
  // Row n holds frame n in column 0 and list n in column 1. n == 0 is the base frame, with its own
  // colour, hint and caption.
  for (int n = 0; n < kDropTargetCount; ++n) {
    auto* frame =
        new DropFrame(QString("LabelB%1").arg(n + 1), n == 0 ? kBaseFrameColor : kFrameColor, rows);
    frame->setToolTip(QString::fromUtf8(n == 0 ? kBaseFrameHint : kFrameHint));
    frame->setFixedSize(130, 54);
    auto* kind =
        new QLabel(n == 0 ? QStringLiteral("ベース図面") : QStringLiteral("合体図面"), frame);
    kind->move(4, 2);
    QFont small = kind->font();
    // The caption inside the frame is shrunk to 85% of the label's font size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    kind->setFont(small);
    auto* list = new QListWidget(rows);
    list->setObjectName(QString("List%1").arg(n + 1));
    // Storing frame and list under index n lets drops, focus tracking and the delete actions find
    // them by the same n.
    c_.targets[n].batch_frame = frame;
    c_.targets[n].list = list;
    list->setFixedHeight(54);
    list->setMinimumWidth(120);
    rows_layout->addWidget(frame, n, 0);
    rows_layout->addWidget(list, n, 1);
    // n is captured by value, so each frame opens the file dialog for its own list.
    connect(frame, &DropFrame::clicked, this, [this, n] { ChooseBatchFiles(n); });
  }
  batch_scroll_->setWidget(rows);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(6, 4, 6, 4);
  // Each tuple holds an object name, a text and a slot. k fills c_.delete_labels in this order.
  const std::tuple<const char*, QString, void (MainWindow::*)()> labels[] = {
      {"LabelC1", QStringLiteral("指定ファイル削除"), &MainWindow::DeleteBatchEntry},
      {"LabelC2", QStringLiteral("指定リスト全削除"), &MainWindow::DeleteBatchList},
      {"LabelC3", QStringLiteral("全削除"), &MainWindow::DeleteAllBatchLists}};
  int k = 0;
  for (const auto& [label_name, text, action] : labels) {
    auto* label = new ClickLabel(page);
    c_.delete_labels[k++] = label;
    // The text is wrapped in rich-text underline tags so it looks like a link.
    label->setText("<u>" + text + "</u>");
    label->setObjectName(label_name);
    label->setCursor(Qt::PointingHandCursor);
    connect(label, &ClickLabel::clicked, this, action);
    bottom->addWidget(label);
    bottom->addSpacing(10);
  }
  bottom->addStretch();
  auto* run = new QPushButton(QStringLiteral("一括指定より連続合体を実行(&R)"), page);
  run->setObjectName("Button16");
  bottom->addWidget(run);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(batch_top_);
  // The stretch factor 1 gives the scroll area all spare height.
  layout->addWidget(batch_scroll_, 1);
  layout->addLayout(bottom);

  connect(browse, &QPushButton::clicked, this, &MainWindow::ChooseBatchFolder);
  connect(run, &QPushButton::clicked, this, &MainWindow::RunBatch);
  return page;
}

// The delete labels take the focus only from the keyboard; the list the
// focus came from stays the one they act on.
void MainWindow::OnFocusChanged(QWidget* now) {
  // ListFocusNo is one-based, with 0 meaning no list. Focus moving to the list at n = 2 sets it to
  // 3.
  for (int n = 0; n < kDropTargetCount; ++n) {
    if (now == c_.targets[n].list) {
      ListFocusNo = n + 1;
      return;
    }
  }
  const auto& labels = c_.delete_labels;
  // Focus moving onto a delete label keeps ListFocusNo and the list's selection, so the label acts
  // on that list. Focus going anywhere else clears that list's selection and resets ListFocusNo to
  // 0.
  if (ListFocusNo <= 0 || std::find(labels.begin(), labels.end(), now) != labels.end()) return;
  c_.targets[ListFocusNo - 1].list->clearSelection();
  ListFocusNo = 0;
}

void MainWindow::RebuildNameChoices() {
  c_.name_choice->clear();
  for (const std::u16string& item : NameChoiceItems(Targets())) c_.name_choice->addItem(Q(item));
  // FNameNo is clamped into 0..kDropTargetCount before it is used as an index, so a stored -1
  // becomes 0.
  c_.name_choice->setCurrentIndex(std::clamp(FNameNo, 0, kDropTargetCount));
}

void MainWindow::AddBatchFiles(int n, const QStringList& files) {
  // Each file goes through AddToBatchList, and then the widget is rebuilt from
  // batch_plan_.Lists[n], so the widget always mirrors the plan. An empty list only refreshes it.
  for (const QString& f : files) plandock::AddToBatchList(batch_plan_, n, U(f));
  QListWidget* widget = c_.targets[n].list;
  widget->clear();
  for (const std::u16string& f : batch_plan_.Lists[n]) widget->addItem(Q(f));
}

void MainWindow::ChooseBatchFiles(int n) {
  // List 0 holds the base drawings, which stay JWW; the others may be DXF too.
  const char* filter = n == 0 ? kJwwFilter : kOverlayFilter;
  const QStringList files = services_->OpenFiles(
      this, {QString(), last_open_folder_, QStringLiteral("　"), QString::fromUtf8(filter), "jww"});
  // The folder of the last chosen file is remembered for the next dialog.
  if (!files.isEmpty()) last_open_folder_ = FolderOf(files.back());
  QStringList drawings;
  for (const QString& f : files) {
    // The dialog's result is filtered again by extension: only .jww for list 0, and .jww or .dxf
    // for the other lists. Any other file is dropped without a message.
    if (ExtLower(f) == ".jww" || (n > 0 && ExtLower(f) == ".dxf")) drawings.push_back(f);
  }
  AddBatchFiles(n, drawings);
}

void MainWindow::ChooseBatchFolder() {
  const QString chosen =
      services_->PickName(this, {QString(), FolderOf(c_.batch_folder->text()), QStringLiteral("　"),
                                 QString::fromUtf8(kJwwFilter), "jww"});
  // Only the folder part of the chosen name is kept.
  if (!chosen.isEmpty()) c_.batch_folder->setText(FolderOf(chosen));
}

void MainWindow::DeleteBatchEntry() {
  if (ListFocusNo <= 0) return;
  const int n = ListFocusNo - 1;
  const int row = c_.targets[n].list->currentRow();
  // Both a current row and a non-empty selection are needed, because currentRow can stay set after
  // the selection has been cleared.
  if (row < 0 || c_.targets[n].list->selectedItems().isEmpty()) return;
  // Erasing by widget row is only correct because AddBatchFiles keeps the widget rows in the
  // plan's order.
  batch_plan_.Lists[n].erase(batch_plan_.Lists[n].begin() + row);
  AddBatchFiles(n, {});
}

void MainWindow::DeleteBatchList() {
  if (ListFocusNo <= 0) return;
  const int n = ListFocusNo - 1;
  // An empty list needs no confirmation, so the question is skipped.
  if (batch_plan_.Lists[n].empty()) return;
  const QString text = QStringLiteral("指定した【") + FrameCaption(TargetName(n)) +
                       QStringLiteral("】内のファイルを全て削除します。よろしいですか？");
  if (services_->Ask(this, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes) {
    return;
  }
  batch_plan_.Lists[n].clear();
  AddBatchFiles(n, {});
}

void MainWindow::DeleteAllBatchLists() {
  const QString text = QStringLiteral("指定した全てのファイルを削除します。よろしいですか？");
  if (services_->Ask(this, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes) {
    return;
  }
  // One confirmation clears every list, and each widget is redrawn.
  for (int n = 0; n < kDropTargetCount; ++n) {
    batch_plan_.Lists[n].clear();
    AddBatchFiles(n, {});
  }
}

}  // namespace plandock::ui
