// The report of a merge job: what it did with each listed drawing and what it
// produced, for front ends that report a merge. The job fills it as one of
// its observers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "merge/merge_observer.h"

namespace plandock {

// A reference point as the placement uses it: the start of a reference text
// and its direction in radians (0 when that side does not rotate).
struct ReferencePoint {
  double x = 0;
  double y = 0;
  double angle = 0;
};

// Entities by EntityKind (1 line .. 7 block insertion); [0] is the total.
using KindTotals = std::array<int64_t, 8>;

// What became of one row.
struct EntryReport {
  std::u16string path;  // as listed, before the job changed the row
  EntryOutcome outcome = EntryOutcome::kNotReached;
  // Reference texts found in the drawing; empty when its origin stood in.
  std::vector<ReferencePoint> references;
  int copies = 0;               // base points times merged points, each at least one
  int target_layer_group = -1;  // -1 keeps each entity's own
  int target_layer = -1;        // -1 keeps each entity's own
  int target_color = 0;         // 0 keeps each entity's own
  // Per layer group of the drawing: its scale denominator, the size factor
  // applied, and whether any of its top-level entities was drawn there.
  std::array<double, 16> scales{};
  std::array<double, 16> factors{};
  std::array<bool, 16> used{};
  KindTotals added{};        // entities appended to the result, all copies together
  int64_t blocks_added = 0;  // block definitions appended
  // What a DXF overlay lost in its reading, one line each.
  std::vector<std::u16string> warnings;
};

class MergeReport : public MergeObserver {
 public:
  std::vector<ReferencePoint> base_references;  // empty: the base's origin stood in
  std::array<double, 16> base_scales{};
  std::vector<EntryReport> entries;  // one per row, in list order
  // The result as it was written (or, in a dry run, would have been).
  bool has_result = false;
  int32_t version = 0;
  KindTotals entities{};
  int64_t block_definitions = 0;
  int64_t images = 0;
  uint64_t size = 0;  // bytes of the written file; in a dry run those it would have

  void JobStarting(const std::vector<MergeEntry>& entries) override;
  void EntryPassedOver(size_t row, EntryOutcome why) override;
  void OverlayLosses(size_t row, const std::vector<std::u16string>& losses) override;
  void BaseRead(const TJwwData& base, const MergeSettings& settings) override;
  void BeforeMerging(const MergeStep& step) override;
  void AfterMerging(const MergeStep& step) override;
  void Written(const TJwwData& result, const std::function<uint64_t()>& bytes) override;

 private:
  KindTotals entities_before_{};  // of the result, before the drawing being merged
  int64_t blocks_before_ = 0;
};

}  // namespace plandock
