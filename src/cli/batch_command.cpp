// `plandock batch`: arguments, settings file, the plan, the run or the dry run.
#include "cli/batch_command.h"

#include <cstdio>

#include "app/batch_run.h"
#include "app/settings_file.h"
#include "cli/batch_args.h"
#include "cli/cli_batch_host.h"
#include "cli/command_support.h"
#include "cli/merge_report.h"
#include "util/text.h"

namespace plandock {
namespace {

// A pair's drawing as slot `slot` of the listing, under its target's caption.
void PrintDrawing(size_t slot, const DropTarget& target, const std::u16string& path) {
  std::printf("  %zu 【%s】%s\n", slot, TextToUtf8(TargetCaption(target)).c_str(),
              TextToUtf8(path).c_str());
}

// Every pair with its ten slots: 0 the output, 1 the base drawing, 2..9 the
// drawings of D1..D8; a refused pair is marked after its number.
void PrintPairs(const BatchPlan& plan, const std::vector<RefusedPair>& refused) {
  // The refused list is walked with one cursor, so it must list pairs in ascending order with one
  // entry each; a pair's mark is taken only when its number is the next one in that list.
  const int count = BatchPairCount(plan);
  size_t next_refused = 0;
  for (int i = 0; i < count; ++i) {
    const BatchPair pair = MakeBatchPair(plan, i);
    const RefusedPair* skip = next_refused < refused.size() && refused[next_refused].pair == i
                                  ? &refused[next_refused++]
                                  : nullptr;
    const char* why = skip == nullptr ? ""
                      : skip->backup  ? " refused: its backup copy is a drawing the batch reads"
                                      : " refused: its output is a drawing the batch reads";
    std::printf("%d／%d%s\n  0 %s\n", i + 1, count, why, TextToUtf8(pair.output).c_str());
    PrintDrawing(1, plan.Targets[0], pair.base);
    // Slots 2 and up follow the overlay targets, which start at target 1 because target 0 is the
    // base.
    for (size_t n = 0; n < kOverlayTargetCount; ++n) {
      PrintDrawing(n + 2, plan.Targets[n + 1], pair.overlays[n]);
    }
  }
}

void PrintSummary(const BatchOutcome& outcome, int count) {
  const int run = static_cast<int>(outcome.pairs.size());
  const int failed = outcome.Failed();
  // Done counts run and refused pairs less the failed ones: 10 run, 2 refused and Failed() of 3
  // give 9 done.
  const int done = run + static_cast<int>(outcome.refused.size()) - failed;
  if (outcome.result == BatchResult::kStopped) {
    std::fprintf(stderr, "batch stopped: %d of %d pairs run, %d done, %d failed\n", run, count,
                 done, failed);
  } else {
    std::fprintf(stderr, "batch: %d pairs, %d done, %d failed\n", count, done, failed);
  }
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args) {
  BatchRequest request;
  std::string error;
  if (!ParseBatchArgs(args, &request, &error)) {
    PrintCommandError("batch", error + " (see plandock batch --help)");
    return kExitUsage;
  }
  if (request.help) {
    std::fputs(BatchUsage().c_str(), stdout);
    return kExitCompleted;
  }
  AppSettings app;
  if (!LoadCommandSettings("batch", request.settings_file, &app)) return kExitFailed;
  BatchPlan plan = BatchPlanFromSettings(app);
  // Settings come first and the flags are laid over them: merge options onto the settings' merge
  // options, batch flags onto the plan built from the settings.
  MergeSettings settings = app.Merge;
  ApplyOptionChanges(request.changes, settings);
  ApplyBatchRequest(request, plan);

  // A dry run writes nothing: a whole-plan refusal from CheckBatchPlan is shown as an OK message
  // on standard error, never waiting for an answer, and exits 1 before any listing.
  if (request.dry_run) {
    const std::u16string refusal = CheckBatchPlan(plan);
    if (!refusal.empty()) {
      CliJobHost(CliHostOptions()).Ask(MessageKind::kQuestion, refusal, MessageButtons::kOk);
      return kExitFailed;
    }
    // Refused pairs are named on standard error and also marked in the listing on standard output;
    // any refusal makes the exit status 1.
    const std::vector<RefusedPair> refused = RefusedPairs(plan, settings.KeepBackup);
    for (const RefusedPair& r : refused) PrintCommandError("batch", RefusedPairLine(r));
    PrintPairs(plan, refused);
    return refused.empty() ? kExitCompleted : kExitFailed;
  }
  CliBatchHost host(CliJobHost::ConsoleOptions(request.yes));
  const std::unique_ptr<MergeDocuments> docs = CreateDocuments();
  std::vector<MergeEntry> entries;
  const BatchOutcome outcome = RunBatch(plan, settings, entries, host, *docs);
  // A refused batch ran nothing, so no summary is printed.
  if (outcome.result == BatchResult::kRefused) return kExitFailed;
  PrintSummary(outcome, BatchPairCount(plan));
  // Exit 0 needs a completed batch with no failed pair; a stopped batch or any failure exits 1,
  // and only otherwise does a passed-over drawing turn 0 into 3.
  const bool all_done = outcome.result == BatchResult::kCompleted && outcome.Failed() == 0;
  if (!all_done) return kExitFailed;
  return host.PassedOver() ? kExitPassedOver : kExitCompleted;
}

}  // namespace plandock
