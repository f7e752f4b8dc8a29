/*
 * Runs a batch: a failing plan gets one message, then a sorted copy of the lists is checked for
 * refused pairs, and the host is asked once whether to go on. Each remaining pair then runs as a
 * merge job under the progress window. The caller's settings and entries are the working fields:
 * each pair rewrites BasePath, DestinationPath and the entries. OverwriteBaseOff turns
 * OverwriteBase off and restores it when its block ends. A stop is looked for before each pair,
 * after its progress shows and after its job.
 */
#include "app/batch_run.h"

#include <algorithm>
#include <utility>

#include "util/number.h"

namespace plandock {
namespace {

constexpr char16_t kCompleted[] = u"連続実行を完了しました。";
constexpr char16_t kStopped[] = u"[ESC] 連続実行を中断しました。";

std::u16string Captioned(const std::u16string& caption, const std::u16string& path) {
  // An empty path stays empty, so a part with no drawing shows no caption either.
  return path.empty() ? path : u"【" + caption + u"】" + path;
}

BatchProgress PairProgress(const BatchPair& pair,
                           const std::array<std::u16string, kDropTargetCount>& captions, int i,
                           int count) {
  BatchProgress progress;
  // i is 0-based; the window counts from 1.
  progress.Pair = i + 1;
  progress.Count = count;
  progress.Names.output = pair.output;
  progress.Names.base = Captioned(captions[0], pair.base);
  for (size_t n = 0; n < kOverlayTargetCount; ++n) {
    progress.Names.overlays[n] = Captioned(captions[n + 1], pair.overlays[n]);
  }
  return progress;
}

// Restores OverwriteBase however the batch ends: every pair writes its own
// output, never over its base drawing.
class OverwriteBaseOff {
 public:
  // Takes the state when built and puts it back when destroyed; copying is deleted so the restore
  // happens once.
  explicit OverwriteBaseOff(MergeSettings& settings)
      : settings_(settings), saved_(settings.OverwriteBase) {
    settings_.OverwriteBase = false;
  }
  ~OverwriteBaseOff() { settings_.OverwriteBase = saved_; }
  OverwriteBaseOff(const OverwriteBaseOff&) = delete;
  OverwriteBaseOff& operator=(const OverwriteBaseOff&) = delete;

