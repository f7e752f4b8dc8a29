/*
 * Stateless geometry for the DXF reader. MapArc takes an ellipse given by a centre and two
 * conjugate semi-diameters, carries it through an affine map, and returns a drawing arc with
 * radius, flattening, tilt, start and sweep. BulgeArc finds the circle of a polyline's bulged
 * segment and hands it to MapArc. FlattenSpline samples a rational B-spline with de Boor's
 * algorithm and halves pieces until each lies within a tolerance of its chord. Triangulate cuts a
 * simple polygon into triangles by ear clipping.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxf/dxf_reader_internal.h"

namespace plandock::dxf {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Bounds the work a hostile spline can ask for.
constexpr size_t kMaxSplinePoints = 100000;

// Cross is the z of the cross product, positive when q turns counter-clockwise from p; Comb
// returns p*s + q*t.
double Dot(Vec2 p, Vec2 q) { return p.x * q.x + p.y * q.y; }
double Cross(Vec2 p, Vec2 q) { return p.x * q.y - p.y * q.x; }
double Len(Vec2 p) { return std::hypot(p.x, p.y); }
Vec2 Comb(Vec2 p, double s, Vec2 q, double t) { return {p.x * s + q.x * t, p.y * s + q.y * t}; }

// An angle in [0, 2 pi).
double Wrap(double a) {
  // fmod keeps the sign, so a negative angle is lifted by a turn. A tiny negative one can round up
  // to exactly 2 pi, which the last line maps back to 0.
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a >= kTwoPi ? 0 : a;
}

}  // namespace

// The curve is c + u cos t + v sin t for t from t0 over sweep, counter-clockwise. u and v need not
// stay perpendicular after mapping.
TEntJwwEnko MapArc(const Affine& m, Vec2 c, Vec2 u, Vec2 v, double t0, double sweep) {
  const Vec2 mc = m.Map(c.x, c.y);
  const Vec2 mu = m.MapVec(u.x, u.y), mv = m.MapVec(v.x, v.y);
  // The parameter of the longest semi-diameter turns the conjugate pair into the axes.
  const double ts = 0.5 * std::atan2(2 * Dot(mu, mv), Dot(mu, mu) - Dot(mv, mv));
  Vec2 major = Comb(mu, std::cos(ts), mv, std::sin(ts));
  Vec2 minor = Comb(mu, -std::sin(ts), mv, std::cos(ts));
  double shift = ts;
  if (Len(minor) > Len(major)) {  // atan2 picked the shortest: step a quarter turn
    std::swap(major, minor);
    // After the swap, the new minor is the point a quarter turn back, so it is negated. That keeps
    // major and minor as the images of parameters shift and shift + pi/2.
    minor = {-minor.x, -minor.y};
    shift += std::numbers::pi / 2;
  }
  TEntJwwEnko e;
  e.start_x = mc.x;
  e.start_y = mc.y;
  e.dHankei = Len(major);
  // The flattening is minor over major, held at most 1 against rounding. A collapsed ellipse of
  // zero size gets 1.
  e.dHenpeiRitsu = e.dHankei > 0 ? std::min(1.0, Len(minor) / e.dHankei) : 1;
  // A circle carries no tilt; its orientation goes into the start angle instead.
  e.radKatamukiKaku = e.dHenpeiRitsu < 1 ? Wrap(std::atan2(major.y, major.x)) : 0;
  // A sweep within 1e-12 of a turn counts as whole: start 0, full sweep and flag set.
  const bool whole = sweep >= kTwoPi - 1e-12;
  double start = t0 - shift;
  // When m mirrors, the mapped curve turns clockwise, so it is covered counter-clockwise from its
  // far end. A mirror in y turns an arc from 0 over 90 degrees into start -90, wrapped to 270,
  // with sweep 90.
  if (Cross(major, minor) < 0) start = -(t0 + sweep - shift);  // mirrored: runs the other way
  // For a circle, angles count from the drawing's x axis, so the direction of major is added.
  if (e.dHenpeiRitsu >= 1) start += std::atan2(major.y, major.x);
  e.radKaishiKaku = whole ? 0 : Wrap(start);
  e.radEnkoKaku = whole ? kTwoPi : sweep;
  e.bZenEnFlg = whole ? 1 : 0;
  return e;
}

TEntJwwEnko BulgeArc(const Affine& m, Vec2 p, Vec2 q, double bulge) {
  // The bulge is the tangent of a quarter of the included angle: bulge 1 gives a half circle, and
  // 0.5 about 106 degrees.
  const double theta = 4 * std::atan(std::fabs(bulge));  // included angle
  const Vec2 chord{q.x - p.x, q.y - p.y};
  const double d = Len(chord);
  // Example: chord 10 with bulge 1 gives r 5 and h 0, which puts the centre at the chord's middle.
  // The chord must not be zero, since d divides here and below.
  const double r = d / (2 * std::sin(theta / 2));
  // The centre lies off the chord's middle, left of p->q for a counter-clockwise bulge.
  const double h = r * std::cos(theta / 2);
  const Vec2 mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
  const Vec2 left{-chord.y / d, chord.x / d};
  // Past a half turn (|bulge| > 1) the cosine is negative, and the centre crosses to the other
  // side of the chord.
  const double side = bulge > 0 ? 1 : -1;
  const Vec2 c{mid.x + left.x * h * side, mid.y + left.y * h * side};
  // MapArc sweeps counter-clockwise, so a negative (clockwise) bulge is drawn from q back to p.
  const Vec2 from = bulge > 0 ? p : q;
  const double t0 = std::atan2(from.y - c.y, from.x - c.x);
  return MapArc(m, c, {r, 0}, {0, r}, t0, theta);
}

namespace {

// Rational de Boor evaluation at t.
Vec2 DeBoor(int p, std::span<const double> k, std::span<const Vec2> cp, std::span<const double> w,
            double t, std::vector<double>& scratch) {
  // Takes degree p, knots k, control points cp and weights w (empty for a non-rational spline).
  // scratch holds the working arrays x, y and h and is reused between calls.
  const int n = static_cast<int>(cp.size());
  // The span k[s] <= t < k[s + 1], the last one for the curve's end.
  const auto first = k.begin() + p, last = k.begin() + n;
  // upper_bound over k[p..n) finds the first knot above t, and the span starts one before it. The
  // clamp sends t at the curve's end to the last span n - 1.
  int s = static_cast<int>(std::upper_bound(first, last, t) - k.begin()) - 1;
  s = std::clamp(s, p, n - 1);
  scratch.assign(static_cast<size_t>(3 * (p + 1)), 0);
  double* x = scratch.data();
  double* y = x + p + 1;
  double* h = y + p + 1;
  for (int j = 0; j <= p; ++j) {
    const auto i = static_cast<size_t>(s - p + j);
    const double wi = w.empty() ? 1 : w[i];
    // Points are carried in homogeneous form, each multiplied by its weight, and divided by the
    // blended weight at the end.
    x[j] = cp[i].x * wi, y[j] = cp[i].y * wi, h[j] = wi;
  }
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const double lo = k[static_cast<size_t>(j + s - p)];
      const double hi = k[static_cast<size_t>(j + 1 + s - r)];
      // A zero-length knot interval gives a = 0 instead of dividing by zero.
      const double a = hi > lo ? (t - lo) / (hi - lo) : 0;
      x[j] = (1 - a) * x[j - 1] + a * x[j];
      y[j] = (1 - a) * y[j - 1] + a * y[j];
      h[j] = (1 - a) * h[j - 1] + a * h[j];
    }
  }
  return h[p] != 0 ? Vec2{x[p] / h[p], y[p] / h[p]} : Vec2{x[p], y[p]};
}

// Gives the distance from p to segment ab, clamped to its ends; a zero-length segment measures to
// a.
double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const double l2 = Dot(ab, ab);
  const double t = l2 > 0 ? std::clamp(Dot(ap, ab) / l2, 0.0, 1.0) : 0;
  return Len({ap.x - ab.x * t, ap.y - ab.y * t});
}

}  // namespace

std::vector<Vec2> FlattenSpline(int degree, std::span<const double> knots,
                                std::span<const Vec2> control, std::span<const double> weights,
                                double tolerance) {
  const int n = static_cast<int>(control.size());
  // The degree must be 1 to 10, and there must be more control points than the degree.
  if (degree < 1 || degree > 10 || n <= degree) return {};
  // n control points of degree p need exactly n + p + 1 knots.
  if (knots.size() != static_cast<size_t>(n + degree + 1)) return {};
  if (!weights.empty() && weights.size() != control.size()) return {};
  // Knots must not fall; the negated test also refuses NaN.
  for (size_t i = 1; i < knots.size(); ++i) {
    if (!(knots[i] >= knots[i - 1])) return {};
  }
  // The curve runs from knot p to knot n: degree 3 with 4 control points and 8 knots spans k[3] to
  // k[4].
  const double t_lo = knots[static_cast<size_t>(degree)], t_hi = knots[static_cast<size_t>(n)];
  if (!(t_hi > t_lo)) return {};
  std::vector<double> scratch;
  auto at = [&](double t) { return DeBoor(degree, knots, control, weights, t, scratch); };
  // Start from a few points per span, then halve every piece whose middle is
  // off its chord by more than the tolerance, to a depth that bounds the work.
  std::vector<double> ts;
  // Four start steps per control point, at most 4096, so 5 control points give 20 pieces.
  const int start_steps = std::min(4 * n, 4096);
  for (int i = 0; i <= start_steps; ++i) ts.push_back(t_lo + (t_hi - t_lo) * i / start_steps);
  std::vector<Vec2> out{at(ts[0])};
  for (size_t i = 1; i < ts.size(); ++i) {
    struct Piece {
      double t0, t1;
      Vec2 p0, p1;
      int depth;
    };
    // Each start piece is refined on its own stack, seeded with the point already output, so
    // points come out in order of t.
    std::vector<Piece> stack{{ts[i - 1], ts[i], out.back(), at(ts[i]), 0}};
    while (!stack.empty()) {
      Piece pc = stack.back();
      stack.pop_back();
      const double tm = (pc.t0 + pc.t1) / 2;
      const Vec2 pm = at(tm);
      // A piece is halved while its midpoint lies off its chord by more than the tolerance, up to
      // depth 12 or until out holds kMaxSplinePoints; then its end point is output.
      if (pc.depth < 12 && out.size() < kMaxSplinePoints &&
          SegmentDistance(pm, pc.p0, pc.p1) > tolerance) {
        // The later half is pushed first, so the earlier half is popped and emitted first.
        stack.push_back({tm, pc.t1, pm, pc.p1, pc.depth + 1});
        stack.push_back({pc.t0, tm, pc.p0, pm, pc.depth + 1});
      } else {
        out.push_back(pc.p1);
      }
    }
  }
  return out;
}

// Returns index triples into pts, each counter-clockwise, or an empty list when the polygon cannot
// be cut.
std::vector<int> Triangulate(std::span<const Vec2> pts) {
  const int n = static_cast<int>(pts.size());
  if (n < 3 || n > 512) return {};  // ear cutting is cubic at worst
  double area = 0;
  // This is twice the signed area, positive for a counter-clockwise polygon; zero is refused.
  for (int i = 0; i < n; ++i)
    area += Cross(pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % n)]);
  if (area == 0) return {};
  std::vector<int> idx(static_cast<size_t>(n));
  // idx walks the vertices counter-clockwise whatever their order in pts, so a convex corner has a
  // positive cross product.
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area > 0 ? i : n - 1 - i;
  auto P = [&](int i) { return pts[static_cast<size_t>(i)]; };
  auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // A point on an edge counts as inside, so a vertex touching a candidate ear blocks it.
    return Cross({b.x - a.x, b.y - a.y}, {p.x - a.x, p.y - a.y}) >= 0 &&
           Cross({c.x - b.x, c.y - b.y}, {p.x - b.x, p.y - b.y}) >= 0 &&
           Cross({a.x - c.x, a.y - c.y}, {p.x - c.x, p.y - c.y}) >= 0;
  };
  std::vector<int> tri;
  int guard = 0;
  // Each pass cuts one ear, and guard bounds the passes at n squared.
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool cut = false;
    const size_t m = idx.size();
    for (size_t i = 0; i < m && !cut; ++i) {
      const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      // Reflex or straight corners cannot be ears.
      if (Cross({P(b).x - P(a).x, P(b).y - P(a).y}, {P(c).x - P(b).x, P(c).y - P(b).y}) <= 0)
        continue;
      bool ear = true;
      for (int o : idx) {
        if (o != a && o != b && o != c && inside(P(o), P(a), P(b), P(c))) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      tri.insert(tri.end(), {a, b, c});
      // Removes the ear's tip, so its neighbours become adjacent.
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    // A pass that finds no ear, as with a self-crossing outline, gives up and returns nothing.
    if (!cut) return {};
  }
  // The last three vertices form the final triangle.
  if (idx.size() == 3) tri.insert(tri.end(), {idx[0], idx[1], idx[2]});
  return tri;
}

}  // namespace plandock::dxf
