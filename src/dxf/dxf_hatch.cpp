/*
 * Turns a HATCH record into drawing entities. ParsePaths walks the groups from the first 91, opens
 * a Path at each 92 and an Edge at each 72, and fills edge fields until a pattern code appears. A
 * solid fill (70 = 1) with exactly one path is flattened, triangulated and emitted as solids. Any
 * other hatch, or an empty triangulation, emits each edge's outline as lines, arcs and polylines
 * instead. ArcOf serves both routes, so arcs and ellipses get the same centre, axes and angles
 * either way.
 */
#include <cmath>
#include <numbers>

#include "dxf/dxf_reader_internal.h"

namespace plandock::dxf {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Most groups of one boundary edge kept, against hostile counts.
constexpr size_t kMaxEdgeValues = 100000;

// One boundary edge. p10 holds polyline vertices, or an arc's or ellipse's centre, or spline
// control points; v40 is the radius, the axis ratio or the spline knots; v42 holds bulges or
// spline weights. a50 and a51 are angles in degrees and default to a full turn. flag73 defaults to
// counterclockwise.
struct Edge {
  int type = 0;  // 0 a polyline vertex run, 1 line, 2 arc, 3 ellipse, 4 spline
  std::vector<Vec2> p10, p11;
  std::vector<double> v40, v42;
  double a50 = 0, a51 = 360;
  int64_t flag73 = 1;
  int64_t degree = 3;
};

// closed changes only through a 73 group on a polyline path.
struct Path {
  bool polyline = false;
  bool closed = true;
  std::vector<Edge> edges;  // a polyline path holds one edge of type 0
};

std::vector<Path> ParsePaths(const Record& rec) {
  std::vector<Path> paths;
  size_t i = 0;
  while (i < rec.groups.size() && rec.groups[i].code != 91) ++i;
  for (; i < rec.groups.size(); ++i) {
    const DxfGroup& g = rec.groups[i];
    if (g.code == 75 || g.code == 76 || g.code == 98) break;  // the pattern follows the paths
    double v = 0;
    int64_t n = 0;
    // A 92 value with the 2 bit set makes a polyline path: 7 does, 1 does not. An unparsable value
    // leaves n at 0, which gives an edge path.
    if (g.code == 92) {
      ParseInt(g.value, &n);
      paths.emplace_back();
      paths.back().polyline = (n & 2) != 0;
      if (paths.back().polyline) paths.back().edges.emplace_back();
      continue;
    }
    // Groups between 91 and the first 92 are dropped.
    if (paths.empty()) continue;
    Path& path = paths.back();
    // In a polyline path a 72 group is no edge type; it reaches the switch and is ignored there.
    if (!path.polyline && g.code == 72) {
      ParseInt(g.value, &n);
      path.edges.emplace_back();
      path.edges.back().type = static_cast<int>(n);
      continue;
    }
    if (path.edges.empty()) continue;
    Edge& e = path.edges.back();
    // Once an edge holds more than kMaxEdgeValues points, knots and bulges, its later groups are
    // dropped; p11 is not counted.
    if (e.p10.size() + e.v40.size() + e.v42.size() > kMaxEdgeValues) continue;
    switch (g.code) {
      case 10:
        // A 10 opens a point whose y stays 0 until its 20 arrives; a 20 with no point before it is
        // dropped.
        e.p10.push_back({});
        ParseDouble(g.value, &e.p10.back().x);
        break;
      case 20:
        if (!e.p10.empty()) ParseDouble(g.value, &e.p10.back().y);
        break;
      case 11:
        e.p11.push_back({});
        ParseDouble(g.value, &e.p11.back().x);
        break;
      case 21:
        if (!e.p11.empty()) ParseDouble(g.value, &e.p11.back().y);
        break;
      case 40:
        if (ParseDouble(g.value, &v)) e.v40.push_back(v);
        break;
      case 42:
        if (ParseDouble(g.value, &v)) {
          // A polyline's bulge belongs to the vertex read last.
          if (path.polyline) e.v42.resize(e.p10.size(), 0);
          // The resize pads the bulges with zeros to one per vertex. With three vertices, a bulge
          // b gives {0, 0, b}. With no vertex yet, the bulge is appended instead.
          if (path.polyline && !e.v42.empty())
            e.v42.back() = v;
          else
            e.v42.push_back(v);
        }
        break;
      case 50:
        ParseDouble(g.value, &e.a50);
        break;
      case 51:
        ParseDouble(g.value, &e.a51);
        break;
      case 73:
        ParseInt(g.value, &e.flag73);
        // On a polyline path, 73 is the closed flag, and 0 leaves the run open.
        if (path.polyline) path.closed = e.flag73 != 0;
        break;
      case 94:
        ParseInt(g.value, &e.degree);
        break;
      default:
        break;
    }
  }
  return paths;
}

// An arc edge as centre, axes and angles; clockwise edges store their angles mirrored.
struct ArcParts {
  // The point at angle t is c + u·cos t + v·sin t.
  Vec2 c, u, v;
  double t0 = 0, sweep = kTwoPi;
};

bool ArcOf(const Edge& e, ArcParts& a) {
  if (e.p10.empty()) return false;
  a.c = e.p10[0];
  if (e.type == 2) {
    const double r = e.v40.empty() ? 0 : std::fabs(e.v40[0]);
    a.u = {r, 0}, a.v = {0, r};
  } else {
    if (e.p11.empty()) return false;
    const double ratio = e.v40.empty() ? 1 : e.v40[0];
    a.u = e.p11[0];
    a.v = {-a.u.y * ratio, a.u.x * ratio};
  }
  double s = e.a50 * kDeg, t = e.a51 * kDeg;
  // For a clockwise edge the angles are negated and swapped, so 30..90 becomes -90..-30.
  if (e.flag73 == 0) s = -e.a51 * kDeg, t = -e.a50 * kDeg;
  a.t0 = s;
  // A span of 360 degrees or more, within 1e-9, is a full turn; otherwise Sweep measures from s to
  // t.
  a.sweep = std::fabs(e.a51 - e.a50) >= 360 - 1e-9 ? kTwoPi : Sweep(s, t);
  return true;
}

// The path's outline as points, arcs and splines flattened.
std::vector<Vec2> Flatten(const Path& path) {
  // Each edge adds its points without its end, because the next edge starts there. A line adds
  // only its start, an arc adds 32 points, and a spline drops its last point.
  std::vector<Vec2> out;
  for (const Edge& e : path.edges) {
    ArcParts a;
    if (e.type == 0) {
      for (size_t i = 0; i < e.p10.size(); ++i) {
        out.push_back(e.p10[i]);
        const double b = i < e.v42.size() ? e.v42[i] : 0;
        // A zero bulge is a straight segment and needs no extra points. On an open run the last
        // vertex has no segment after it; on a closed run the modulo joins the last vertex to
        // vertex 0.
        if (b == 0 || (!path.closed && i + 1 == e.p10.size())) continue;
        const Vec2 p = e.p10[i], q = e.p10[(i + 1) % e.p10.size()];
        const TEntJwwEnko arc = BulgeArc({}, p, q, b);
        const int steps = 16;
        for (int k = 1; k < steps; ++k) {
          // k runs from 1 to 15, so 15 points fall strictly inside the arc's angle span. The angle
          // rises from radKaishiKaku for a positive bulge and falls from the far end for a
          // negative one.
          const double t = b > 0 ? arc.radKaishiKaku + arc.radEnkoKaku * k / steps
                                 : arc.radKaishiKaku + arc.radEnkoKaku * (steps - k) / steps;
          out.push_back(
              {arc.start_x + arc.dHankei * std::cos(t), arc.start_y + arc.dHankei * std::sin(t)});
        }
      }
    } else if (e.type == 1 && !e.p10.empty()) {
      out.push_back(e.p10[0]);
    } else if ((e.type == 2 || e.type == 3) && ArcOf(e, a)) {
      const bool ccw = e.flag73 != 0;
      const int steps = 32;
      for (int k = 0; k < steps; ++k) {
        // Counterclockwise, f goes 0, 1/32 … 31/32. Clockwise, it goes 1, 31/32 … 1/32, so the
        // points run backwards over the same span.
        const double f = static_cast<double>(ccw ? k : steps - k) / steps;
        const double t = a.t0 + a.sweep * f;
        out.push_back({a.c.x + a.u.x * std::cos(t) + a.v.x * std::sin(t),
                       a.c.y + a.u.y * std::cos(t) + a.v.y * std::sin(t)});
      }
    } else if (e.type == 4) {
      std::vector<Vec2> pts = FlattenSpline(static_cast<int>(e.degree), e.v40, e.p10, e.v42, 0.01);
      // When spline evaluation gives fewer than two points, the 11 fit points are used instead.
      if (pts.size() < 2) pts = e.p11;
      if (!pts.empty()) pts.pop_back();  // the next edge starts there
      out.insert(out.end(), pts.begin(), pts.end());
    }
  }
  return out;
}

}  // namespace

