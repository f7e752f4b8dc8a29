// The fixed order in which a merged drawing's entities are copied, shared by
// the top level and the block definitions: image texts, solids, lines, arcs,
// points, ordinary texts, dimensions, block insertions.
#pragma once

#include <vector>

#include "document/document.h"
#include "document/entity_arrays.h"
#include "merge/reassign_internal.h"
#include "merge/transfer_internal.h"

namespace plandock {

// Hands every entity of `from` that passes `filter` to `copy`, in the fixed
// order. Degenerate ordinary texts are passed over; block insertions go
// through the block rule of the filter.
template <class Copier>
void CopyInKindOrder(const EntityArrays& from, const LayerFilter& filter, Copier& copy) {
  for (const TEntJwwMoji& t : from.moji) {
    if (IsImageText(t) && filter.PassesLayerFilter(t.att)) copy.AddImageText(t);
  }
  for (const TEntJwwSolid& s : from.solid) {
    if (filter.PassesLayerFilter(s.att)) copy.AddSolid(s);
  }
  for (const TEntJwwLine& l : from.line) {
    if (filter.PassesLayerFilter(l.att)) copy.AddLine(l);
  }
  for (const TEntJwwEnko& a : from.enko) {
    if (filter.PassesLayerFilter(a.att)) copy.AddArc(a);
  }
  for (const TEntJwwTen& t : from.ten) {
    if (filter.PassesLayerFilter(t.att)) copy.AddPoint(t);
  }
  for (const TEntJwwMoji& t : from.moji) {
    if (IsImageText(t) || IsDegenerateText(t)) continue;
    if (filter.PassesLayerFilter(t.att)) copy.AddText(t);
  }
  for (const TEntJwwSunpo& d : from.sunpo) {
    if (filter.PassesLayerFilter(d.att)) copy.AddDimension(d);
  }
  for (const TEntJwwBlock& b : from.block) {
    if (filter.PassesBlock(b)) copy.AddBlock(b);
  }
}

}  // namespace plandock
