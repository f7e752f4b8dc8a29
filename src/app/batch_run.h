// Runs a batch: its checks, then one merge job per pair, with progress and
// the chance to stop between pairs.
#pragma once

#include <vector>

#include "app/batch_host.h"
#include "app/batch_plan.h"
#include "merge/merge_job.h"
#include "merge/merge_settings.h"

namespace plandock {

enum class BatchResult {
  kCompleted,  // every pair ran (each may still have failed on its own)
  kStopped,    // Escape or "中　断 (&A)" stopped it at a check point
  kRefused,    // a check failed, or the user chose not to run the rest; nothing ran
};

struct BatchOutcome {
  BatchResult result = BatchResult::kRefused;
  std::vector<MergeJobResult> pairs;  // how each pair that ran ended, in order
  std::vector<RefusedPair> refused;   // the pairs kept from running; each counts as failed
  int Failed() const;                 // refused pairs and those that did not end with "完了"
};

// Runs `plan` with the merge options of `settings`, as the window's fields:
// each pair sets BasePath and DestinationPath in `settings` and replaces
// `entries` (the file list), which keep the last pair's values afterwards.
// OverwriteBase is off while the batch runs and gets its state back after.
// A pair whose output is a drawing the batch reads never runs (RefusedPairs).
BatchOutcome RunBatch(const BatchPlan& plan, MergeSettings& settings,
                      std::vector<MergeEntry>& entries, BatchHost& host, MergeDocuments& docs);

}  // namespace plandock
