// The entity arrays of a drawing or of one block definition as one view, and
// the one visit of a drawing-order entry by its kind. Every walk over a
// drawing's entities (reading, writing, merging, drawing, counting) goes
// through these, so the kinds and their range check are written once.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "document/document.h"
#include "document/jww_types.h"

namespace plandock {

// The drawing order and the seven entity arrays of a drawing's top level or
// of one block definition. EntityArrays reads them; the reader, which fills
// them, holds them as MutableEntityArrays.
template <bool kMutable>
struct EntityArraysOf {
  template <class T>
  using List = std::conditional_t<kMutable, std::vector<T>, const std::vector<T>>;
  using Drawing = std::conditional_t<kMutable, TJwwData, const TJwwData>;
  using Definition = std::conditional_t<kMutable, TEntJwwBlockDef, const TEntJwwBlockDef>;

  List<TEntJwwNo>& order;
  List<TEntJwwLine>& line;
  List<TEntJwwEnko>& enko;
  List<TEntJwwTen>& ten;
  List<TEntJwwMoji>& moji;
  List<TEntJwwSunpo>& sunpo;
  List<TEntJwwSolid>& solid;
  List<TEntJwwBlock>& block;

  static EntityArraysOf Of(Drawing& d) {
    return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
  }
  static EntityArraysOf Of(Definition& d) {
    return {d.mNo, d.mLine, d.mEnko, d.mTen, d.mMoji, d.mSunpo, d.mSolid, d.mBlock};
  }

  // The entities of all seven arrays together.
  size_t Total() const {
    return line.size() + enko.size() + ten.size() + moji.size() + sunpo.size() + solid.size() +
           block.size();
  }
};

using EntityArrays = EntityArraysOf<false>;
using MutableEntityArrays = EntityArraysOf<true>;

// Calls `visit(array)` with the array of entity kind `kind` and returns its
// result; `none` for a kind that has no array.
template <bool kMutable, class Visit, class Result>
Result VisitKindArray(const EntityArraysOf<kMutable>& a, int32_t kind, Visit&& visit, Result none) {
  switch (kind) {
    case kEntLine:
      return visit(a.line);
    case kEntEnko:
      return visit(a.enko);
    case kEntTen:
      return visit(a.ten);
    case kEntMoji:
      return visit(a.moji);
    case kEntSunpo:
      return visit(a.sunpo);
    case kEntSolid:
      return visit(a.solid);
    case kEntBlock:
      return visit(a.block);
    default:
      return none;
  }
}

// Calls `visit(entity)` with the entity the order entry `e` names. Returns
// false, calling nothing, when the entry names none: a kind without an array
// or an index outside its array (only a damaged drawing holds either).
template <bool kMutable, class Visit>
bool VisitEntry(const EntityArraysOf<kMutable>& a, const TEntJwwNo& e, Visit&& visit) {
  return VisitKindArray(
      a, e.EntType,
      [&](auto& list) {
        if (e.EntNo < 0 || static_cast<size_t>(e.EntNo) >= list.size()) return false;
        visit(list[static_cast<size_t>(e.EntNo)]);
        return true;
      },
      false);
}

// Whether the order entry names an element of its array.
template <bool kMutable>
bool NamesEntity(const EntityArraysOf<kMutable>& a, const TEntJwwNo& e) {
  return VisitEntry(a, e, [](const auto&) {});
}

}  // namespace plandock
