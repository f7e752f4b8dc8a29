/*
 * Builds a spatial index over a display list: each primitive gets a float Rect from its box, the
 * rects' joint extent is split into roughly square cells, and each cell lists the primitives
 * touching it in a flat members array addressed by prefix-sum offsets. Primitives over too many
 * cells go to a list tried on every query. Query maps the view to a cell range, marks candidates
 * in a bitmask that removes duplicates and restores drawing order, and keeps those whose Rect
 * meets the view.
 */
#include "render/grid_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace plandock::render {
namespace {

// About this many primitives to a cell, and no more cells than this in all.
constexpr double kPerCell = 4;
constexpr double kMaxCells = 1 << 20;
// A primitive over more cells than this is tried on every query instead.
constexpr int64_t kMaxSpan = 64;
// Primitives between stop checks; index 0 counts, so stop is asked before the first one.
constexpr uint32_t kStopEvery = 1 << 16;

float Down(double v) {
  const auto f = static_cast<float>(v);
  // Rounds outward: 0.1 as a float lies slightly above 0.1, so Down steps to the next float below
  // and the float rect still holds the double box.
  return static_cast<double>(f) > v ? std::nextafter(f, -INFINITY) : f;
}
float Up(double v) {
  const auto f = static_cast<float>(v);
  return static_cast<double>(f) < v ? std::nextafter(f, INFINITY) : f;
}

bool Meet(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

GridIndex::Rect Widened(Box b, double margin) {
  if (b.empty) return {};
  return {Down(b.x0 - margin), Down(b.y0 - margin), Up(b.x1 + margin), Up(b.y1 + margin)};
}

// A text whose run length is not stored is drawn at its font's width: up to
// a square character each.
void AddUnknownRun(const TextGeom& t, const DisplayList& list, Box& box) {
  if (t.length > 0 || box.empty) return;
  // One square character per UTF-16 unit: 5 units at height 2 reach 10 along the text's direction.
  const double run = static_cast<double>(list.strings[t.text].size()) * std::fabs(t.height);
  const double rad = t.angle_deg * std::numbers::pi / 180;
  box.Add({t.pos.x + std::cos(rad) * run, t.pos.y + std::sin(rad) * run});
}

}  // namespace

GridIndex::GridIndex(const DisplayList& list, const StopFn& stop) {
  rects_.reserve(list.primitives.size());
  for (const Primitive& p : list.primitives) {
    if (rects_.size() % kStopEvery == 0 && stop && stop()) {
      *this = {};
      return;
    }
    Box b = PrimitiveBox(list, p);
    if (!b.empty) {
      // bounds_ takes the unwidened box so Bounds matches Extents; reach_ takes the widened rects
      // the grid must cover.
      bounds_.Add({b.x0, b.y0});
      bounds_.Add({b.x1, b.y1});
    }
    if (p.kind == PrimitiveKind::kText) AddUnknownRun(list.texts[p.data], list, b);
    const double margin = p.kind == PrimitiveKind::kText ? list.texts[p.data].height / 3 : 0;
    rects_.push_back(Widened(b, std::isfinite(margin) ? std::fabs(margin) : 0));
    const Rect& r = rects_.back();
    if (r.x0 <= r.x1) {
      reach_.Add({r.x0, r.y0});
      reach_.Add({r.x1, r.y1});
    }
  }
  Bucket(stop);
}

int GridIndex::Cell(double v, double origin, double cell, int cells) const {
  const double at = std::floor((v - origin) / cell);
  if (!(at >= 0)) return 0;  // below the grid, or not a number
  return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(cells - 1)));
}

