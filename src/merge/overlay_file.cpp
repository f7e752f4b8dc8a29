/*
 * Reads a drawing to be merged, choosing the DXF reader or the JWW reader by the name, and works
 * out from the base drawing the layer group and scale a DXF read needs. OverlayTargetIn's result
 * is passed to ReadOverlay.
 */
#include "merge/overlay_file.h"

#include "document/jww_file.h"
#include "dxf/dxf_file.h"
#include "util/text.h"

namespace plandock {

OverlayTarget OverlayTargetIn(const TJwwData& base, int layer_group,
                              const std::u16string& reference_text) {
  OverlayTarget t;
  // Any group outside 0..15, including -1 (each entity keeps its own), becomes group 0.
  t.layer_group = layer_group >= 0 && layer_group < 16 ? layer_group : 0;
  const auto g = static_cast<size_t>(t.layer_group);
  // The scale stays 1 when the base has no row for the group or that row's scale is at or below
  // 1e-12.
  if (g < base.EntLgrp.size() && base.EntLgrp[g].adScale > 1e-12) t.scale = base.EntLgrp[g].adScale;
  t.reference_text = reference_text;
  return t;
}

bool ReadOverlay(TJwwData& doc, const std::u16string& path, const OverlayTarget& target,
                 std::vector<std::u16string>* losses) {
  // A non-DXF name goes straight to the JWW reader, and `target` and `losses` play no part.
  if (!dxf::IsDxfPath(path)) return FileIn(doc, path);
  dxf::DxfReadOptions options;
  options.layer_group = target.layer_group;
  options.scale = target.scale;
  options.reference_text = target.reference_text;
  dxf::DxfReadReport report;
  const dxf::DxfReadResult result = dxf::ReadDxf(path, doc, report, options);
  if (!result.ok()) return false;
  // Lines are appended only after a successful read, after whatever `losses` already held.
  if (losses != nullptr) {
    for (const std::string& line : dxf::LossLines(report)) losses->push_back(Utf8ToText(line));
  }
  return true;
}

}  // namespace plandock
