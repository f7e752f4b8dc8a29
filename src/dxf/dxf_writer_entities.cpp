// Each drawing entity as the DXF entities that draw it the same way.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "document/paper_sizes.h"
#include "dxf/aci_colors.h"
#include "dxf/dxf_writer_internal.h"

namespace plandock::dxf {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = 180 / kPi;
// A circular solid's outline, as the pictures draw it.
constexpr int kFullCircleSegments = 72;

double Normalized(double rad) {
  double r = std::fmod(rad, 2 * kPi);
  if (r < 0) r += 2 * kPi;
  return r;
}

// Where an entity's group codes start; `entity_att` decides the layer,
// `own_att` the colour and line type (a dimension's parts keep their own).
class EntityStart {
 public:
  EntityStart(WritePlan& plan, DxfEmitter& out, const EntityScope& scope)
      : plan_(plan), out_(out), scope_(scope) {}

  // An insertion's own colour does not reach its members: it has none.
  void BeginPlain(std::string_view type, const TEntJwwAttr& layer_att) {
    out_.Str(0, type);
    if (!plan_.r12) {
      out_.Handle(5, plan_.NewHandle());
      out_.Handle(330, scope_.owner);
      out_.Str(100, "AcDbEntity");
    }
    out_.Str(8, scope_.in_block ? std::string_view("0") : plan_.layer_names[LayerRow(layer_att)]);
  }

  void Begin(std::string_view type, const TEntJwwAttr& layer_att, const TEntJwwAttr& own_att,
             bool with_line_type, uint32_t own_rgb = 0) {
    BeginPlain(type, layer_att);
    if (with_line_type && own_att.nPenStyle < plan_.ltype_names.size() &&
        !plan_.ltype_names[own_att.nPenStyle].empty()) {
      out_.Str(6, plan_.ltype_names[own_att.nPenStyle]);
    }
    WritePlan::Pen pen = plan_.pens[std::min<size_t>(own_att.nPenColor, plan_.pens.size() - 1)];
    if (own_att.nPenColor == kPenColorSolidOwn) {
      if (plan_.own_color.rgb != own_rgb) plan_.own_color = {own_rgb, NearestAci(own_rgb)};
      pen = plan_.own_color;
    }
    out_.Int(62, pen.aci);
    if (plan_.version >= static_cast<int>(DxfVersion::kR2004)) out_.Int(420, pen.rgb);
    // Dash patterns are paper lengths: the layer group's scale makes them real.
    if (with_line_type && !plan_.r12) {
      out_.Real(48, GroupScale(plan_.doc, LayerIndex(layer_att.nGLayer)));
    }
  }

  // The subclass markers R12 does not have.
  void Subclass(std::string_view name) {
    if (!plan_.r12) out_.Str(100, name);
  }

 private:
  WritePlan& plan_;
  DxfEmitter& out_;
  const EntityScope& scope_;
};

class Writer {
 public:
  Writer(WritePlan& plan, DxfEmitter& out, const EntityScope& scope, DxfWriteCounts& counts)
      : plan_(plan), out_(out), start_(plan, out, scope), counts_(counts) {}

  void Line(const TEntJwwLine& l, const TEntJwwAttr& layer_att) {
    start_.Begin("LINE", layer_att, l.att, true);
    start_.Subclass("AcDbLine");
    out_.Point(10, l.start_x, l.start_y);
    out_.Point(11, l.end_x, l.end_y);
    ++counts_.line;
  }

  void Write(const TEntJwwLine& l) { Line(l, l.att); }
  void Write(const TEntJwwTen& t) { Point(t, t.att); }
  void Write(const TEntJwwMoji& m) { Text(m, m.att); }