void GridIndex::Bucket(const StopFn& stop) {
  if (reach_.empty) return;
  // A minimum extent keeps a single point or an axis-aligned line from dividing by zero.
  const double w = std::max(reach_.x1 - reach_.x0, 1e-9), h = std::max(reach_.y1 - reach_.y0, 1e-9);
  const double cells = std::clamp(static_cast<double>(rects_.size()) / kPerCell, 1.0, kMaxCells);
  // Square cells where the extents allow, each side at least one cell.
  const double side = std::sqrt(w * h / cells);
  // Example: 1000 rects over 100 by 50 give 250 cells, side about 4.47, 23 columns and 11 rows of
  // about 4.35 by 4.55.
  cols_ = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, cells));
  rows_ = static_cast<int>(std::clamp(std::ceil(cells / cols_), 1.0, cells));
  cell_w_ = w / cols_;
  cell_h_ = h / rows_;
  struct Span {
    int c0, r0, c1, r1;
  };
  auto span_of = [this](const Rect& r) {
    return Span{Cell(r.x0, reach_.x0, cell_w_, cols_), Cell(r.y0, reach_.y0, cell_h_, rows_),
                Cell(r.x1, reach_.x0, cell_w_, cols_), Cell(r.y1, reach_.y0, cell_h_, rows_)};
  };
  auto cells_of = [](const Span& s) { return int64_t{s.c1 - s.c0 + 1} * (s.r1 - s.r0 + 1); };
  // Counts, then offsets, then members: each cell lists its primitives in drawing order.
  starts_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
  for (const Rect& r : rects_) {
    if (r.x0 > r.x1) continue;
    const Span s = span_of(r);
    if (cells_of(s) > kMaxSpan) continue;
    for (int row = s.r0; row <= s.r1; ++row) {
      for (int col = s.c0; col <= s.c1; ++col)
        ++starts_[static_cast<size_t>(row) * cols_ + col + 1];
    }
  }
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  members_.resize(starts_.back());
  // A write cursor per cell; filling in ascending i keeps each cell in drawing order.
  std::vector<uint32_t> fill(starts_.begin(), starts_.end() - 1);
  for (uint32_t i = 0; i < rects_.size(); ++i) {
    if (i % kStopEvery == 0 && stop && stop()) {
      *this = {};
      return;
    }
    const Rect& r = rects_[i];
    if (r.x0 > r.x1) continue;
    const Span s = span_of(r);
    // Must decide exactly as the counting pass did, or the members written would not match the
    // offsets.
    if (cells_of(s) > kMaxSpan) {
      spanning_.push_back(i);
      continue;
    }
    for (int row = s.r0; row <= s.r1; ++row) {
      for (int col = s.c0; col <= s.c1; ++col)
        members_[fill[static_cast<size_t>(row) * cols_ + col]++] = i;
    }
  }
}

std::vector<uint32_t> GridIndex::Query(const Box& view) const {
  std::vector<uint32_t> out;
  if (view.empty || rows_ == 0 || !Meet(view, reach_)) return out;
  // A primitive listed in several cells is marked once; the marks read in
  // order give the drawing order.
  std::vector<uint64_t> marks((rects_.size() + 63) / 64, 0);
  auto mark = [&](uint32_t i) {
    // Cells are coarser than the view, so each candidate's own Rect is tested again.
    if (rects_[i].Meets(view)) marks[i / 64] |= uint64_t{1} << (i % 64);
  };
  for (uint32_t i : spanning_) mark(i);
  const int c0 = Cell(view.x0, reach_.x0, cell_w_, cols_),
            c1 = Cell(view.x1, reach_.x0, cell_w_, cols_);
  const int r0 = Cell(view.y0, reach_.y0, cell_h_, rows_),
            r1 = Cell(view.y1, reach_.y0, cell_h_, rows_);
  for (int row = r0; row <= r1; ++row) {
    const size_t first = static_cast<size_t>(row) * cols_;
    // Cells are row-major, so columns c0 to c1 of one row form one contiguous run of members_.
    for (uint32_t k = starts_[first + c0]; k < starts_[first + c1 + 1]; ++k) mark(members_[k]);
  }
  for (size_t w = 0; w < marks.size(); ++w) {
    for (uint64_t bits = marks[w]; bits != 0; bits &= bits - 1) {
      // bits &= bits - 1 clears the lowest set bit, so indices come out ascending, which is
      // drawing order.
      out.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(bits)));
    }
  }
  return out;
}

}  // namespace plandock::render
