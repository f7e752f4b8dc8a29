#include "render/grid_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace plandock::render {
namespace {

// Lines of every length scattered over 0..1000 × 0..600, with texts, arcs,
// a few lines across everything and a primitive without points: the cells'
// edges, the spanning list and the empty box all take part.
DisplayList Scattered() {
  DisplayList list;
  uint32_t state = 12345;
  auto next = [&state](double range) {
    state = state * 1664525u + 1013904223u;
    return range * (state >> 8) / double{1 << 24};
  };
  auto add = [&list](PrimitiveKind kind, uint32_t data, uint32_t count) {
    Primitive p;
    p.kind = kind;
    p.data = data;
    p.count = count;
    list.primitives.push_back(p);
  };
  for (int i = 0; i < 3000; ++i) {
    const double x = next(1000), y = next(600), len = i % 50 == 0 ? next(900) : next(20);
    switch (i % 7) {
      case 0:
        list.texts.push_back({{x, y}, 4, 4, len, i % 2 ? 0.0 : 90.0, 0, 0});
        add(PrimitiveKind::kText, static_cast<uint32_t>(list.texts.size() - 1), 0);
        break;
      case 1:
        list.arcs.push_back({{x, y}, {len, 0}, {0, len / 2}, 0, 3});
        add(PrimitiveKind::kArc, static_cast<uint32_t>(list.arcs.size() - 1), 0);
        break;
      default:
        add(PrimitiveKind::kPolyline, static_cast<uint32_t>(list.points.size()), 2);
        list.points.push_back({x, y});
        list.points.push_back({x + len, y + (i % 3 ? 0 : len / 2)});
    }
  }
  add(PrimitiveKind::kPolyline, 0, 0);  // nothing to draw
  add(PrimitiveKind::kPolyline, static_cast<uint32_t>(list.points.size()), 2);
  list.points.push_back({-50, -50});
  list.points.push_back({1100, 700});
  return list;
}

std::vector<uint32_t> BruteForce(const GridIndex& index, const Box& view) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < index.size(); ++i) {
    if (!view.empty && index.RectOf(i).Meets(view)) out.push_back(i);
  }
  return out;
}

TEST(GridIndex, FindsExactlyWhatAWalkOfEveryPrimitiveFinds) {
  const DisplayList list = Scattered();
  const GridIndex index(list);
  ASSERT_EQ(index.size(), list.primitives.size());
  const Box bounds = Extents(list);
  EXPECT_DOUBLE_EQ(index.Bounds().x0, bounds.x0);
  EXPECT_DOUBLE_EQ(index.Bounds().y1, bounds.y1);
  // Each primitive is found by a box holding all of it.
  for (uint32_t i = 0; i < index.size(); ++i) {
    const Box b = PrimitiveBox(list, list.primitives[i]);
    const GridIndex::Rect& r = index.RectOf(i);
    if (b.empty) {
      EXPECT_GT(r.x0, r.x1);
      continue;
    }
    EXPECT_TRUE(r.x0 <= b.x0 && r.y0 <= b.y0 && r.x1 >= b.x1 && r.y1 >= b.y1) << i;
  }
  const Box views[] = {
      {-1000, -1000, 3000, 3000, false},  // everything
      {0, 0, 1000, 600, false},           // the scattered area
      {500, 300, 510, 306, false},        // a window of a 100th
      {0, 0, 3, 3, false},                // a corner
      {990, 590, 1200, 800, false},       // the far corner and beyond
      {420.5, -10, 420.5, 700, false},    // a line without width
      {250, 250, 250, 250, false},        // a point
      {1100, 700, 1100, 700, false},      // touching the long line's end only
      {2000, 2000, 2100, 2100, false},    // beyond everything
      {-5000, 100, 5000, 101, false},     // a strip across the whole width
      {},                                 // no view
  };
  for (const Box& view : views) {
    SCOPED_TRACE(testing::Message()
                 << view.x0 << "," << view.y0 << " " << view.x1 << "," << view.y1);
    EXPECT_EQ(index.Query(view), BruteForce(index, view));
  }
  EXPECT_EQ(index.Query(views[0]).size(), list.primitives.size() - 1);
}

TEST(GridIndex, HandlesDrawingsWithoutExtentAndStops) {
  DisplayList point;  // everything on one spot
  for (int i = 0; i < 10; ++i) {
    point.primitives.push_back({PrimitiveKind::kPolyline, 0, 0, 0, 0, 0, 0, 0, 2, 0});
  }
  point.points = {{5, 5}, {5, 5}};
  const GridIndex at_point(point);
  EXPECT_EQ(at_point.Query({4, 4, 6, 6, false}).size(), 10u);
  EXPECT_TRUE(at_point.Query({6, 6, 7, 7, false}).empty());
  EXPECT_TRUE(GridIndex(DisplayList{}).Query({-1, -1, 1, 1, false}).empty());

  const DisplayList list = Scattered();
  int asked = 0;
  const GridIndex stopped(list, [&asked] { return ++asked > 0; });
  EXPECT_EQ(stopped.size(), 0u);
  EXPECT_TRUE(stopped.Query({-1000, -1000, 3000, 3000, false}).empty());
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace plandock::render
