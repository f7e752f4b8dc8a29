#include "ui/preview_paint.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/qt_text.h"

namespace plandock::ui {
namespace {

const char* const kFontFamilies[] = {"Noto Sans CJK JP", "Noto Sans JP", "Yu Gothic", "Meiryo",
                                     "Hiragino Sans",    "IPAGothic",    "MS Gothic"};

QColor Color(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }
QPointF P(render::Point2 p) { return {p.x, p.y}; }

// Texts under this many pixels high are left out: unreadable, and the bulk
// of the cost of a dense view.
constexpr double kMinTextPx = 3;
// The texts' font is at this pixel size; the painter scales each text to its own.
constexpr int kMeasurePx = 64;
// Above this many pixels high a text is drawn glyph by glyph.
constexpr double kOutlineTextPx = 64;
// Wide pens, round caps, smoothing and the smallest markers reach this many
// pixels past a primitive's box.
constexpr double kReachPx = 4;

class Painter {
 public:
  Painter(QPainter& painter, const render::DisplayList& list, const render::ViewTransform& view,
          TextCache& texts)
      : p_(painter), list_(list), view_(view), texts_(texts) {}

  void Draw(const render::Primitive& prim) {
    switch (prim.kind) {
      case render::PrimitiveKind::kPolyline:
        if (prim.count >= 2) Lines(prim);
        break;
      case render::PrimitiveKind::kPolygon:
        if (prim.count >= 3) Polygon(prim);
        break;
      case render::PrimitiveKind::kArc:
        Arc(prim);
        break;
      case render::PrimitiveKind::kText:
        Text(list_.texts[prim.data], prim.rgb);
        break;
      case render::PrimitiveKind::kMarker:
        Marker(list_.markers[prim.data], prim.rgb);
        break;
    }
  }

 private:
  void Stroke(const render::Primitive& prim) {
    const double width = render::StrokePx(prim.width);
    QPen pen(Color(prim.rgb), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const std::vector<float>& dashes = list_.line_types[prim.line_type].dashes;
    if (!dashes.empty()) {
      QList<qreal> pattern;  // in pen widths
      for (float d : dashes) pattern << std::max(d * render::kPxPerDot / width, 0.01);
      if (pattern.size() % 2 != 0) pattern << pattern;
      pen.setDashPattern(pattern);
    }
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
  }

  QPolygonF Points(const render::Primitive& prim) const {
    QPolygonF points;
    points.reserve(static_cast<int>(prim.count));
    for (uint32_t i = 0; i < prim.count; ++i) points << P(view_.Px(list_.points[prim.data + i]));
    return points;
  }

  void Lines(const render::Primitive& prim) {
    Stroke(prim);
    p_.drawPolyline(Points(prim));
  }

  void Polygon(const render::Primitive& prim) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(Color(prim.rgb));
    p_.drawPolygon(Points(prim));
  }

  // The unit circle's arc mapped by c + u·cos t + v·sin t, then into pixels.
  void Arc(const render::Primitive& prim) {
    const render::ArcGeom& a = list_.arcs[prim.data];
    const render::Point2 c = view_.Px(a.c), u = view_.PxVec(a.u), v = view_.PxVec(a.v);
    // Qt's angles run clockwise on the unit circle's y-down picture: negate them.
    const QRectF unit(-1, -1, 2, 2);
    const double start = -a.start * 180 / std::numbers::pi,
                 sweep = -a.sweep * 180 / std::numbers::pi;
    QPainterPath path;
    path.arcMoveTo(unit, start);
    path.arcTo(unit, start, std::clamp(sweep, -360.0, 360.0));
    Stroke(prim);
    p_.drawPath(QTransform(u.x, u.y, v.x, v.y, c.x, c.y).map(path));
  }

  // One font at one size, scaled by the painter: a font size of each text's
  // own would look fonts up again for every size a view holds.
  void Text(const render::TextGeom& t, uint32_t rgb) {
    const double size = t.height * view_.scale;
    if (!(size >= kMinTextPx) || size > 1e5) return;  // unreadable, or far beyond the window
    const double k = size / kMeasurePx;
    const double natural = texts_.Advance(list_, t.text) * k;
    const render::Point2 at = view_.Px(t.pos);
    p_.save();
    p_.translate(at.x, at.y);
    p_.rotate(-t.angle_deg);
    // The run length the drawing stores: a text in another font still fits its line.
    const bool fit = t.length * view_.scale >= 1 && natural > 0;
    p_.scale(fit ? k * t.length * view_.scale / natural : k, k);
    if (size > kOutlineTextPx) {
      Outlines(t.text, rgb);
    } else {
      p_.setFont(texts_.font);
      p_.setPen(Color(rgb));
      p_.drawText(QPointF(0, 0), Q(list_.strings[t.text]));
    }
    p_.restore();
  }

