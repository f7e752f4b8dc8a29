// The window as the host of a merge job: the job's status line, boxes and
// Escape key, and the input kept away from the window while a job runs.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTabWidget>
#include <optional>

#include "platform/interrupt.h"
#include "ui/controls.h"
#include "ui/file_grid.h"
#include "ui/main_window.h"
#include "ui/main_window_internal.h"
#include "ui/progress_window.h"
#include "ui/qt_text.h"
#include "ui/window_services.h"
#include "util/text.h"

namespace plandock::ui {

void MainWindow::RunMerge() {
  if (job_running_ || !docs_) return;
  const AppSettings s = CollectSettings();
  std::vector<MergeEntry> entries = grid_->Entries();
  job_running_ = true;
  escape_seen_ = false;
  // The job holds the window's thread: the cursor says why nothing answers.
  std::optional<CursorScope> busy(std::in_place, Qt::WaitCursor);
  const MergeJobResult result = RunMergeJob(s.Merge, entries, *this, *docs_);
  job_running_ = false;
  busy.reset();
  grid_->SetEntries(entries);
  if (result == MergeJobResult::kCompleted) {
    last_result_ = Q(s.Merge.OverwriteBase ? s.Merge.BasePath : s.Merge.DestinationPath);
    if (preview_->isVisible() && preview_->Source() == PreviewSource::kResult) {
      preview_->Refresh(true);
    }
  }
}

void MainWindow::ShowPreview(PreviewSource source) { preview_->Show(source); }

QString MainWindow::PreviewPath(PreviewSource source) const {
  switch (source) {
    case PreviewSource::kRow: {
      const QString path = grid_->Cell(std::max(0, grid_->currentRow()), 0);
      return IsBlank(U(path)) ? QString() : path;
    }
    case PreviewSource::kBase:
      return c_.base->text();
    case PreviewSource::kResult:
      return last_result_;
  }
  return {};
}

QString MainWindow::StatusText() const { return status_->FullText(); }

void MainWindow::ShowStatus(const std::u16string& text) {
  status_->SetFullText(Q(text));
  status_->repaint();
}

MessageAnswer MainWindow::Ask(MessageKind kind, const std::u16string& text,
                              MessageButtons buttons) {
  const CursorScope arrow(Qt::ArrowCursor);  // the box waits for the user
  const QMessageBox::Icon icon = kind == MessageKind::kError      ? QMessageBox::Critical
                                 : kind == MessageKind::kWarning  ? QMessageBox::Warning
                                 : kind == MessageKind::kQuestion ? QMessageBox::Question
                                                                  : QMessageBox::Information;
  if (buttons == MessageButtons::kOk) {
    services_->Ask(this, icon, Q(text), QMessageBox::Ok);
    return MessageAnswer::kOk;
  }
  const auto answer =
      services_->Ask(this, QMessageBox::Question, Q(text), QMessageBox::Yes | QMessageBox::No);
  return answer == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

void MainWindow::Beep() { services_->Beep(); }

bool MainWindow::EscapePressed() {
  // The event filter notes Escape and keeps every other input away meanwhile;
  // on Windows the key held down counts too, whichever window has the focus.
  QApplication::processEvents();
  return std::exchange(escape_seen_, false) || platform::EscapeKeyHeld();
}

void MainWindow::SetMergeEnabled(bool enabled) { merge_button_->setEnabled(enabled); }

void MainWindow::FocusBrowse(BrowseButton which) {
  (which == BrowseButton::kBase ? c_.browse_base : c_.browse_destination)->setFocus();
}

void MainWindow::ShowFilesPage() { ShowTab(Tab::kFiles); }

bool MainWindow::BlockingInput(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Close:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if ((job_running_ || batch_running_) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Whichever window has the focus, Escape is the request to stop.
    escape_held_ = event->type() == QEvent::KeyPress;
    if (escape_held_) escape_seen_ = true;
  }
  if ((job_running_ || batch_running_) && widget != nullptr) {
    const QWidget* top = widget->window();
    // The job's own boxes and, between pairs, the progress window answer.
    const bool answering = top == QApplication::activeModalWidget() ||
                           (batch_running_ && !job_running_ && top == progress_);
    if (answering || !BlockingInput(event)) return false;
    // A close event left accepted would still close the window.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }
  if (event->type() == QEvent::Shortcut && widget != nullptr && widget->window() == this &&
      static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
    return ClickOnVisiblePage(static_cast<QShortcutEvent*>(event)->key());
  }
  return false;
}

// Two controls share a mnemonic ("ドロップ先指定(&D)" and "削除(&D)"): the
// one on the page in view wins, as in the dialogs of the desktop.
bool MainWindow::ClickOnVisiblePage(const QKeySequence& key) {
  for (QAbstractButton* button : tabs_->currentWidget()->findChildren<QAbstractButton*>()) {
    if (button->shortcut() == key && button->isVisible() && button->isEnabled()) {
      button->animateClick();
      return true;
    }
  }
  return false;
}

}  // namespace plandock::ui