  void Write(const TEntJwwEnko& a) {
    double r = a.dHankei, k = a.dHenpeiRitsu, start = a.radKaishiKaku;
    double sweep = a.bZenEnFlg ? 2 * kPi : a.radEnkoKaku;
    if (r < 0) {  // the opposite point of the same curve
      r = -r;
      start += kPi;
    }
    if (k < 0) {  // mirrored across the major axis
      k = -k;
      start = -start;
      sweep = -sweep;
    }
    if (sweep < 0) {  // DXF arcs run counter-clockwise
      start += sweep;
      sweep = -sweep;
    }
    const bool full = a.bZenEnFlg || sweep >= 2 * kPi - 1e-12;
    if (std::fabs(k - 1) < 1e-12) {
      start_.Begin(full ? "CIRCLE" : "ARC", a.att, a.att, true);
      start_.Subclass("AcDbCircle");
      out_.Point(10, a.start_x, a.start_y);
      out_.Real(40, r);
      if (full) {
        ++counts_.circle;
        return;
      }
      start_.Subclass("AcDbArc");
      const double from = Normalized(start + a.radKatamukiKaku);
      out_.Real(50, from * kDegree);
      out_.Real(51, Normalized(from + sweep) * kDegree);
      ++counts_.arc;
      return;
    }
    if (plan_.r12) {
      Outline(a, r, k, start, full ? 2 * kPi : sweep, full);
      return;
    }
    Ellipse(a, r, k, start, full ? 2 * kPi : sweep);
  }

  void Point(const TEntJwwTen& t, const TEntJwwAttr& layer_att) {
    start_.Begin("POINT", layer_att, t.att, false);
    start_.Subclass("AcDbPoint");
    out_.Point(10, t.start_x, t.start_y);
    ++counts_.point;
  }

  void Text(const TEntJwwMoji& m, const TEntJwwAttr& layer_att) {
    if (!WrittenText(m)) return;
    const double units = TextUnits(m, layer_att);
    // A text stored without a run is shown with the run its characters take.
    const double run = TextRun(m, units);
    const bool stored = m.end_x != m.start_x || m.end_y != m.start_y;
    const double end_x = stored ? m.end_x : m.start_x + run * std::cos(m.degKakudo / kDegree);
    const double end_y = stored ? m.end_y : m.start_y + run * std::sin(m.degKakudo / kDegree);
    const double height = std::fabs(m.dSizeY) * units;
    start_.Begin("TEXT", layer_att, m.att, false);
    start_.Subclass("AcDbText");
    out_.Point(10, m.start_x, m.start_y);
    out_.Real(40, height > 0 ? height : 1e-6);
    out_.Str(1, plan_.Encode(m.str));
    if (m.degKakudo != 0) out_.Real(50, m.degKakudo);
    if (m.dSizeY != 0 && m.dSizeX != 0) out_.Real(41, std::fabs(m.dSizeX / m.dSizeY));
    out_.Str(7, "Standard");
    // "Fit" keeps the text between its start and end, exactly where it was;
    // readers without alignments still find its start at 10.
    if (run > 0 && std::isfinite(run)) {
      out_.Int(72, 5);
      out_.Point(11, end_x, end_y);
    }
    start_.Subclass("AcDbText");
    ++counts_.text;
  }

  // A dimension as its parts.
  void Write(const TEntJwwSunpo& d) {
    Line(d.Sen, d.att);
    Text(d.Moji, d.att);
    if (!d.bSxfMode) return;
    Line(d.Ho1, d.att);
    Line(d.Ho2, d.att);
    Point(d.Te1, d.att);
    Point(d.Te2, d.att);
  }

  void Write(const TEntJwwSolid& s) {
    if (s.att.nPenStyle >= kPenStyleCircularSolid) {
      CircularSolid(s);
      return;
    }
    start_.Begin("SOLID", s.att, s.att, false, RgbFromColorRef(static_cast<int32_t>(s.Color)));
    start_.Subclass("AcDbTrace");
    // DXF takes the corners crosswise: 1, 2, 4, 3 of the outline.
    out_.Point(10, s.start_x, s.start_y);
    out_.Point(11, s.end_x, s.end_y);
    out_.Point(12, s.DPoint3_x, s.DPoint3_y);
    out_.Point(13, s.DPoint2_x, s.DPoint2_y);
    ++counts_.solid;
  }

