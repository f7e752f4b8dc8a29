// The primitives of a display list bucketed on a uniform grid by their boxes,
// so that a window showing part of a large drawing finds what it shows
// without walking the whole list.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "render/display_list.h"

namespace plandock::render {

class GridIndex {
 public:
  GridIndex() = default;
  // Asked now and then while building; true abandons the work and leaves the
  // index empty.
  using StopFn = std::function<bool()>;
  explicit GridIndex(const DisplayList& list, const StopFn& stop = {});

  // The primitives whose boxes meet `view` (edges included), in drawing order.
  std::vector<uint32_t> Query(const Box& view) const;

  // The box a primitive is found by: its PrimitiveBox widened outwards to
  // floats, a text's also by a third of its height on every side for the
  // glyphs' overhang, and along a square character each when its run length
  // is not stored. Inverted (x0 > x1), meeting nothing, when empty.
  struct Rect {
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    bool Meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
  };
  const Rect& RectOf(uint32_t prim) const { return rects_[prim]; }
  size_t size() const { return rects_.size(); }
  // The extents of every primitive, as Extents gives them.
  const Box& Bounds() const { return bounds_; }

 private:
  void Bucket(const StopFn& stop);
  // The range of cell columns or rows a span covers, clamped to the grid.
  int Cell(double v, double origin, double cell, int cells) const;

  std::vector<Rect> rects_;
  Box bounds_;
  Box reach_;  // of the rects: what the grid spans
  double cell_w_ = 1, cell_h_ = 1;
  int cols_ = 0, rows_ = 0;
  std::vector<uint32_t> starts_;  // cols_ * rows_ + 1 offsets into `members_`
  std::vector<uint32_t> members_;
  std::vector<uint32_t> spanning_;  // too large for the cells: tried on every query
};

}  // namespace plandock::render
