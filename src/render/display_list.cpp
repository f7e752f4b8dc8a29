/*
 * Builds a DisplayList from a drawing by walking its top-level drawing order once and expanding
 * block insertions recursively. Run fills the background, line types and names, then gives each
 * visible top-level entity a Frame with its layer, group scale, order position and an Affine map.
 * Block composes that map with each insertion and descends into the definition's members with the
 * rest of the Frame unchanged. Each entity kind appends primitives through Add, which stores the
 * shared attributes and an index into that kind's geometry array. Spending either budget sets
 * truncated, which the Run and Block loops check before each entity.
 */
#include "render/display_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "document/entity_arrays.h"
#include "document/paper_sizes.h"
#include "render/styles_internal.h"

namespace plandock::render {
namespace {

// Depth counts nested insertions below the top level, so Block stops here even when no definition
// repeats on the path.
constexpr int kMaxBlockDepth = 64;  // far beyond real drawings; keeps the stack small
// Segments for a full 2π sweep in CircularSolid; shorter sweeps get a proportional share, never
// fewer than 8.
constexpr int kFullCircleSegments = 72;

// (x, y) -> (x0 + r1 x + r2 y, y0 + r3 x + r4 y), as the block tree composes it.
struct Affine {
  double x0 = 0, y0 = 0, r1 = 1, r2 = 0, r3 = 0, r4 = 1;

