// Reading a drawing to merge by its name: a ".dxf" name through the DXF
// reader, every other as a JWW drawing.
#pragma once

#include <string>
#include <vector>

#include "document/document.h"

namespace plandock {

// Where a DXF overlay's entities will land, which its reading needs: its
// texts keep their real height at that layer group's scale.
struct OverlayTarget {
  int layer_group = 0;  // the target layer group, 0 when each keeps its own
  double scale = 1;     // that layer group's scale in the base drawing
  std::u16string reference_text;
};

// The target for an entry whose target layer group is `layer_group` (-1 keeps).
OverlayTarget OverlayTargetIn(const TJwwData& base, int layer_group,
                              const std::u16string& reference_text);

// Reads the overlay at `path` into `doc`; false when it is not a readable
// drawing. `losses` receives one line for each thing a DXF overlay loses on
// the way (entities not read, layers folded, units or code page assumed).
[[nodiscard]] bool ReadOverlay(TJwwData& doc, const std::u16string& path,
                               const OverlayTarget& target,
                               std::vector<std::u16string>* losses = nullptr);

}  // namespace plandock
