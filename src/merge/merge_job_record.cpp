// The job's two observers: the report of what became of each row and the
// trace of where each drawing landed.
#include "document/entity_arrays.h"
#include "merge/merge_job.h"
#include "merge/merge_job_internal.h"
#include "merge/placement_internal.h"
#include "util/text.h"

namespace plandock {
namespace {

// Returns `points` only when the reference text is non-blank and occurs at least once in `doc`;
// otherwise it returns empty, so the origin that CollectReferencePoints supplies is not reported
// as a found text.
std::vector<ReferencePoint> Found(const TJwwData& doc, const std::vector<ReferencePoint>& points,
                                  const std::u16string& reference_text) {
  // The origin stands in for a side without a reference text; it was not found.
  if (IsBlank(reference_text) || CountReferenceTextsIn(doc, reference_text) == 0) return {};
  return points;
}

std::array<double, 16> Scales(const TJwwData& doc) {
  std::array<double, 16> scales{};
  // Slots beyond the document's layer-group table stay 0, and rows past 16 are not read.
  for (size_t g = 0; g < scales.size() && g < doc.EntLgrp.size(); ++g) {
    scales[g] = doc.EntLgrp[g].adScale;
  }
  return scales;
}

std::array<bool, 16> UsedGroups(const TJwwData& doc) {
  std::array<bool, 16> used{};
  const EntityArrays a = EntityArrays::Of(doc);
  // Every top-level kind from line to block insertion is visited, and each entity marks the slot
  // of its stored layer group.
  for (int32_t k = kEntLine; k <= kEntBlock; ++k) {
    VisitKindArray(
        a, k,
        [&](const auto& list) {
          for (const auto& e : list) used[LayerIndex(e.att.nGLayer)] = true;
          return true;
        },
        false);
  }
  return used;
}

// Entities by kind, [0] the total.
KindTotals Totals(const TJwwData& doc) {
  KindTotals t{};
  const EntityArrays a = EntityArrays::Of(doc);
  // Each kind's count goes in the slot numbered by its kind and is also added to [0]; for example,
  // 3 lines and 2 texts give [kEntLine]=3, [kEntMoji]=2 and [0]=5.
  for (int32_t k = kEntLine; k <= kEntBlock; ++k) {
    const auto n = VisitKindArray(
        a, k, [](const auto& list) { return static_cast<int64_t>(list.size()); }, int64_t{0});
    t[static_cast<size_t>(k)] = n;
    t[0] += n;
  }
  return t;
}

}  // namespace

// Resetting the whole report keeps nothing from a previous job; the later callbacks index
// `entries` by row, so this must run first.
void MergeReport::JobStarting(const std::vector<MergeEntry>& listed) {
  *this = MergeReport();
  entries.resize(listed.size());
  for (size_t i = 0; i < listed.size(); ++i) entries[i].path = listed[i].Path;
}

// `row` must be below the count of rows given to JobStarting.
void MergeReport::EntryPassedOver(size_t row, EntryOutcome why) { entries[row].outcome = why; }

void MergeReport::OverlayLosses(size_t row, const std::vector<std::u16string>& losses) {
  entries[row].warnings = losses;
}

void MergeReport::BaseRead(const TJwwData& base, const MergeSettings& settings) {
  const std::vector<ReferencePoint> points =
      CollectReferencePoints(base, settings.ReferenceText, settings.RotateByBaseReference);
  // The rotate setting decides whether the base points carry angles.
  base_references = Found(base, points, settings.ReferenceText);
  base_scales = Scales(base);
}

void MergeReport::BeforeMerging(const MergeStep& step) {
  // The result's counts are taken here so that AfterMerging can derive what this drawing added by
  // subtraction.
  entities_before_ = Totals(step.result);
  blocks_before_ = step.result.EntBlockDefN();
}

void MergeReport::AfterMerging(const MergeStep& step) {
  EntryReport& entry = entries[step.row];
  entry.outcome = EntryOutcome::kMerged;
  entry.references = Found(step.merged, step.placed.merged_points, step.settings.ReferenceText);
  // Every base point pairs with every merged point, for example 2 base points and 3 merged points
  // give 6 copies.
  entry.copies =
      static_cast<int>(step.placed.base_points.size() * step.placed.merged_points.size());
  entry.target_layer_group = step.targets.layer_group;
  entry.target_layer = step.targets.layer;
  entry.target_color = step.targets.color;
  entry.scales = Scales(step.merged);
  entry.factors = step.placed.factors;
  entry.used = UsedGroups(step.merged);
  const KindTotals after = Totals(step.result);
  // For example, 10 lines before and 16 after give 6 added lines, counted over all copies.
  for (size_t k = 0; k < entry.added.size(); ++k) entry.added[k] = after[k] - entities_before_[k];
  entry.blocks_added = step.result.EntBlockDefN() - blocks_before_;
}

void MergeReport::Written(const TJwwData& result, const std::function<uint64_t()>& bytes) {
  has_result = true;
  version = result.Enthd.jwVer;
  entities = Totals(result);
  block_definitions = result.EntBlockDefN();
  images = result.BindImageN();
  // `bytes` is called once, after everything else has been recorded.
  size = bytes();
}

void PlacementTrace::BeforeMerging(const MergeStep& step) {
  PlacedEntry& placed = merged.emplace_back();
  placed.entry = step.row;
  placed.layer_group = step.targets.layer_group;
  // `first` and, later, `end` bound the drawing-order entries this drawing appends to the result.
  placed.first = step.result.EntNo.size();
  for (const ReferencePoint& p :
       CollectReferencePoints(step.result, step.settings.ReferenceText, false)) {
    placed.reference_points.push_back({p.x, p.y});
  }
}

void PlacementTrace::AfterMerging(const MergeStep& step) {
  // This relies on BeforeMerging for the same step having appended the record.
  merged.back().end = step.result.EntNo.size();
}

void PlacementTrace::BeforeSave(const TJwwData& result) {
  // Nothing happens when no callback is set.
  if (before_save) before_save(result);
}

}  // namespace plandock
