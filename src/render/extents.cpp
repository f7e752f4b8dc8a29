/*
 * Computes bounding boxes over a display list: Box::Add grows a box by one finite point,
 * PrimitiveBox builds one primitive's box from its geometry array, and Extents merges the boxes of
 * all primitives.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/display_list.h"

namespace plandock::render {

void Box::Add(Point2 p) {
  // Non-finite points are dropped, so a box given only such points stays empty.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (empty) {
    x0 = x1 = p.x;
    y0 = y1 = p.y;
    empty = false;
    return;
  }
  x0 = std::min(x0, p.x);
  x1 = std::max(x1, p.x);
  y0 = std::min(y0, p.y);
  y1 = std::max(y1, p.y);
}

Box PrimitiveBox(const DisplayList& list, const Primitive& p) {
  Box box;
  switch (p.kind) {
    case PrimitiveKind::kPolyline:
    case PrimitiveKind::kPolygon:
      for (uint32_t i = 0; i < p.count; ++i) box.Add(list.points[p.data + i]);
      break;
    case PrimitiveKind::kArc: {
      // The whole ellipse's box: a little large for a short arc, never too small.
      const ArcGeom& a = list.arcs[p.data];
      // hypot(u.x, v.x) is the largest |u.x cos t + v.x sin t| over t, the half-width. Example: u
      // (2, 0), v (0, 1) gives ex 2, ey 1.
      const double ex = std::hypot(a.u.x, a.v.x), ey = std::hypot(a.u.y, a.v.y);
      box.Add({a.c.x - ex, a.c.y - ey});
      box.Add({a.c.x + ex, a.c.y + ey});
      break;
    }
    case PrimitiveKind::kText: {
      const TextGeom& t = list.texts[p.data];
      const double rad = t.angle_deg * std::numbers::pi / 180;
      const double ax = std::cos(rad), ay = std::sin(rad);
      box.Add(t.pos);
      box.Add({t.pos.x + ax * t.length, t.pos.y + ay * t.length});
      // The top of the start, perpendicular to the direction; a length of 0 leaves the base line a
      // point.
      box.Add({t.pos.x - ay * t.height, t.pos.y + ax * t.height});
      break;
    }
    case PrimitiveKind::kMarker: {
      const MarkerGeom& m = list.markers[p.data];
      box.Add({m.pos.x - m.radius, m.pos.y - m.radius});
      box.Add({m.pos.x + m.radius, m.pos.y + m.radius});
      break;
    }
  }
  return box;
}

Box Extents(const DisplayList& list) {
  Box box;
  for (const Primitive& p : list.primitives) {
    const Box b = PrimitiveBox(list, p);
    if (b.empty) continue;
    box.Add({b.x0, b.y0});
    box.Add({b.x1, b.y1});
  }
  return box;
}

}  // namespace plandock::render