  // Glyphs this large are filled as outlines in any case; filling only those
  // in the picture spares the many of a text that reaches far past it.
  void Outlines(uint32_t text, uint32_t rgb) {
    const QRectF picture(0, 0, p_.device()->width(), p_.device()->height());
    const QRectF seen = p_.deviceTransform().inverted().mapRect(picture);
    p_.setPen(Qt::NoPen);
    p_.setBrush(Color(rgb));
    for (const TextCache::Glyph& g : texts_.Glyphs(list_, text)) {
      if (g.box.intersects(seen)) p_.drawPath(g.outline);
    }
  }

  void Marker(const render::MarkerGeom& m, uint32_t rgb) {
    const double r = std::max(m.radius * view_.scale, 0.8);
    p_.setPen(Qt::NoPen);
    p_.setBrush(Color(rgb));
    p_.drawEllipse(P(view_.Px(m.pos)), r, r);
  }

  QPainter& p_;
  const render::DisplayList& list_;
  const render::ViewTransform& view_;
  TextCache& texts_;
};

// A primitive narrower and lower than a pixel is a speck: left out. Markers
// are drawn at a visible size whatever theirs.
bool Speck(const render::Primitive& prim, const render::GridIndex::Rect& r, double scale) {
  return prim.kind != render::PrimitiveKind::kMarker && (r.x1 - r.x0) * scale < 1 &&
         (r.y1 - r.y0) * scale < 1;
}

}  // namespace

TextCache::TextCache() {
  QStringList families;
  for (const char* f : kFontFamilies) families << QString::fromLatin1(f);
  font.setFamilies(families);
  font.setPixelSize(kMeasurePx);
}

double TextCache::Advance(const render::DisplayList& list, uint32_t text) {
  if (advances_.size() != list.strings.size()) advances_.assign(list.strings.size(), -1);
  if (advances_[text] < 0) {
    advances_[text] =
        static_cast<float>(QFontMetricsF(font).horizontalAdvance(Q(list.strings[text])));
  }
  return advances_[text];
}

const std::vector<TextCache::Glyph>& TextCache::Glyphs(const render::DisplayList& list,
                                                       uint32_t text) {
  auto [at, added] = glyphs_.try_emplace(text);
  if (!added) return at->second;
  QTextLayout layout(Q(list.strings[text]), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return at->second;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      // From the line's top to its base line, where drawText puts the point.
      QPainterPath outline = raw.pathForGlyph(glyphs[i]);
      outline.translate(positions[i] - QPointF(0, line.ascent()));
      at->second.push_back({outline, outline.controlPointRect()});
    }
  }
  return at->second;
}

std::shared_ptr<const PreviewDrawing> MakePreviewDrawing(
    std::shared_ptr<const render::DisplayList> list, const render::GridIndex::StopFn& stop) {
  auto drawing = std::make_shared<PreviewDrawing>();
  drawing->index = render::GridIndex(*list, stop);
  drawing->list = std::move(list);
  return drawing;
}

void PaintDrawing(QPainter& painter, const PreviewDrawing& drawing,
                  const render::ViewTransform& view, QSizeF size, TextCache& texts, bool walk_all) {
  painter.setRenderHint(QPainter::Antialiasing);
  const render::DisplayList& list = *drawing.list;
  Painter draw(painter, list, view, texts);
  auto paint = [&](uint32_t i) {
    const render::Primitive& prim = list.primitives[i];
    if (!Speck(prim, drawing.index.RectOf(i), view.scale)) draw.Draw(prim);
  };
  if (walk_all) {
    for (uint32_t i = 0; i < list.primitives.size(); ++i) paint(i);
    return;
  }
  const render::Point2 low = view.FromPx({-kReachPx, size.height() + kReachPx}),
                       high = view.FromPx({size.width() + kReachPx, -kReachPx});
  for (uint32_t i : drawing.index.Query({low.x, low.y, high.x, high.y, false})) paint(i);
}

}  // namespace plandock::ui