  // An insertion of a definition not written, or `cut` to keep a definition
  // from nesting in itself, is left out.
  void Write(const TEntJwwBlock& b, bool cut) {
    const auto def = plan_.def_by_number.find(b.nNumber);
    if (def == plan_.def_by_number.end() || cut || plan_.block_names[def->second].empty()) {
      ++counts_.dropped_inserts;
      return;
    }
    start_.BeginPlain("INSERT", b.att);
    start_.Subclass("AcDbBlockReference");
    out_.Str(2, plan_.block_names[def->second]);
    out_.Point(10, b.DPKijunTen_x, b.DPKijunTen_y);
    if (b.dBairitsuX != 1) out_.Real(41, b.dBairitsuX);
    if (b.dBairitsuY != 1) out_.Real(42, b.dBairitsuY);
    if (b.radKaitenKaku != 0) out_.Real(50, b.radKaitenKaku * kDegree);
    ++counts_.insert;
  }

 private:
  // Texts with nothing to show, and the markers of embedded images, have no
  // DXF counterpart.
  static bool WrittenText(const TEntJwwMoji& m) {
    return !m.str.empty() && !m.str.starts_with(u"^@BM");
  }

  // Drawing units per paper millimetre: the text's own run from start to
  // end when it has one, else what the layer group's texts show.
  double TextUnits(const TEntJwwMoji& m, const TEntJwwAttr& layer_att) const {
    const double own = plandock::TextUnits(m);
    return own > 0 ? own : plan_.group_units[static_cast<size_t>(LayerIndex(layer_att.nGLayer))];
  }

  // c + u cos t + v sin t with |v| = k |u|, as the ellipse DXF knows: the
  // longer axis is the major one.
  void Ellipse(const TEntJwwEnko& a, double r, double k, double start, double sweep) {
    const double ct = std::cos(a.radKatamukiKaku), st = std::sin(a.radKatamukiKaku);
    double mx = r * ct, my = r * st, ratio = k;
    if (k > 1) {
      mx = -r * k * st;
      my = r * k * ct;
      ratio = 1 / k;
      start -= kPi / 2;
    }
    start_.Begin("ELLIPSE", a.att, a.att, true);
    start_.Subclass("AcDbEllipse");
    out_.Point(10, a.start_x, a.start_y);
    out_.Point(11, mx, my);
    Extrusion();
    out_.Real(40, std::max(ratio, 1e-6));
    const double from = sweep >= 2 * kPi ? 0 : Normalized(start);
    out_.Real(41, from);
    out_.Real(42, sweep >= 2 * kPi ? 2 * kPi : Normalized(from + sweep));
    ++counts_.ellipse;
  }

  void Extrusion() {
    out_.Real(210, 0);
    out_.Real(220, 0);
    out_.Real(230, 1);
  }

  // A filled circle, ellipse, sector or ring as a solid-filled HATCH whose
  // outline has the corners the pictures draw.
  // R12 has no ellipse: its outline as a polyline of the corners the pictures draw.
  void Outline(const TEntJwwEnko& a, double r, double k, double start, double sweep, bool closed) {
    const int n = Segments(sweep);
    start_.Begin("POLYLINE", a.att, a.att, true);
    out_.Int(66, 1);
    out_.Point(10, 0, 0);
    out_.Int(70, closed ? 1 : 0);
    const double ct = std::cos(a.radKatamukiKaku), st = std::sin(a.radKatamukiKaku);
    for (int i = 0; i < (closed ? n : n + 1); ++i) {
      const double t = start + sweep * i / n;
      const double x = r * std::cos(t), y = r * k * std::sin(t);
      start_.Begin("VERTEX", a.att, a.att, false);
      out_.Point(10, a.start_x + x * ct - y * st, a.start_y + x * st + y * ct);
    }
    start_.Begin("SEQEND", a.att, a.att, false);
    ++counts_.polyline;
  }

  static int Segments(double sweep) {
    return std::max(8, static_cast<int>(kFullCircleSegments * std::fabs(sweep) / (2 * kPi)));
  }

