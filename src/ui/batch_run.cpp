// The batch run from "一括指定より連続合体を実行(&R)": the window is the batch's
// host, TForm5 its progress window.
#include "app/batch_run.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/interrupt.h"
#include "ui/file_grid.h"
#include "ui/main_window.h"
#include "ui/main_window_internal.h"
#include "ui/progress_window.h"
#include "ui/qt_text.h"
#include "ui/window_services.h"
#include "util/number.h"

namespace plandock::ui {
namespace {

// As many refused pairs as the box lists before "・・・".
constexpr size_t kListedPairs = 16;
constexpr char16_t kRefusedHead[] =
    u"保存先ファイルが連続合体で読み込む図面と同じファイルになるため、"
    u"次の組は実行しません。";
constexpr char16_t kRunTheRest[] = u"残りの組を実行します。よろしいですか？";
constexpr char16_t kNoneLeft[] =
    u"実行できる組がありません。"
    u"保存先フォルダと保存先図面ファイル名を確認して下さい。";

// Each refused pair's output and the drawing, under its frame's caption, it
// would replace; then the question, or the note that nothing is left to run.
std::u16string RefusalText(const std::vector<RefusedPair>& refused,
                           const std::array<DropTarget, kDropTargetCount>& targets,
                           bool none_left) {
  std::u16string text = std::u16string(kRefusedHead) + u"\r\n";
  for (size_t i = 0; i < refused.size() && i < kListedPairs; ++i) {
    const RefusedPair& r = refused[i];
    // r.pair is zero-based and is shown one-based, so pair 0 reads "1組目". r.list picks the frame
    // whose caption names the list holding the drawing that would be overwritten.
    text += u"\r\n" + IntToText(r.pair + 1) +
            (r.backup ? u"組目 バックアップファイル：" : u"組目 保存先ファイル：") + r.output +
            u"\r\n　上書きされる図面：【" + TargetCaption(targets[static_cast<size_t>(r.list)]) +
            u"】" + r.input;
  }
  if (refused.size() > kListedPairs) text += u"\r\n・・・";
  // After a blank line comes either the closing note or the question, chosen by none_left.
  return text + u"\r\n\r\n" + (none_left ? kNoneLeft : kRunTheRest);
}

}  // namespace

// RunBatch returns at once while a job or a batch is already running, or when there are no
// documents. Because the run below calls processEvents, a second click on the run button can
// arrive during a batch; this guard makes that click do nothing.
void MainWindow::RunBatch() {
  if (job_running_ || batch_running_ || !docs_) return;
  // currentIndex is -1 when the combo is empty, so the max keeps FNameNo at 0 or above.
  FNameNo = std::max(0, c_.name_choice->currentIndex());
  AppSettings settings = CollectSettings();
  BatchPlan plan = BatchPlanFromSettings(settings);
  // The file lists come from batch_plan_, which the batch tab edits, in place of whatever
  // BatchPlanFromSettings put there.
  plan.Lists = batch_plan_.Lists;
  // This is a snapshot of the grid before the run. PairStarting and PairFinished overwrite the
  // grid with each pair's entries.
  std::vector<MergeEntry> entries = grid_->Entries();
  batch_running_ = true;
  // An Escape seen before this batch must not stop it.
  escape_seen_ = false;
  {
    // Busy, not waiting: the progress window answers between pairs.
    const CursorScope busy(Qt::BusyCursor);
    plandock::RunBatch(plan, settings.Merge, entries, *this, *docs_);
  }
  // This flag is cleared only after the run returns. OverwriteBase is then set back to the value
  // collected before the run, because PairStarting set it for each pair.
  batch_running_ = false;
  // The batch gives OverwriteBase its state back however it ended.
  CheckFor(&MergeSettings::OverwriteBase)->setChecked(settings.Merge.OverwriteBase);
}

bool MainWindow::RunWithoutRefused(const std::vector<RefusedPair>& refused) {
  // Nothing is left when the refused count reaches the number of base drawings in list 0. For
  // example, 3 base drawings and 3 refused pairs give an OK-only warning and false.
  const bool none_left = refused.size() >= batch_plan_.Lists[0].size();
  const QString text = Q(RefusalText(refused, CollectSettings().DropTargets, none_left));
  if (none_left) {
    services_->Ask(this, QMessageBox::Warning, text, QMessageBox::Ok);
    return false;
  }
  // True only when the user picks OK. Cancel, or any other answer Ask returns, gives false.
  return services_->Ask(this, QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void MainWindow::OpenProgress(const BatchProgress& progress) {
  // The next button starts disabled for each new progress run.
  progress_->next_button()->setEnabled(false);
  progress_->Begin(progress);
}

void MainWindow::ShowProgress(const BatchProgress& progress) { progress_->Display(progress); }

void MainWindow::CloseProgress() { progress_->hide(); }

void MainWindow::ProcessEvents() { QApplication::processEvents(); }

bool MainWindow::EscapeHeld() {
  QApplication::processEvents();
  // processEvents first lets queued key events reach the handlers that set these flags.
  // std::exchange clears escape_seen_, so one press is counted once. The platform check also
  // catches a key held down.
  return escape_held_ || std::exchange(escape_seen_, false) || platform::EscapeKeyHeld();
}

bool MainWindow::StopRequested() { return progress_->S_ESCF; }

void MainWindow::PairStarting(int, const BatchPair&, const MergeSettings& settings,
                              const std::vector<MergeEntry>& entries) {
  // Each pair's base, destination, overwrite flag and entries are shown in the files tab's
  // controls while that pair runs.
  c_.base->setText(Q(settings.BasePath));
  c_.destination->setText(Q(settings.DestinationPath));
  CheckFor(&MergeSettings::OverwriteBase)->setChecked(settings.OverwriteBase);
  grid_->SetEntries(entries);
}

void MainWindow::PairFinished(int, const BatchPair&, MergeJobResult,
                              const std::vector<MergeEntry>& entries) {
  grid_->SetEntries(entries);
}

void MainWindow::ShowBatchPage() { ShowTab(Tab::kBatch); }

}  // namespace plandock::ui
