// Where a merged drawing's entities go.
#pragma once

namespace plandock {

// -1 keeps each entity's own layer group or layer, 0 keeps its colour.
struct MergeTargets {
  int layer_group = -1;  // -1 or 0..15
  int layer = -1;        // -1 or 0..15
  int color = 0;         // 0, 1..9 or 101..356
};

}  // namespace plandock
