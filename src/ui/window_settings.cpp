// The window's settings: collected from and applied to the controls, read
// and written as the settings file, and the two settings-file buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/files.h"
#include "ui/choice_dialog.h"
#include "ui/file_grid.h"
#include "ui/main_window.h"
#include "ui/main_window_internal.h"
#include "ui/progress_window.h"
#include "ui/qt_text.h"
#include "ui/screen_place.h"
#include "ui/window_services.h"
#include "util/path.h"

namespace plandock::ui {
namespace {

constexpr int kFrameWait = 2000;  // ms

}  // namespace

AppSettings MainWindow::CollectSettings() const {
  AppSettings s;
  MergeSettings& m = s.Merge;
  for (size_t i = 0; i < std::size(kCheckOptions); ++i) {
    m.*kCheckOptions[i].field = c_.checks[i]->isChecked();
  }
  m.BasePath = U(c_.base->text());
  m.DestinationPath = U(c_.destination->text());
  m.ReferenceText = U(c_.reference->text());
  m.EnvironmentFilePath = U(c_.environment->text());
  m.RealSize = c_.real_size->isChecked();
  for (int i = 0; i < 3; ++i) {
    if (c_.layer_states[i]->isChecked()) m.LayerState = static_cast<LayerStateAfterMerge>(i);
  }
  s.DropTargets = Targets();
  const QRect outer = frameGeometry();
  s.MainLeft = outer.x();
  s.MainTop = outer.y();
  s.MainWidth = outer.width();
  s.MainHeight = outer.height();
  s.LayerGroupDialog = {dialogs_[0]->x(), dialogs_[0]->y()};
  s.LayerDialog = {dialogs_[1]->x(), dialogs_[1]->y()};
  s.ColorDialog = {dialogs_[2]->x(), dialogs_[2]->y()};
  s.BatchProgress = {progress_->x(), progress_->y()};
  s.GridColumnWidths = grid_->ColumnWidths();
  s.TabIndex = tabs_->currentIndex();
  s.BatchOutputFolder = U(c_.batch_folder->text());
  s.BatchFileName = U(c_.batch_name->text());
  s.BatchNameChoice = std::max(0, c_.name_choice->currentIndex());
  s.BatchNumbering = std::max(0, c_.numbering->currentIndex());
  s.DatFile = U(DatFile);
  return s;
}

void MainWindow::ApplySettings(const AppSettings& s) {
  const MergeSettings& m = s.Merge;
  for (size_t i = 0; i < std::size(kCheckOptions); ++i) {
    c_.checks[i]->setChecked(m.*kCheckOptions[i].field);
  }
  // The dependent box was read after its master; keep the stored value.
  CheckFor(&MergeSettings::WarnManyReferenceTexts)->setChecked(m.WarnManyReferenceTexts);
  c_.base->setText(Q(m.BasePath));
  c_.destination->setText(Q(m.DestinationPath));
  c_.reference->setText(Q(m.ReferenceText));
  c_.environment->setText(Q(m.EnvironmentFilePath));
  (m.RealSize ? c_.real_size : c_.drawing_size)->setChecked(true);
  c_.layer_states[static_cast<int>(m.LayerState)]->setChecked(true);
  for (int n = 0; n < kDropTargetCount; ++n) {
    const TargetControls& target = c_.targets[n];
    const DropTarget& stored = s.DropTargets[n];
    target.name->setText(Q(stored.Name));
    UpdateCaptions(n);
    if (n == 0) continue;
    target.presets[0]->setText(Q(stored.LayerGroup));
    target.presets[1]->setText(Q(stored.Layer));
    target.presets[2]->setText(Q(stored.PenColor));
  }
  grid_->SetColumnWidths(s.GridColumnWidths);
  tabs_->setCurrentIndex(s.TabIndex);
  c_.batch_folder->setText(Q(s.BatchOutputFolder));
  c_.batch_name->setText(Q(s.BatchFileName));
  FNameNo = s.BatchNameChoice;
  RebuildNameChoices();
  c_.numbering->setCurrentIndex(s.BatchNumbering);
  DatFile = Q(s.DatFile);
  UpdateDependentChecks();
  PlaceWindows(s);
}

void MainWindow::PlaceWindows(const AppSettings& s) {
  const QSize stored(s.MainWidth, s.MainHeight);
  // Unchanged (no settings file yet): the design size stays the client size.
  if (!stored.isEmpty() && stored != frameGeometry().size()) {
    stored_outer_ = stored;
    FitStoredOuterSize();
  }
  const QRect outer(QPoint(s.MainLeft, s.MainTop), frameGeometry().size());
  move(VisibleTopLeft(outer));
  const std::pair<QWidget*, WindowPlace> others[] = {{dialogs_[0], s.LayerGroupDialog},
                                                     {dialogs_[1], s.LayerDialog},
                                                     {dialogs_[2], s.ColorDialog},
                                                     {progress_, s.BatchProgress}};
  for (const auto& [window, place] : others) {
    window->move(VisibleTopLeft(QRect(QPoint(place.Left, place.Top), window->sizeHint())));
  }
}

// The stored size is the outer one, frame included. Before the window manager
// has framed the window its frame measures nothing: the size is fitted again
// once the frame is known, or else each start would add a title bar.
void MainWindow::FitStoredOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(stored_outer_ - frame);
  if (!frame.isNull()) stored_outer_ = QSize();
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (!stored_outer_.isValid()) return handled;
  switch (event->type()) {
    case QEvent::Show:
      // A desktop that draws no frames never reports one: stop waiting.
      QTimer::singleShot(kFrameWait, this, [this] { stored_outer_ = QSize(); });
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
      FitStoredOuterSize();
      break;
    default:
      break;
  }
  return handled;
}

void MainWindow::LoadSettings(const QString& path) {
  AppSettings s = CollectSettings();
  // A file that is missing or unreadable leaves the current values: nothing to report.
  (void)LoadSettingsFile(U(path), s);
  ApplySettings(s);
}

// The window does not stop for settings it cannot write (the command line reports them):
// they cost only what would have been remembered.
void MainWindow::SaveSettings(const QString& path) {
  (void)SaveSettingsFile(U(path), CollectSettings());
}

QString MainWindow::SettingsDialogFolder() const {
  return DatFile.isEmpty() ? Q(platform::ProgramFolder()) : FolderOf(DatFile);
}

void MainWindow::SaveSettingsAs() {
  const QString chosen = services_->SaveFile(
      this, {QStringLiteral("設定ファイルに名前を付けて保存"), SettingsDialogFolder(),
             DatFile.isEmpty() ? QString() : Q(PathFileName(U(DatFile))),
             QString::fromUtf8(kIniFilter), "ini"});
  if (chosen.isEmpty() || ExtLower(chosen) != ".ini") return;
  DatFile = chosen;
  SaveSettings(DatFile);
}

void MainWindow::OpenSettings() {
  const QString chosen =
      services_->OpenFile(this, {QStringLiteral("設定ファイルを開く"), SettingsDialogFolder(),
                                 DatFile.isEmpty() ? QString() : Q(PathFileName(U(DatFile))),
                                 QString::fromUtf8(kIniFilter), "ini"});
  if (chosen.isEmpty() || ExtLower(chosen) != ".ini") return;
  LoadSettings(chosen);
  DatFile = chosen;
}

}  // namespace plandock::ui
