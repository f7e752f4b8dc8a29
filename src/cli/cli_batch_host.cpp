/*
 * Carries out the terminal side of a batch: names refused pairs, prints each pair's start line,
 * and after each pair lists the drawings its merge passed over and its scale warnings, read from
 * record_, the report PairRecord gives out. A Ctrl+C is remembered for the rest of the batch.
 */
#include "cli/cli_batch_host.h"

#include "cli/merge_report.h"
#include "util/text.h"

namespace plandock {

std::string RefusedPairLine(const RefusedPair& refused) {
  return "pair " + std::to_string(refused.pair + 1) + " (" + TextToUtf8(refused.base) +
         ") refused: its " + (refused.backup ? "backup copy " : "output ") +
         TextToUtf8(refused.output) + " would replace " + TextToUtf8(refused.input) +
         ", a drawing this batch reads";
}

bool CliBatchHost::RunWithoutRefused(const std::vector<RefusedPair>& refused) {
  for (const RefusedPair& r : refused) {
    std::fprintf(out_, "plandock batch: %s\n", RefusedPairLine(r).c_str());
  }
  std::fflush(out_);
  return true;
}

bool CliBatchHost::EscapePressed() {
  // Once a Ctrl+C was taken, interrupted_ stays set, so every later call answers true.
  if (job_.EscapePressed()) interrupted_ = true;
  return interrupted_;
}

void CliBatchHost::PairStarting(int pair, const BatchPair& paths, const MergeSettings&,
                                const std::vector<MergeEntry>&) {
  const std::string line = std::to_string(pair + 1) + "／" + std::to_string(count_) + " " +
                           TextToUtf8(paths.base) + " → " + TextToUtf8(paths.output) + "\n";
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

void CliBatchHost::PairFinished(int, const BatchPair&, MergeJobResult result,
                                const std::vector<MergeEntry>&) {
  for (const std::string& line : PassedOverLines(record_)) {
    std::fprintf(out_, "plandock batch: %s\n", line.c_str());
  }
  for (const std::string& line : ScaleWarnings(record_)) {
    std::fprintf(out_, "plandock batch: warning: %s\n", line.c_str());
  }
  std::fflush(out_);
  // passed_over_ only ever turns on, so one pair that passed a drawing over makes the whole batch
  // report it.
  if (MergeExitStatus(result, record_) == kExitPassedOver) passed_over_ = true;
}

}  // namespace plandock