  Point2 Map(double x, double y) const { return {x0 + r1 * x + r2 * y, y0 + r3 * x + r4 * y}; }
  // The linear part only, without the offset, for radius and direction vectors.
  Point2 MapVec(double x, double y) const { return {r1 * x + r2 * y, r3 * x + r4 * y}; }
  // Applies this map after the insertion's rotation and per-axis scales, with the insertion point
  // mapped through this map as the new offset, so nested blocks compose outer first. Example:
  // identity, then radKaitenKaku of 90°, scales 1, at (10, 0), gives x0 10, r1 0, r2 -1, r3 1, r4
  // 0, which maps (1, 0) to (10, 1).
  Affine Then(const TEntJwwBlock& b) const {
    const double c = std::cos(b.radKaitenKaku), s = std::sin(b.radKaitenKaku);
    const double c1 = c * b.dBairitsuX, c2 = -s * b.dBairitsuY;
    const double c3 = s * b.dBairitsuX, c4 = c * b.dBairitsuY;
    const Point2 p = Map(b.DPKijunTen_x, b.DPKijunTen_y);
    return {p.x, p.y, r1 * c1 + r2 * c3, r1 * c2 + r2 * c4, r3 * c1 + r4 * c3, r3 * c2 + r4 * c4};
  }
  // One length factor from the absolute determinant: a uniform scale of 2 gives 4 under the root
  // and returns 2.
  double AreaScale() const { return std::sqrt(std::fabs(r1 * r4 - r2 * r3)); }
};

// Where a top-level entity and everything inside it lands.
struct Frame {
  Affine map;
  uint8_t group = 0, layer = 0;
  double units = 1;  // drawing units per paper millimetre in the layer group
  // All primitives from one top-level entity's block expansion share this value.
  uint32_t source = 0;
};

template <class T>
const T* At(const std::vector<T>& v, int32_t i) {
  // Null for a negative or past-the-end index, so a missing table row counts as absent.
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

// True for an empty list; one NaN or infinity rejects the whole entity.
bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool IsImageMarker(const std::u16string& s) { return s.starts_with(u"^@BM"); }

class Builder {
 public:
  Builder(const TJwwData& doc, const RenderOptions& options, DisplayList& out)
      : doc_(doc), options_(options), out_(out), pens_(doc, options.screen_colors) {
    for (size_t i = 0; i < doc.EntBlockDef.size(); ++i) {
      defs_.try_emplace(doc.EntBlockDef[i].nNumber, i);  // the first of a number wins
    }
    // One flag per definition, set while it is being expanded, so a definition reached again
    // through its own members is not expanded.
    on_path_.assign(doc.EntBlockDef.size(), false);
  }

  void Run() {
    out_.background = pens_.Background();
    FillLineTypes(doc_, out_);
    // Only the first 16 groups and 256 layers have slots; shorter tables leave the rest empty.
    for (size_t g = 0; g < 16 && g < doc_.EntLgrp.size(); ++g) {
      out_.group_names[g] = doc_.EntLgrp[g].aStrGLayName;
    }
    for (size_t l = 0; l < 256 && l < doc_.EntLay.size(); ++l) {
      out_.layer_names[l] = doc_.EntLay[l].aStrLayName;
    }
    const EntityArrays top = EntityArrays::Of(doc_);
    for (size_t i = 0; i < top.order.size() && !out_.truncated; ++i) {
      const TEntJwwAttr* att = AttOf(top, top.order[i]);
      if (!att || !Visible(*att)) continue;
      Frame frame;
      frame.group = static_cast<uint8_t>(LayerIndex(att->nGLayer));
      frame.layer = static_cast<uint8_t>(LayerIndex(att->nLayer));
      frame.units = group_units_[frame.group];
      // The position i in the order, not the entry itself, so sources follow drawing order.
      frame.source = static_cast<uint32_t>(i);
      Entity(top, top.order[i], frame, 0);
    }
  }

 private:
  static const TEntJwwAttr* AttOf(const EntityArrays& a, const TEntJwwNo& e) {
    const TEntJwwAttr* att = nullptr;
    // The attribute pointer stays null if the visitor is not called.
    VisitEntry(a, e, [&](const auto& entity) { att = &entity.att; });
    return att;
  }

  bool Visible(const TEntJwwAttr& att) const {
    const int g = LayerIndex(att.nGLayer);
    // The option mask filters groups even when hidden layers are shown.
    if (!(options_.layer_groups & (1u << g))) return false;
    if (options_.show_hidden) return true;
    const TEntJwwLayerGroup* group = At(doc_.EntLgrp, g);
    // Layers are stored 16 to a group, so group 2 layer 5 is row 37; a missing row counts as not
    // hidden.
    const TEntJwwLayer* layer = At(doc_.EntLay, g * 16 + LayerIndex(att.nLayer));
    return (!group || group->anGLay != kLayHidden) && (!layer || layer->aanLay != kLayHidden);
  }

  void Entity(const EntityArrays& a, const TEntJwwNo& e, const Frame& f, int depth) {
    VisitEntry(a, e, [&](const auto& entity) { Draw(entity, f, depth); });
  }
  void Draw(const TEntJwwLine& e, const Frame& f, int) { Line(e, f); }
  void Draw(const TEntJwwEnko& e, const Frame& f, int) { Arc(e, f); }
  void Draw(const TEntJwwTen& e, const Frame& f, int) { Marker(e, f); }
  void Draw(const TEntJwwMoji& e, const Frame& f, int) { Text(e, f); }
  void Draw(const TEntJwwSunpo& e, const Frame& f, int) { Dimension(e, f); }
  void Draw(const TEntJwwSolid& e, const Frame& f, int) { Solid(e, f); }
  void Draw(const TEntJwwBlock& e, const Frame& f, int depth) { Block(e, f, depth); }

  void Block(const TEntJwwBlock& b, const Frame& f, int depth) {
    const auto found = defs_.find(b.nNumber);
    // An unknown number, the depth limit, or a definition already on the path draws nothing for
    // this insertion.
    if (found == defs_.end() || depth >= kMaxBlockDepth || on_path_[found->second]) return;
    const TEntJwwBlockDef& def = doc_.EntBlockDef[found->second];
    // Layer, group scale and source stay the outer frame's, so members take their insertion's
    // layer.
    Frame inner = f;
    inner.map = f.map.Then(b);
    on_path_[found->second] = true;
    const EntityArrays members = EntityArrays::Of(def);
    for (const TEntJwwNo& e : members.order) {
      if (out_.truncated) break;
      Entity(members, e, inner, depth + 1);
    }
    // Cleared on the way out, so siblings may insert the same definition again; only cycles are
    // cut.
    on_path_[found->second] = false;
  }

  // Appends a primitive, or marks the list truncated once the budget is spent.
  Primitive* Add(PrimitiveKind kind, const TEntJwwAttr& att, const Frame& f, size_t data) {
    // Checked before appending, so the list never exceeds primitive_budget; callers must handle
    // nullptr and drop geometry they already pushed.
    if (out_.primitives.size() >= options_.primitive_budget) {
      out_.truncated = true;
      return nullptr;
    }
    Primitive& p = out_.primitives.emplace_back();
    p.kind = kind;
    p.layer_group = f.group;
    p.layer = f.layer;
    // Styles past the line type table fall back to 0, the solid line.
    p.line_type = att.nPenStyle < kLineTypeSlots ? att.nPenStyle : 0;
    p.pen_color = att.nPenColor;
    p.width = pens_.Width(att);
    p.rgb = pens_.Rgb(att);
    p.data = static_cast<uint32_t>(data);
    p.source = f.source;
    return &p;
  }

  void Line(const TEntJwwLine& l, const Frame& f) {
    if (!Finite({l.start_x, l.start_y, l.end_x, l.end_y})) return;
    Polyline(PrimitiveKind::kPolyline, l.att, f,
             {f.map.Map(l.start_x, l.start_y), f.map.Map(l.end_x, l.end_y)});
  }

  void Polyline(PrimitiveKind kind, const TEntJwwAttr& att, const Frame& f,
                std::initializer_list<Point2> pts) {
    // Points go in only after Add succeeds, so a refused primitive leaves points unchanged.
    Primitive* p = Add(kind, att, f, out_.points.size());
    if (!p) return;
    p->count = static_cast<uint32_t>(pts.size());
    out_.points.insert(out_.points.end(), pts);
  }

  void Arc(const TEntJwwEnko& a, const Frame& f) {
    if (!Finite({a.start_x, a.start_y, a.dHankei, a.radKaishiKaku, a.radEnkoKaku, a.radKatamukiKaku,
                 a.dHenpeiRitsu})) {
      return;
    }
    const double r = a.dHankei, k = a.dHenpeiRitsu;
    const double ct = std::cos(a.radKatamukiKaku), st = std::sin(a.radKatamukiKaku);
    ArcGeom g;
    g.c = f.map.Map(a.start_x, a.start_y);
    // u is the tilted radius vector and v its perpendicular scaled by k. Example: r 2, k 0.5, no
    // tilt, identity map gives u (2, 0) and v (0, 1).
    g.u = f.map.MapVec(r * ct, r * st);
    g.v = f.map.MapVec(-r * k * st, r * k * ct);
    g.start = a.radKaishiKaku;
    g.sweep = a.bZenEnFlg ? 2 * std::numbers::pi : a.radEnkoKaku;
    if (Add(PrimitiveKind::kArc, a.att, f, out_.arcs.size())) out_.arcs.push_back(g);
  }

  void Marker(const TEntJwwTen& t, const Frame& f) {
    if (!Finite({t.start_x, t.start_y})) return;
    // The paper radius from PointRadius at the group's units, scaled so markers grow with a scaled
    // block.
    const double radius = PointRadius(doc_, t, f.units) * f.map.AreaScale();
    if (Add(PrimitiveKind::kMarker, t.att, f, out_.markers.size())) {
      out_.markers.push_back({f.map.Map(t.start_x, t.start_y), radius});
    }
  }

  void Text(const TEntJwwMoji& m, const Frame& f) {
    if (IsImageMarker(m.str) || m.str.empty()) return;
    if (!Finite({m.start_x, m.start_y, m.end_x, m.end_y, m.dSizeX, m.dSizeY, m.degKakudo})) return;
    const double rad = m.degKakudo * std::numbers::pi / 180;
    // Unit vectors along and across the text carried through the map; their lengths are the
    // block's scale in those directions.
    const Point2 along = f.map.MapVec(std::cos(rad), std::sin(rad));
    const Point2 up = f.map.MapVec(-std::sin(rad), std::cos(rad));
    const Point2 start = f.map.Map(m.start_x, m.start_y);
    const Point2 end = f.map.Map(m.end_x, m.end_y);
    TextGeom g;
    g.pos = start;
    // The text's own run is exact; the group's factor serves a text that has none,
    // which is shown with the run its characters take.
    const double own = TextUnits(m);
    const double units = own > 0 ? own : f.units;
    g.length = own > 0 ? std::hypot(end.x - start.x, end.y - start.y)
                       : TextRun(m, units) * std::hypot(along.x, along.y);
    g.height = m.dSizeY * units * std::hypot(up.x, up.y);
    g.width = m.dSizeX * units * std::hypot(along.x, along.y);
    g.angle_deg = std::atan2(along.y, along.x) * 180 / std::numbers::pi;
    // Checked before Add, so a text that would pass text_budget adds no primitive and the walk
    // stops through truncated.
    if (text_units_ + m.str.size() > options_.text_budget) {
      out_.truncated = true;
      return;
    }
    if (!Add(PrimitiveKind::kText, m.att, f, out_.texts.size())) return;
    text_units_ += m.str.size();
    g.font = Intern(m.strFontName);
    g.text = Intern(m.str);
    out_.texts.push_back(g);
  }

  void Dimension(const TEntJwwSunpo& d, const Frame& f) {
    Line(d.Sen, f);
    Text(d.Moji, f);
    // The line and text are always drawn; the extra lines and markers only when bSxfMode is set.
    if (!d.bSxfMode) return;
    Line(d.Ho1, f);
    Line(d.Ho2, f);
    Marker(d.Te1, f);
    Marker(d.Te2, f);
  }

  void Solid(const TEntJwwSolid& s, const Frame& f) {
    if (!Finite({s.start_x, s.start_y, s.end_x, s.end_y, s.DPoint2_x, s.DPoint2_y, s.DPoint3_x,
                 s.DPoint3_y})) {
      return;
    }
    // Points are pushed before Add here, so a refused primitive must roll them back to first.
    const size_t first = out_.points.size();
    if (s.att.nPenStyle >= kPenStyleCircularSolid) {
      CircularSolid(s, f);
    } else {
      out_.points.push_back(f.map.Map(s.start_x, s.start_y));
      out_.points.push_back(f.map.Map(s.end_x, s.end_y));
      out_.points.push_back(f.map.Map(s.DPoint2_x, s.DPoint2_y));
      out_.points.push_back(f.map.Map(s.DPoint3_x, s.DPoint3_y));
    }
    Primitive* p = Add(PrimitiveKind::kPolygon, s.att, f, first);
    if (!p) {
      out_.points.resize(first);
      return;
    }
    p->count = static_cast<uint32_t>(out_.points.size() - first);
    // This colour number takes the solid's own stored colour instead of the pen table's.
    if (s.att.nPenColor == kPenColorSolidOwn)
      p->rgb = RgbFromColorRef(static_cast<int32_t>(s.Color));
  }

  // Filled circle, ellipse, sector or ring, as a polygon: centre, radius,
  // flattening, tilt, start and sweep share the corners' fields.
  void CircularSolid(const TEntJwwSolid& s, const Frame& f) {
    const double r = s.end_x, k = s.end_y, tilt = s.DPoint2_x, start = s.DPoint2_y;
    // Example: sweep π gives n 36, so 37 rim points, plus the centre for a sector, 38 in all.
    const double sweep = std::clamp(s.DPoint3_x, -2 * std::numbers::pi, 2 * std::numbers::pi);
    const bool ring = SolidIsRing(s.att.nPenStyle);
    // A full turn within 1e-9 closes on itself and needs no centre point.
    const bool whole = std::fabs(std::fabs(sweep) - 2 * std::numbers::pi) < 1e-9;
    const int n = std::max(
        8, static_cast<int>(kFullCircleSegments * std::fabs(sweep) / (2 * std::numbers::pi)));
    const double ct = std::cos(tilt), st = std::sin(tilt);
    auto ring_pass = [&](double radius, bool forward) {
      for (int i = 0; i <= n; ++i) {
        // i runs to n inclusive so both ends of the sweep are emitted; the backward pass runs the
        // same angles in reverse.
        const double t = start + sweep * (forward ? i : n - i) / n;
        const double x = radius * std::cos(t), y = radius * k * std::sin(t);
        out_.points.push_back(f.map.Map(s.start_x + x * ct - y * st, s.start_y + x * st + y * ct));
      }
    };
    ring_pass(r, true);
    if (ring) {
      ring_pass(s.DPoint3_y, false);  // the way back outlines the hole
    } else if (!whole) {
      out_.points.push_back(f.map.Map(s.start_x, s.start_y));
    }
  }

  // A text inside a block inserted many times is stored once.
  uint32_t Intern(const std::u16string& s) {
    if (s.empty()) return 0;
    // Keyed by address, not content: the same stored member reached through repeated insertions is
    // found again, while equal texts in different entities get separate entries.
    auto [it, added] = strings_.try_emplace(&s, static_cast<uint32_t>(out_.strings.size()));
    if (added) out_.strings.push_back(s);
    return it->second;
  }

  const TJwwData& doc_;
  const RenderOptions& options_;
  DisplayList& out_;
  PenTable pens_;
  std::unordered_map<uint32_t, size_t> defs_;  // block number -> first definition
  std::vector<bool> on_path_;
  // Initialised from doc_, which is declared first, so member order matters here.
  const std::array<double, 16> group_units_ = GroupUnits(doc_);
  std::unordered_map<const std::u16string*, uint32_t> strings_;
  size_t text_units_ = 0;
};

}  // namespace

DisplayList BuildDisplayList(const TJwwData& doc, const RenderOptions& options) {
  DisplayList list;
  // Slot 0 must exist before building, since Intern returns 0 for empty strings.
  list.strings.emplace_back();
  // A first guess from the top-level tables; block expansion may grow past it.
  list.primitives.reserve(doc.EntNo.size());
  list.points.reserve(doc.EntLine.size() * 2 + doc.EntSunpo.size() * 2 + doc.EntSolid.size() * 4);
  Builder(doc, options, list).Run();
  return list;
}

}  // namespace plandock::render