  // R12 has no hatch: a filled circle, sector or ring as solids between
  // consecutive corners of its outline (and the centre, or the hole's corners).
  void SolidFan(const TEntJwwSolid& s, double r, double k, double tilt, double start, double sweep,
                bool ring) {
    const int n = Segments(sweep);
    const double ct = std::cos(tilt), st = std::sin(tilt);
    auto at = [&](double radius, int i) {
      const double t = start + sweep * i / n;
      const double x = radius * std::cos(t), y = radius * k * std::sin(t);
      return std::pair{s.start_x + x * ct - y * st, s.start_y + x * st + y * ct};
    };
    for (int i = 0; i < n; ++i) {
      const auto [ax, ay] = at(r, i);
      const auto [bx, by] = at(r, i + 1);
      const auto [cx, cy] = ring ? at(s.DPoint3_y, i + 1) : std::pair{s.start_x, s.start_y};
      const auto [dx, dy] = ring ? at(s.DPoint3_y, i) : std::pair{s.start_x, s.start_y};
      start_.Begin("SOLID", s.att, s.att, false, RgbFromColorRef(static_cast<int32_t>(s.Color)));
      out_.Point(10, ax, ay);
      out_.Point(11, bx, by);
      out_.Point(12, dx, dy);
      out_.Point(13, cx, cy);
      ++counts_.solid;
    }
  }

  void CircularSolid(const TEntJwwSolid& s) {
    const double r = s.end_x, k = s.end_y, tilt = s.DPoint2_x, start = s.DPoint2_y;
    const double sweep = std::clamp(s.DPoint3_x, -2 * kPi, 2 * kPi);
    const bool ring = SolidIsRing(s.att.nPenStyle);
    const bool whole = std::fabs(std::fabs(sweep) - 2 * kPi) < 1e-9;
    if (plan_.r12) {
      SolidFan(s, r, k, tilt, start, sweep, ring);
      return;
    }
    const int n = Segments(sweep);
    const double ct = std::cos(tilt), st = std::sin(tilt);
    start_.Begin("HATCH", s.att, s.att, false, RgbFromColorRef(static_cast<int32_t>(s.Color)));
    start_.Subclass("AcDbHatch");
    out_.Point(10, 0, 0);
    Extrusion();
    out_.Str(2, "SOLID");
    out_.Int(70, 1);
    out_.Int(71, 0);
    out_.Int(91, ring ? 2 : 1);
    auto path = [&](double radius, bool outer, bool with_centre) {
      const int corners = (whole ? n : n + 1) + (with_centre ? 1 : 0);
      out_.Int(92, outer ? 3 : 2);  // a polyline path; the outer one is external
      out_.Int(72, 0);
      out_.Int(73, 1);
      out_.Int(93, corners);
      for (int i = 0; i < (whole ? n : n + 1); ++i) {
        const double t = start + sweep * i / n;
        const double x = radius * std::cos(t), y = radius * k * std::sin(t);
        out_.Real(10, s.start_x + x * ct - y * st);
        out_.Real(20, s.start_y + x * st + y * ct);
      }
      if (with_centre) {
        out_.Real(10, s.start_x);
        out_.Real(20, s.start_y);
      }
      out_.Int(97, 0);
    };
    path(r, true, !whole && !ring);
    if (ring) path(s.DPoint3_y, false, false);
    out_.Int(75, 0);
    out_.Int(76, 1);
    out_.Int(98, 0);
    ++counts_.hatch;
  }

  WritePlan& plan_;
  DxfEmitter& out_;
  EntityStart start_;
  DxfWriteCounts& counts_;
};

}  // namespace

double GroupScale(const TJwwData& doc, int g) {
  if (g < 0 || static_cast<size_t>(g) >= doc.EntLgrp.size()) return 1;
  const double s = doc.EntLgrp[static_cast<size_t>(g)].adScale;
  return std::isfinite(s) && s > 0 ? s : 1;
}

void WriteEntity(WritePlan& plan, DxfEmitter& out, const EntityScope& scope, const EntityArrays& a,
                 const TEntJwwNo& e, DxfWriteCounts& counts) {
  Writer w(plan, out, scope, counts);
  VisitEntry(a, e, [&](const auto& entity) {
    if constexpr (std::is_same_v<std::decay_t<decltype(entity)>, TEntJwwBlock>) {
      w.Write(entity, scope.cut && (*scope.cut)[static_cast<size_t>(e.EntNo)]);
    } else {
      w.Write(entity);
    }
  });
}

}  // namespace plandock::dxf
