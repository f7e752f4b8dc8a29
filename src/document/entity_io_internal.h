// Shared by the object-list reader and writer: how much of the lists they take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/entity_arrays.h"
#include "document/jww_types.h"

namespace plandock::entity_io {

// The used part of an order list: its first `announced` entries, never more than it holds.
inline size_t UsedEntries(const std::vector<TEntJwwNo>& no, int32_t announced) {
  if (announced <= 0) return 0;
  return static_cast<size_t>(announced) < no.size() ? static_cast<size_t>(announced) : no.size();
}

// The block definitions the writer considers: the first Enthd.n2 of them.
inline size_t WrittenBlockDefs(const TJwwData& doc) {
  const int32_t n2 = doc.Enthd.n2;
  if (n2 <= 0) return 0;
  return static_cast<size_t>(n2) < doc.EntBlockDef.size() ? static_cast<size_t>(n2)
                                                          : doc.EntBlockDef.size();
}

}  // namespace plandock::entity_io
