/*
 * Turns the merge's placement trace into an SVG picture: the base is named by its file name, and
 * each merged entry becomes a highlight set with its drawing name, target layer group, entity
 * range and reference points, all handed to the renderer.
 */
#include "cli/merge_preview.h"

#include "render/preview.h"
#include "util/path.h"

namespace plandock {
namespace {

std::u16string TargetText(int layer_group) {
  // A group outside 0..15 gets an empty label.
  if (layer_group < 0 || layer_group > 15) return u"";
  return u"レイヤグループ " + std::u16string(1, u"0123456789ABCDEF"[layer_group]);
}

}  // namespace

std::string MergePreviewSvg(const TJwwData& result, const PlacementTrace& record,
                            const std::vector<MergeEntry>& entries,
                            const std::u16string& base_path) {
  render::PreviewDescription description;
  description.base = PathFileName(base_path);
  for (const PlacedEntry& merged : record.merged) {
    render::HighlightSet set;
    // An entry index outside entries leaves the drawing name empty instead of failing.
    if (merged.entry < entries.size()) set.drawing = PathFileName(entries[merged.entry].Path);
    set.target = TargetText(merged.layer_group);
    set.ranges.push_back({static_cast<uint32_t>(merged.first), static_cast<uint32_t>(merged.end)});
    for (const auto& [x, y] : merged.reference_points) set.reference_points.push_back({x, y});
    description.sets.push_back(std::move(set));
  }
  return render::RenderPreviewSvg(result, description);
}

}  // namespace plandock
