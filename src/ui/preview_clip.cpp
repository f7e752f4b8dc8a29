#include "ui/preview_clip.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace plandock::ui {
namespace {

// The part [t0, t1] of a → b inside the rectangle (Liang–Barsky); false when
// none of it is.
bool ClipSegment(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  t0 = 0;
  t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  return true;
}

}  // namespace

std::vector<ClippedRun> ClipPolyline(const QPolygonF& line, const QRectF& rect,
                                     const std::vector<double>& lengths) {
  const bool measured = lengths.size() == static_cast<size_t>(line.size());
  std::vector<ClippedRun> runs;
  double along = 0;
  bool open = false;  // the last run ends at the current segment's start
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1], b = line[i];
    const double length = measured ? lengths[i] - lengths[i - 1] : QLineF(a, b).length();
    double t0 = 0, t1 = 0;
    if (!ClipSegment(a, b, rect, t0, t1)) {
      open = false;
    } else {
      if (!open || t0 > 0) {
        runs.push_back({QPolygonF{a + (b - a) * t0}, along + length * t0});
      }
      runs.back().points << a + (b - a) * t1;
      open = t1 >= 1;
    }
    along += length;
  }
  return runs;
}

QPolygonF ArcPolyline(QPointF c, QPointF u, QPointF v, double start, double sweep,
                      const QRectF& rect, std::vector<double>& along) {
  auto at = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
  const double radius = std::max(std::hypot(u.x(), u.y()), std::hypot(v.x(), v.y()));
  // Chords this many radians long stray under a twentieth of a pixel.
  const double fine = 2 * std::sqrt(0.1 / std::max(radius, 1e-9));
  QPolygonF points{at(start)};
  along.assign(1, 0);
  auto chord = [&](double t1, double length) {
    points << at(t1);
    along.push_back(along.back() + length);
  };
  // Halves a piece until it is fine or clear of the rectangle: every point of
  // a piece lies within half its length of one of its ends.
  auto piece = [&](auto& self, double t0, double t1) -> void {
    const double span = std::abs(t1 - t0);
    const QPointF a = at(t0), b = at(t1);
    if (span <= fine) return chord(t1, QLineF(a, b).length());
    const double reach = radius * span / 2;
    const QRectF box = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach);
    if (!box.intersects(rect)) {
      double length = 0;  // by sixteen chords: good enough for the dashes' phase
      for (int k = 1; k <= 16; ++k) {
        length += QLineF(at(t0 + (t1 - t0) * (k - 1) / 16), at(t0 + (t1 - t0) * k / 16)).length();
      }
      return chord(t1, length);
    }
    self(self, t0, (t0 + t1) / 2);
    self(self, (t0 + t1) / 2, t1);
  };
  const int quarters =
      std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2))));
  for (int q = 0; q < quarters; ++q) {
    piece(piece, start + sweep * q / quarters, start + sweep * (q + 1) / quarters);
  }
  return points;
}

void StrokeClipped(QPainter& painter, const QPolygonF& line, const QRectF& rect,
                   const std::vector<double>& along) {
  QPen pen = painter.pen();
  const double width = pen.widthF();
  const QRectF keep = rect.adjusted(-width, -width, width, width);
  if (width <= 1 || keep.contains(line.boundingRect())) {
    painter.drawPolyline(line);
    return;
  }
  const bool dashed = pen.style() != Qt::SolidLine;
  // Qt counts a dash pattern and its offset in pen widths.
  const double offset = pen.dashOffset();
  for (const ClippedRun& run : ClipPolyline(line, keep, along)) {
    if (dashed) {
      pen.setDashOffset(offset + run.start / width);
      painter.setPen(pen);
    }
    painter.drawPolyline(run.points);
  }
  if (dashed) {
    pen.setDashOffset(offset);
    painter.setPen(pen);
  }
}

}  // namespace plandock::ui