 private:
  MergeSettings& settings_;
  bool saved_;
};

// Ren1exec's fields: the base, the destination and one file-list row per
// drawing, with its target's presets as they stand.
void SetPairFields(const BatchPair& pair, const std::array<DropTarget, kDropTargetCount>& targets,
                   MergeSettings& settings, std::vector<MergeEntry>& entries) {
  settings.BasePath = pair.base;
  settings.DestinationPath = pair.output;
  entries.clear();
  for (size_t n = 0; n < kOverlayTargetCount; ++n) {
    if (pair.overlays[n].empty()) continue;
    const DropTarget& target = targets[n + 1];
    // Each non-empty overlay becomes one row with its target's layer group, layer and pen color,
    // so entries may hold fewer than eight rows.
    entries.push_back({pair.overlays[n], target.LayerGroup, target.Layer, target.PenColor});
  }
}

// Runs the pairs until one of the check points sees a stop; false when stopped.
bool RunPairs(const BatchPlan& plan, MergeSettings& settings, std::vector<MergeEntry>& entries,
              BatchHost& host, MergeDocuments& docs, BatchOutcome& outcome) {
  std::array<std::u16string, kDropTargetCount> captions;
  for (size_t n = 0; n < kDropTargetCount; ++n) captions[n] = TargetCaption(plan.Targets[n]);
  const int count = BatchPairCount(plan);
  std::vector<bool> refused(static_cast<size_t>(count));
  // Refused pairs are skipped with no job and no result, so outcome.pairs holds only the pairs
  // that ran and is not indexed by pair number.
  for (const RefusedPair& r : outcome.refused) refused[static_cast<size_t>(r.pair)] = true;
  std::vector<MergeJobResult>& results = outcome.pairs;
  for (int i = 0; i < count; ++i) {
    if (refused[static_cast<size_t>(i)]) continue;
    // Escape counts only if it is held at this moment.
    if (host.EscapeHeld() || host.StopRequested()) return false;
    const BatchPair pair = MakeBatchPair(plan, i);
    host.ShowProgress(PairProgress(pair, captions, i, count));
    // Lets the window repaint and its stop button take a click before the job starts.
    host.ProcessEvents();
    if (host.StopRequested()) return false;
    SetPairFields(pair, plan.Targets, settings, entries);
    host.PairStarting(i, pair, settings, entries);
    MergeRun run;
    // The record is asked for once per pair and attached only when the host gives one.
    if (MergeReport* report = host.PairRecord()) run.observers.push_back(report);
    results.push_back(RunMergeJob(settings, entries, host, docs, run));
    host.PairFinished(i, pair, results.back(), entries);
    host.ProcessEvents();
    // Events are handled again after the job, so the stop button can take a click before the next
    // pair.
    if (host.StopRequested()) return false;
  }
  return true;
}

}  // namespace

BatchPair ProgressLines(const BatchProgress& progress) {
  BatchPair lines;
  lines.output = u"保存先ファイル：" + progress.Names.output;
  lines.base = u"ベース図面　：" + progress.Names.base;
  for (size_t n = 0; n < kOverlayTargetCount; ++n) {
    lines.overlays[n] = u"合体ファイル：" + progress.Names.overlays[n];
  }
  return lines;
}

std::u16string ProgressCounter(const BatchProgress& progress) {
  return IntToText(progress.Pair) + u"／" + IntToText(progress.Count);
}

int BatchOutcome::Failed() const {
  return static_cast<int>(refused.size()) +
         static_cast<int>(std::count_if(pairs.begin(), pairs.end(), [](MergeJobResult r) {
           // Any result other than kCompleted counts. For example, 2 refused pairs and 5 run pairs
           // with 1 not completed give 3.
           return r != MergeJobResult::kCompleted;
         }));
}

BatchOutcome RunBatch(const BatchPlan& plan, MergeSettings& settings,
                      std::vector<MergeEntry>& entries, BatchHost& host, MergeDocuments& docs) {
  BatchOutcome outcome;
  const std::u16string refusal = CheckBatchPlan(plan);
  // The plan's message is shown with an OK button; the outcome stays kRefused and nothing runs.
  if (!refusal.empty()) {
    host.Ask(MessageKind::kQuestion, refusal, MessageButtons::kOk);
    return outcome;
  }
  // The caller's plan keeps its own order; only the copy is sorted.
  BatchPlan sorted = plan;
  SortBatchLists(sorted);
  // Checked before the first pair: an earlier pair's output would otherwise
  // change a later pair's input.
  std::vector<RefusedPair> refused = RefusedPairs(sorted, settings.KeepBackup);
  // Declining leaves the result kRefused and outcome.refused empty.
  if (!refused.empty() && !host.RunWithoutRefused(refused)) return outcome;
  outcome.refused = std::move(refused);
  bool finished;
  {
    const OverwriteBaseOff overwrite_off(settings);
    BatchProgress start;
    start.Count = BatchPairCount(sorted);
    // Pair stays 0 in the window until the first pair starts.
    host.OpenProgress(start);
    host.ProcessEvents();
    finished = RunPairs(sorted, settings, entries, host, docs, outcome);
    host.ProcessEvents();
    host.CloseProgress();
  }
  host.ShowBatchPage();
  // The status only tells whether the batch was stopped; pairs that failed still give the
  // completed message.
  host.ShowStatus(finished ? kCompleted : kStopped);
  outcome.result = finished ? BatchResult::kCompleted : BatchResult::kStopped;
  return outcome;
}

}  // namespace plandock
