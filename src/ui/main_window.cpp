/*
 * Builds the main window's four tabs, the merge and exit buttons and the status line, and holds
 * the path helpers and target name and preset readers that the tab files share. The constructor
 * only makes widgets. Start must follow to load the settings, create the documents, reset the grid
 * and batch lists and take the command line. The documents live in docs_ from Start until
 * closeEvent or the destructor frees them, and closing is refused while a merge or batch runs.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/file_list.h"
#include "platform/files.h"
#include "ui/choice_dialog.h"
#include "ui/controls.h"
#include "ui/drop_frame.h"
#include "ui/file_grid.h"
#include "ui/main_window_internal.h"
#include "ui/progress_window.h"
#include "ui/qt_text.h"
#include "ui/screen_place.h"
#include "ui/window_services.h"
#include "util/path.h"
#include "util/text.h"

namespace plandock::ui {

// Takes the later of the last backslash and the last slash, so either separator counts:
// "C:\a/b.jww" gives "C:\a/", and a bare "b.jww" gives an empty string.
QString FolderOf(const QString& path) {
  const int cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  return cut < 0 ? QString() : path.left(cut + 1);
}

QString ExtLower(const QString& path, bool* ok) { return Q(PathExtLower(U(path), ok)); }

// An empty path is false without asking the platform.
bool Exists(const QString& path) { return !path.isEmpty() && platform::FileExists(U(path)); }

QString FrameCaption(const QString& name) { return Q(CutToWidth(U(name), 0, 12).first); }

namespace {

// A tab whose controls scroll when the window is made smaller than they need.
QWidget* Scrolled(QWidget* page) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  return scroll;
}

}  // namespace

// Without injected services the window makes and owns its own; services_ points at whichever is in
// use.
MainWindow::MainWindow(const Options& options) : options_(options) {
  if (options_.services == nullptr) own_services_ = std::make_unique<WindowServices>();
  services_ = options_.services != nullptr ? options_.services : own_services_.get();
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Plandock Ver.1.20"));
  resize(kDesignClientWidth, kDesignClientHeight);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");
  tabs_->setTabPosition(QTabWidget::South);
  tabs_->addTab(BuildFilesTab(), QStringLiteral("図面ファイル指定(&Z)"));
  tabs_->addTab(Scrolled(BuildTargetsTab()), QStringLiteral("ドロップ先指定(&D)"));
  tabs_->addTab(BuildBatchTab(), QStringLiteral("一括指定(&M)"));
  tabs_->addTab(Scrolled(BuildSettingsTab()), QStringLiteral("設定(&S)"));
  // The name choices are rebuilt each time the batch tab comes on top.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (static_cast<Tab>(index) == Tab::kBatch) RebuildNameChoices();
  });

  merge_button_ = new QPushButton(QStringLiteral("合体して保存(&G)"), this);
  merge_button_->setObjectName("Button1");
  connect(merge_button_, &QPushButton::clicked, this, &MainWindow::RunMerge);
  auto* exit_button = new QPushButton(QStringLiteral("終了(&X)"), this);
  exit_button->setObjectName("Button13");
  connect(exit_button, &QPushButton::clicked, this, &QWidget::close);
  auto* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  status_ = new ElidedLabel(bar);
  status_->setObjectName("StatusText");
  bar->addWidget(status_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 0, 4, 2);
  bottom->addWidget(merge_button_);
  bottom->addWidget(exit_button);
  bottom->addWidget(bar, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);

  // The index is the kind that ChooseCode passes: 0 for the layer group, 1 for the layer and 2 for
  // the color.
  dialogs_ = {new ChoiceDialog(ChoiceKind::kLayerGroup, this),
              new ChoiceDialog(ChoiceKind::kLayer, this),
              new ChoiceDialog(ChoiceKind::kColor, this)};
  progress_ = new ProgressWindow(this);
  preview_ = new PreviewWindow([this](PreviewSource source) { return PreviewPath(source); }, this);
  // Line edits would take a dropped file as text; the window dispatches drops itself.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setAcceptDrops(false);
  // The filter sees the events of every object in the application; eventFilter uses it to catch
  // Escape and block input while a job runs.
  qApp->installEventFilter(this);
  focus_watch_ = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

MainWindow::~MainWindow() {
  disconnect(focus_watch_);
  qApp->removeEventFilter(this);
  // Frees the documents only if closeEvent has not already freed and reset them.
  if (docs_) FreeDocuments(*docs_);
}

// Matches the member pointer by a linear search; the box at the same index as the option in
// kCheckOptions is returned, or null when none matches.
QCheckBox* MainWindow::CheckFor(bool MergeSettings::*field) const {
  for (size_t i = 0; i < std::size(kCheckOptions); ++i) {
    if (kCheckOptions[i].field == field) return c_.checks[i];
  }
  return nullptr;
}

void MainWindow::ShowTab(Tab tab) { tabs_->setCurrentIndex(static_cast<int>(tab)); }

void MainWindow::Start() {
  // The documents make their own image folders, private to this instance.
  LoadSettings(options_.settings_path);
  // The settings are loaded first, so UpdateDependentChecks sees the stored overwrite state. The
  // command line is taken after the grid and lists are reset, so its files are not cleared, and
  // drops are accepted only once all of this is done.
  docs_ = CreateDocuments();
  grid_->SetEntries({});
  for (int n = 0; n < kDropTargetCount; ++n) {
    batch_plan_.Lists[n].clear();
    AddBatchFiles(n, {});
  }
  ListFocusNo = 0;
  RebuildNameChoices();
  UpdateDependentChecks();
  HandleCommandLine(options_.arguments);
  setAcceptDrops(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (job_running_ || batch_running_) {
    event->ignore();  // the job owns the documents until it returns
    return;
  }
  // The settings are saved only on a close that is accepted.
  if (docs_) FreeDocuments(*docs_);
  docs_.reset();
  SaveSettings(options_.settings_path);
  progress_->hide();
  event->accept();
}

// Each existing argument is sorted by its extension. A .jww file fills the base only while the
// base is empty, and otherwise becomes a merge row. A .jwf file sets the environment file, so the
// last one wins. Missing files and other extensions are skipped. For "a.jww b.jww c.dxf" with an
// empty base, a becomes the base and b and c become rows in that order.
void MainWindow::HandleCommandLine(const QStringList& arguments) {
  for (const QString& arg : arguments) {
    if (arg.isEmpty()) continue;
    const QString ext = ExtLower(arg);
    if (ext == ".dxf" && Exists(arg)) {
      AddMergeEntry(arg);  // a DXF file is never the base
    } else if (ext == ".jww" && Exists(arg)) {
      if (c_.base->text().isEmpty()) {
        c_.base->setText(arg);
      } else {
        AddMergeEntry(arg);
      }
    } else if (ext == ".jwf" && Exists(arg)) {
      c_.environment->setText(arg);
    }
  }
}

bool MainWindow::AddMergeEntry(const QString& path, const QString& group, const QString& layer,
                               const QString& color) {
  // Works on a copy of the rows; the grid is updated only when plandock::AddMergeEntry accepts the
  // file, so a refusal leaves the grid untouched.
  std::vector<MergeEntry> rows = grid_->Entries();
  if (!plandock::AddMergeEntry(rows, U(c_.base->text()), U(path), U(group), U(layer), U(color))) {
    return false;
  }
  grid_->SetEntries(rows);
  return true;
}

std::array<DropTarget, kDropTargetCount> MainWindow::Targets() const {
  std::array<DropTarget, kDropTargetCount> targets;
  for (int n = 0; n < kDropTargetCount; ++n) {
    targets[n].Name = U(TargetName(n));
    // Target 0 gets only its name; targets 1 onward also get their three presets.
    if (n == 0) continue;
    const auto presets = TargetPresets(n);
    targets[n] = {targets[n].Name, U(presets[0]), U(presets[1]), U(presets[2])};
  }
  return targets;
}

QString MainWindow::TargetName(int n) const { return c_.targets[n].name->text(); }

std::array<QString, 3> MainWindow::TargetPresets(int n) const {
  const auto& presets = c_.targets[n].presets;
  return {presets[0]->text(), presets[1]->text(), presets[2]->text()};
}

void MainWindow::UpdateCaptions(int n) {
  const QString caption = FrameCaption(TargetName(n));
  // Target 0 has no files frame (BuildFilesTab makes frames from n = 1 on), hence the null check.
  for (DropFrame* frame : {c_.targets[n].files_frame, c_.targets[n].batch_frame}) {
    if (frame != nullptr) frame->setText(caption);
  }
}

}  // namespace plandock::ui
