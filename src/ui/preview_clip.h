// Cuts a polyline in pixels down to what lies in a rectangle, so that a long
// dashed line is not dashed along kilometres no one sees.
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <vector>

class QPainter;

namespace plandock::ui {

// A connected piece of a polyline inside the rectangle, and how far along the
// whole polyline it begins: the dash pattern's phase there.
struct ClippedRun {
  QPolygonF points;
  double start = 0;
};

// `along`, when given, holds how far along the line each point is; else the
// distance between points is measured.
std::vector<ClippedRun> ClipPolyline(const QPolygonF& line, const QRectF& rect,
                                     const std::vector<double>& along = {});

// An arc c + u·cos t + v·sin t as a polyline within a fraction of a pixel of
// it where it comes near `rect`, and by single chords elsewhere. `along`
// gets the arc's length up to each point.
QPolygonF ArcPolyline(QPointF c, QPointF u, QPointF v, double start, double sweep,
                      const QRectF& rect, std::vector<double>& along);

// Strokes `line` with the painter's pen as if whole, but only what meets
// `rect`, widened by the pen's width. Pens of a pixel or less are left to
// Qt, which cuts their lines to the picture itself and dashes only the rest.
void StrokeClipped(QPainter& painter, const QPolygonF& line, const QRectF& rect,
                   const std::vector<double>& along = {});

}  // namespace plandock::ui