void DxfReader::Hatch(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att) {
  const std::vector<Path> paths = ParsePaths(rec);
  // 70 = 1 marks a solid fill. Hatches with several paths go to the outline route below.
  if (Int(rec, 70, 0) == 1 && paths.size() == 1) {
    const std::vector<Vec2> pts = Flatten(paths[0]);
    const std::vector<int> tri = Triangulate(pts);
    if (!tri.empty()) {
      // tri holds index triples into pts; a trailing incomplete triple is ignored.
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const Vec2 a =
            m.Map(pts[static_cast<size_t>(tri[i])].x, pts[static_cast<size_t>(tri[i])].y);
        const Vec2 b =
            m.Map(pts[static_cast<size_t>(tri[i + 1])].x, pts[static_cast<size_t>(tri[i + 1])].y);
        const Vec2 c =
            m.Map(pts[static_cast<size_t>(tri[i + 2])].x, pts[static_cast<size_t>(tri[i + 2])].y);
        TEntJwwSolid s;
        s.att = att;
        s.start_x = a.x, s.start_y = a.y, s.end_x = b.x, s.end_y = b.y;
        // Each triangle becomes a four-corner solid whose third corner is repeated as the fourth.
        s.DPoint2_x = c.x, s.DPoint2_y = c.y, s.DPoint3_x = c.x, s.DPoint3_y = c.y;
        sink.Solid(s);
      }
      // An empty triangulation falls through to the outline route below.
      return;
    }
  }
  // Patterns, and fills the triangles cannot cover: the boundary.
  for (const Path& path : paths) {
    for (const Edge& e : path.edges) {
      ArcParts a;
      if (e.type == 0) {
        EmitPath(sink, m, att, e.p10, e.v42, path.closed);
      } else if (e.type == 1 && !e.p10.empty() && !e.p11.empty()) {
        sink.Line(MakeLine(m, e.p10[0], e.p11[0], att));
      } else if ((e.type == 2 || e.type == 3) && ArcOf(e, a)) {
        TEntJwwEnko arc = MapArc(m, a.c, a.u, a.v, a.t0, a.sweep);
        arc.att = att;
        sink.Enko(arc);
      } else if (e.type == 4) {
        std::vector<Vec2> pts =
            FlattenSpline(static_cast<int>(e.degree), e.v40, e.p10, e.v42, 0.01);
        if (pts.size() < 2) pts = e.p11;
        // The flattened spline goes out as an open run with no bulges.
        EmitPath(sink, m, att, pts, {}, false);
      }
    }
  }
}

}  // namespace plandock::dxf
