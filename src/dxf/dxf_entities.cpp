/*
 * Turns each DXF entity record into drawing entities handed to a Sink. Entity reads the record's
 * common properties and picks a handler by type. For most types it passes the handler the
 * transform m through Ocs(m, c). The handler reads its group codes, maps points through the
 * transform and calls sink.Line, Ten, Enko, Solid or Moji. POLYLINE, and INSERT with attributes,
 * own the records that follow them, so those records are pulled from the group reader with
 * PeekType and NextRecord. Each entity ends up counted in read_, unread_ or unread_other_.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/paper_sizes.h"
#include "dxf/dxf_reader_internal.h"

namespace plandock::dxf {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Spline flattening tolerance, in drawing units.
constexpr double kSplineTolerance = 0.01;

}  // namespace

// Returns the value of the first group with this code that parses as a number. A group that fails
// to parse is passed over, so a later one of the same code can still win; the fallback comes back
// when none parses.
double Num(const Record& rec, int code, double fallback) {
  for (const DxfGroup& g : rec.groups) {
    double v = 0;
    if (g.code == code && ParseDouble(g.value, &v)) return v;
  }
  return fallback;
}

// Works like Num, for integers: the first group of the code that parses wins, else the fallback.
int64_t Int(const Record& rec, int code, int64_t fallback) {
  for (const DxfGroup& g : rec.groups) {
    int64_t v = 0;
    if (g.code == code && ParseInt(g.value, &v)) return v;
  }
  return fallback;
}

// Returns the first group with this code even when its value is empty, and an empty view when the
// record has none.
std::string_view Str(const Record& rec, int code) {
  for (const DxfGroup& g : rec.groups) {
    if (g.code == code) return g.value;
  }
  return {};
}

bool Has(const Record& rec, int code) {
  return std::any_of(rec.groups.begin(), rec.groups.end(),
                     [code](const DxfGroup& g) { return g.code == code; });
}

// Gives the counter-clockwise sweep in radians from one angle to another. fmod keeps the sign of
// the difference, so a negative result is lifted by a turn: from 350 to 10 degrees gives -340
// degrees, then 20. Equal angles give a full turn, not zero.
double Sweep(double from, double to) {
  double s = std::fmod(to - from, kTwoPi);
  if (s <= 1e-12) s += kTwoPi;
  return s;
}

// Looks at the next group without taking it. It returns the type name when that group opens a
// record (code 0), and an empty view otherwise or at the end of input.
std::string_view PeekType(DxfGroupReader& r) {
  DxfGroup g;
  if (!r.Next(g)) return {};
  r.Unread();
  return g.code == 0 ? TrimValue(g.value) : std::string_view();
}

// Only the two ends are mapped, which keeps the line straight under any affine map.
TEntJwwLine MakeLine(const Affine& m, Vec2 p, Vec2 q, const TEntJwwAttr& att) {
  TEntJwwLine l;
  l.att = att;
  const Vec2 a = m.Map(p.x, p.y), b = m.Map(q.x, q.y);
  l.start_x = a.x, l.start_y = a.y, l.end_x = b.x, l.end_y = b.y;
  return l;
}

// Decodes in the file's text encoding, and counts in bad_texts_ each text that came out holding at
// least one U+FFFD replacement character.
std::u16string DxfReader::DecodeText(std::string_view bytes) {
  std::u16string s = codec_.Decode(bytes);
  if (s.find(u'\uFFFD') != std::u16string::npos) ++bad_texts_;
  return s;
}

// With a reason, the count goes to unread_other_ under a key such as "POLYLINE (mesh)"; without
// one, it goes to unread_ under the bare type.
void DxfReader::Unread(std::string_view type, const char* why) {
  if (why) {
    ++unread_other_[std::string(type) + " (" + why + ")"];
  } else {
    ++unread_[type];
  }
}

// rec has already been taken from r. Only depth 0 at the sink's top level lets a text count as a
// reference text; depth is otherwise passed on to Insert and Dimension.
void DxfReader::Entity(DxfGroupReader& r, Record& rec, Sink& sink, const Affine& m,
                       const Parent* parent, int depth) {
  const std::string_view type = rec.type;
  const Common c = CommonOf(rec);
  // A POLYLINE, or an INSERT whose group 66 is 1, is followed by VERTEX or ATTRIB records closed
  // by SEQEND.
  const bool sequence = type == "POLYLINE" || (type == "INSERT" && Int(rec, 66, 0) == 1);
  if (c.paper) {
    Unread(type, "paper space");
    // Skipping a paper-space sequence still consumes its trailing records, so the next call starts
    // at the next entity instead of reading stray VERTEX or ATTRIB records as entities of their
    // own.
    if (sequence) {
      Record sub;
      while (PeekType(r) == "VERTEX" || PeekType(r) == "ATTRIB") NextRecord(r, sub);
      if (PeekType(r) == "SEQEND") NextRecord(r, sub);
    }
    return;
  }
  // Stays true unless a handler refuses the entity; only read entities are counted at the end.
  bool read = true;
  if (type == "LINE") {
    Line(rec, sink, m, Attr(c, parent));
  } else if (type == "POINT") {
    Point(rec, sink, m, Attr(c, parent));
  } else if (type == "CIRCLE" || type == "ARC") {
    Circle(rec, sink, Ocs(m, c), Attr(c, parent), type == "ARC");
  } else if (type == "ELLIPSE") {
    Ellipse(rec, sink, m, Attr(c, parent));
  } else if (type == "LWPOLYLINE") {
    LwPolyline(rec, sink, Ocs(m, c), Attr(c, parent));
  } else if (type == "POLYLINE") {
    read = Polyline(r, rec, sink, Ocs(m, c), Attr(c, parent));
  } else if (type == "SPLINE") {
    Spline(rec, sink, m, Attr(c, parent));
  } else if (type == "SOLID" || type == "TRACE") {
    SolidEntity(rec, sink, Ocs(m, c), Attr(c, parent));
  } else if (type == "TEXT" || type == "ATTRIB") {
    // Bit 1 of group 70 marks an invisible attribute; it is counted as unread and produces
    // nothing.
    if (type == "ATTRIB" && (Int(rec, 70, 0) & 1)) {
      Unread(type, "invisible");
      return;
    }
    // The last argument allows reference-text detection only for texts at the sink's top level and
    // at depth zero.
    Text(rec, sink, Ocs(m, c), Attr(c, parent), sink.top_level() && depth == 0);
  } else if (type == "MTEXT") {
    Mtext(rec, sink, m, Attr(c, parent), sink.top_level() && depth == 0);
  } else if (type == "HATCH") {
    Hatch(rec, sink, Ocs(m, c), Attr(c, parent));
  } else if (type == "INSERT") {
    read = Insert(r, rec, sink, Ocs(m, c), Attr(c, parent), parent, depth);
    if (sequence) {  // its attributes, each placed on its own
      Record sub;
      while (PeekType(r) == "ATTRIB") {
        NextRecord(r, sub);
        // Each attribute is handled by Entity with the same m, parent and depth as the INSERT
        // itself, not with the insertion's transform.
        Entity(r, sub, sink, m, parent, depth);
      }
      if (PeekType(r) == "SEQEND") NextRecord(r, sub);
    }
  } else if (type == "DIMENSION") {
    // Unlike the other handlers it gets Resolve(c, parent) rather than Attr, and its return value
    // tells whether it was read.
    read = Dimension(rec, sink, m, Resolve(c, parent), depth);
  } else {
    read = false;
    Unread(type);
  }
  // Counted only when the handler did not refuse the entity and exploding_ is zero.
  if (read && exploding_ == 0) ++read_[type];
}

void DxfReader::Line(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att) {
  Vec2 p, q;
  // Only groups 10, 20, 11 and 21 are read, so any z value is dropped and the line lies in the XY
  // plane.
  for (const DxfGroup& g : rec.groups) {
    switch (g.code) {
      case 10:
        ParseDouble(g.value, &p.x);
        break;
      case 20:
        ParseDouble(g.value, &p.y);
        break;
      case 11:
        ParseDouble(g.value, &q.x);
        break;
      case 21:
        ParseDouble(g.value, &q.y);
        break;
      default:
        break;
    }
  }
  sink.Line(MakeLine(m, p, q, att));
}

void DxfReader::Point(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att) {
  TEntJwwTen t;
  t.att = att;
  const Vec2 p = m.Map(Num(rec, 10, 0), Num(rec, 20, 0));
  t.start_x = p.x, t.start_y = p.y;
  sink.Ten(t);
}

void DxfReader::Circle(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att,
                       bool arc) {
  Vec2 c;
  double r = 0, a0 = 0, a1 = 360;
  for (const DxfGroup& g : rec.groups) {
    switch (g.code) {
      case 10:
        ParseDouble(g.value, &c.x);
        break;
      case 20:
        ParseDouble(g.value, &c.y);
        break;
      case 40:
        ParseDouble(g.value, &r);
        break;
      case 50:
        ParseDouble(g.value, &a0);
        break;
      case 51:
        ParseDouble(g.value, &a1);
        break;
      default:
        break;
    }
  }
  // A negative radius is taken by its size.
  r = std::fabs(r);
  // DXF arc angles are degrees, running counter-clockwise from a0 to a1; a circle starts at zero
  // with a full turn. Example: a0 350 and a1 10 give a 20-degree sweep starting at 350 degrees.
  const double sweep = arc ? Sweep(a0 * kDeg, a1 * kDeg) : kTwoPi;
  // The circle reaches MapArc as two perpendicular semi-diameters of length r, so a non-uniform m
  // turns it into an ellipse.
  TEntJwwEnko e = MapArc(m, c, {r, 0}, {0, r}, arc ? a0 * kDeg : 0, sweep);
  e.att = att;
  sink.Enko(e);
}

void DxfReader::Ellipse(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att) {
  const Vec2 c{Num(rec, 10, 0), Num(rec, 20, 0)};
  // u is the major semi-axis as a vector from the centre (default along x, length 1). ratio is the
  // minor-to-major length, and t0 to t1 is the parameter range in radians.
  const Vec2 u{Num(rec, 11, 1), Num(rec, 21, 0)};
  const double ratio = Num(rec, 40, 1);
  const double t0 = Num(rec, 41, 0), t1 = Num(rec, 42, kTwoPi);
  // The minor axis is the extrusion crossed with the major one.
  const double side = Num(rec, 230, 1) < 0 ? -1 : 1;
  // This is u turned a quarter turn and scaled by ratio. A negative extrusion z flips it, which
  // mirrors the ellipse.
  const Vec2 v{-u.y * ratio * side, u.x * ratio * side};
  TEntJwwEnko e = MapArc(m, c, u, v, t0, Sweep(t0, t1));
  e.att = att;
  sink.Enko(e);
}

void DxfReader::EmitPath(Sink& sink, const Affine& m, const TEntJwwAttr& att,
                         std::span<const Vec2> pts, std::span<const double> bulges, bool closed) {
  // Zero vertices emit nothing, and a single vertex becomes a point rather than a zero-length
  // line.
  const size_t n = pts.size();
  if (n == 0) return;
  if (n == 1) {
    TEntJwwTen t;
    t.att = att;
    const Vec2 p = m.Map(pts[0].x, pts[0].y);
    t.start_x = p.x, t.start_y = p.y;
    sink.Ten(t);
    return;
  }
  // An open path of n vertices has n - 1 segments. A closed one adds the segment from the last
  // vertex back to the first, which the modulo below gives.
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    // Bulge i belongs to the segment leaving vertex i; a missing bulge counts as straight.
    const double b = i < bulges.size() ? bulges[i] : 0;
    // A zero bulge, or a segment whose ends coincide, is drawn as a line, since BulgeArc divides
    // by the chord length.
    if (std::fabs(b) > 1e-12 && (p.x != q.x || p.y != q.y)) {
      TEntJwwEnko e = BulgeArc(m, p, q, b);
      e.att = att;
      sink.Enko(e);
    } else {
      sink.Line(MakeLine(m, p, q, att));
    }
  }
}

void DxfReader::LwPolyline(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att) {
  std::vector<Vec2> pts;
  std::vector<double> bulges;
  bool closed = false;
  // Group 10 opens a new vertex with bulge 0, and the 20 and 42 groups that follow fill in that
  // vertex. Such groups seen before any 10 are ignored. Bit 1 of group 70 closes the path.
  for (const DxfGroup& g : rec.groups) {
    switch (g.code) {
      case 70: {
        int64_t f = 0;
        ParseInt(g.value, &f);
        closed = (f & 1) != 0;
        break;
      }
      case 10:
        pts.push_back({});
        bulges.push_back(0);
        ParseDouble(g.value, &pts.back().x);
        break;
      case 20:
        if (!pts.empty()) ParseDouble(g.value, &pts.back().y);
        break;
      case 42:
        if (!bulges.empty()) ParseDouble(g.value, &bulges.back());
        break;
      default:
        break;
    }
  }
  EmitPath(sink, m, att, pts, bulges, closed);
}

bool DxfReader::Polyline(DxfGroupReader& r, const Record& rec, Sink& sink, const Affine& m,
                         const TEntJwwAttr& att) {
  const int64_t flags = Int(rec, 70, 0);
  std::vector<Vec2> pts;
  std::vector<double> bulges;
  Record v;
  // Vertices are read even for a polyline that is refused below, so the reader is left past the
  // whole sequence.
  while (PeekType(r) == "VERTEX") {
    NextRecord(r, v);
    if (Int(v, 70, 0) & 16) continue;  // a spline frame's control point, not on the curve
    pts.push_back({Num(v, 10, 0), Num(v, 20, 0)});
    bulges.push_back(Num(v, 42, 0));
  }
  // SEQEND is taken when present; a missing one is tolerated.
  if (PeekType(r) == "SEQEND") NextRecord(r, v);
  // Meshes (bit 16) and polyface meshes (bit 64) are counted under their own reason. Returning
  // false keeps Entity from counting them as read.
  if (flags & (16 | 64)) {
    Unread("POLYLINE", flags & 16 ? "mesh" : "polyface");
    return false;
  }
  // A 3-D polyline's vertices are world coordinates, and it has no bulges.
  if (flags & 8) bulges.clear();
  // Bit 1 of the flags closes the path.
  EmitPath(sink, m, att, pts, bulges, (flags & 1) != 0);
  return true;
}

void DxfReader::Spline(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att) {
  std::vector<double> knots, weights;
  std::vector<Vec2> control, fit;
  for (const DxfGroup& g : rec.groups) {
    double v = 0;
    switch (g.code) {
      case 40:
        if (ParseDouble(g.value, &v)) knots.push_back(v);
        break;
      case 41:
        if (ParseDouble(g.value, &v)) weights.push_back(v);
        break;
      case 10:
        control.push_back({});
        ParseDouble(g.value, &control.back().x);
        break;
      case 20:
        if (!control.empty()) ParseDouble(g.value, &control.back().y);
        break;
      case 11:
        fit.push_back({});
        ParseDouble(g.value, &fit.back().x);
        break;
      case 21:
        if (!fit.empty()) ParseDouble(g.value, &fit.back().y);
        break;
      default:
        break;
    }
  }
  // Group 71 is the degree. Clamping here only keeps it in int range; FlattenSpline refuses
  // anything outside 1..10.
  const int degree = static_cast<int>(std::clamp<int64_t>(Int(rec, 71, 3), 0, 64));
  // The result is empty for an inconsistent definition: a wrong knot count, falling knots or
  // mismatched weights.
  std::vector<Vec2> pts = FlattenSpline(degree, knots, control, weights, kSplineTolerance);
  // Without a usable control polygon the fit points are joined by lines.
  if (pts.size() < 2) pts = fit.size() >= 2 ? fit : control;
  // No bulges are passed, so the points are joined by straight lines. A single point becomes a
  // point entity, and an empty list produces nothing.
  EmitPath(sink, m, att, pts, {}, false);
}

void DxfReader::SolidEntity(const Record& rec, Sink& sink, const Affine& m,
                            const TEntJwwAttr& att) {
  const Vec2 p1 = m.Map(Num(rec, 10, 0), Num(rec, 20, 0));
  const Vec2 p2 = m.Map(Num(rec, 11, 0), Num(rec, 21, 0));
  const Vec2 p3 = m.Map(Num(rec, 12, 0), Num(rec, 22, 0));
  // Without group 13 the fourth corner repeats the third, which makes a triangle.
  const Vec2 p4 = Has(rec, 13) ? m.Map(Num(rec, 13, 0), Num(rec, 23, 0)) : p3;
  TEntJwwSolid s;
  s.att = att;
  // DXF gives the corners in the order 1 2 4 3 around the outline.
  s.start_x = p1.x, s.start_y = p1.y, s.end_x = p2.x, s.end_y = p2.y;
  s.DPoint2_x = p4.x, s.DPoint2_y = p4.y, s.DPoint3_x = p3.x, s.DPoint3_y = p3.y;
  sink.Solid(s);
}

void DxfReader::EmitText(Sink& sink, const Affine& m, TEntJwwAttr att, std::u16string text,
                         Vec2 start, double angle, double height, double width_factor) {
  // Empty texts produce nothing.
  if (text.empty()) return;
  // These are the text's direction and upward direction, as unit vectors mapped through m. Their
  // lengths show how m stretches the text along and across the baseline.
  const Vec2 dir = m.MapVec(std::cos(angle), std::sin(angle));
  const Vec2 up = m.MapVec(-std::sin(angle), std::cos(angle));
  const double along = std::hypot(dir.x, dir.y), across = std::hypot(up.x, up.y);
  // If the transform collapses either direction, or gives NaN (which fails both tests), there is
  // nothing to place.
  if (!(along > 0) || !(across > 0)) return;
  const double scale = options_.scale;
  TEntJwwMoji t;
  t.att = att;
  const Vec2 s = m.Map(start.x, start.y);
  t.start_x = s.x, t.start_y = s.y;
  // The paper size is the mapped height divided by the layer group's scale. When m leaves lengths
  // alone, a text 250 units high at scale 100 is 2.5 on paper.
  t.dSizeY = height * across / scale;
  t.dSizeX = height * width_factor * along / scale;
  // The angle is in degrees in [0, 360) and is taken from the mapped direction, so a rotation in m
  // turns the text with it.
  t.degKakudo = std::atan2(dir.y, dir.x) / kDeg;
  if (t.degKakudo < 0) t.degKakudo += 360;
  t.strFontName = u"ＭＳ ゴシック";
  t.str = std::move(text);
  // The run length on paper times the scale gives the drawing length; the end point lies that far
  // from the start along the mapped direction.
  const double length = TextPaperRun(t) * scale;
  t.end_x = s.x + dir.x / along * length;
  t.end_y = s.y + dir.y / along * length;
  sink.Moji(std::move(t));
}

namespace {

// Length of a text's run in drawing units, before mapping.
double RunLength(const std::u16string& s, double height, double width_factor) {
  // The run is measured with height times width factor as the character width.
  return CharactersPaperRun(s, height * width_factor, 0);
}

}  // namespace

void DxfReader::Text(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att,
                     bool top) {
  // Group 1 holds the text; percent codes are resolved after decoding.
  std::u16string text = ResolvePercentCodes(DecodeText(Str(rec, 1)));
  const double h = std::fabs(Num(rec, 40, 2.5));
  // Group 41 is the width factor. A zero or missing value is 1, and a negative one counts by its
  // size.
  const double wf = std::fabs(Num(rec, 41, 1)) > 0 ? std::fabs(Num(rec, 41, 1)) : 1;
  double angle = Num(rec, 50, 0) * kDeg;
  // Group 72 is the horizontal alignment; the vertical one is group 73 for TEXT and 74 for ATTRIB.
  const int64_t ha = Int(rec, 72, 0), va = Int(rec, rec.type == "ATTRIB" ? 74 : 73, 0);
  const Vec2 p10{Num(rec, 10, 0), Num(rec, 20, 0)};
  // The alignment point 11 is used only when some alignment is set and the record has one.
  // Otherwise p11 equals p10 and the text starts at its insertion point.
  const bool aligned = (ha != 0 || va != 0) && Has(rec, 11);
  const Vec2 p11 = aligned ? Vec2{Num(rec, 11, 0), Num(rec, 21, 0)} : p10;
  TEntJwwAttr a = att;
  // A top-level text equal to the reference text starts at p11, unmoved by its alignment, and
  // takes the auxiliary pen colour.
  if (top && !options_.reference_text.empty() && text == options_.reference_text) {
    a.nPenColor = kPenColorAuxiliary;  // a reference text, placed by its insertion point
    EmitText(sink, m, a, std::move(text), p11, angle, h, wf);
    return;
  }
  Vec2 start = p10;
  double width = wf;
  // Horizontal alignments 3 (aligned) and 5 (fit) stretch the baseline from p10 to p11. The angle
  // comes from that vector, and the width factor is its length over the run at factor 1: p10
  // (0,0), p11 (30,0) and a run of 20 give 1.5. A zero baseline or empty run keeps the group
  // values.
  if (aligned && (ha == 3 || ha == 5)) {  // aligned, fit: the run spans p10 to p11
    const double dx = p11.x - p10.x, dy = p11.y - p10.y, run = RunLength(text, h, 1);
    if (std::hypot(dx, dy) > 0 && run > 0) {
      angle = std::atan2(dy, dx);
      width = std::hypot(dx, dy) / run;
    }
  } else if (aligned) {
    // hf is the share of the run left of the alignment point: 0.5 for centre (1) and middle (4),
    // and 1 for right (2). vf is the share of the height below it: 0.5 for middle and for vertical
    // 2, and 1 for vertical 3.
    const double hf = ha == 1 || ha == 4 ? 0.5 : ha == 2 ? 1 : 0;
    const double vf = ha == 4 ? 0.5 : va == 2 ? 0.5 : va == 3 ? 1 : 0;
    const double len = RunLength(text, h, wf);
    const double cs = std::cos(angle), sn = std::sin(angle);
    // The start is p11 moved back along the baseline by len * hf and down across it by h * vf.
    // Example: at angle 0, right and vertical 3 with run 10, h 2 and p11 (20, 5) give start (10,
    // 3).
    start = {p11.x - cs * len * hf + sn * h * vf, p11.y - sn * len * hf - cs * h * vf};
  }
  EmitText(sink, m, a, std::move(text), start, angle, h, width);
}

void DxfReader::Mtext(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att,
                      bool top) {
  std::string raw;
  for (const DxfGroup& g : rec.groups) {
    // Groups 3 hold the leading chunks of a long text in order and group 1 the last chunk. Joining
    // them before decoding keeps a character that spans two chunks whole.
    if (g.code == 3) raw += g.value;
  }
  raw += Str(rec, 1);
  const std::u16string whole = ResolvePercentCodes(DecodeText(raw));
  const std::vector<std::u16string> lines = MtextLines(whole);
  const double h = std::fabs(Num(rec, 40, 2.5));
  const Vec2 p{Num(rec, 10, 0), Num(rec, 20, 0)};
  double angle = Num(rec, 50, 0) * kDeg;
  // Group 11 is a direction vector; unless it is zero, it overrides the rotation of group 50.
  if (Has(rec, 11)) {
    const double dx = Num(rec, 11, 1), dy = Num(rec, 21, 0);
    if (dx != 0 || dy != 0) angle = std::atan2(dy, dx);
  }
  TEntJwwAttr a = att;
  // Only a single-line MTEXT can be a reference text.
  if (top && lines.size() == 1 && !options_.reference_text.empty() &&
      lines[0] == options_.reference_text) {
    a.nPenColor = kPenColorAuxiliary;
    EmitText(sink, m, a, lines[0], p, angle, h, 1);
    return;
  }
  // Attachments 1..9 read row by row, from 1 top left through 5 middle centre to 9 bottom right;
  // values outside that range are clamped.
  const int64_t attach = std::clamp<int64_t>(Int(rec, 71, 1), 1, 9);
  const double col = static_cast<double>((attach - 1) % 3) / 2;  // 0 left, 0.5 centre, 1 right
  const int64_t row = (attach - 1) / 3;                          // top, middle, bottom
  // The line pitch is 5/3 of the height times the spacing factor in group 44, which is 1 when
  // missing or not positive.
  const double pitch = h * 5 / 3 * (Num(rec, 44, 1) > 0 ? Num(rec, 44, 1) : 1);
  const double total = h + pitch * static_cast<double>(lines.size() - 1);
  // first is the baseline of line one relative to p, with up positive. Top attachment puts it one
  // height below p, and bottom attachment puts the last baseline on p. Middle attachment centres
  // the block on p: with h 3, two lines and factor 1, pitch is 5, total 8, and the baselines are 1
  // and -4.
  const double first = row == 0 ? -h : row == 1 ? total / 2 - h : total - h;
  const double cs = std::cos(angle), sn = std::sin(angle);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Empty lines produce no text but still take their pitch, so later lines keep their place.
    if (lines[i].empty()) continue;
    // Each line is shifted left by the share col of its own run, so every line is aligned on its
    // own.
    const double x = -RunLength(lines[i], h, 1) * col;
    const double y = first - pitch * static_cast<double>(i);
    // The local offset (x, y) is turned by the text angle and added to p; EmitText then maps the
    // result through m.
    EmitText(sink, m, a, lines[i], {p.x + cs * x - sn * y, p.y + sn * x + cs * y}, angle, h, 1);
  }
}

}  // namespace plandock::dxf
