// Dashed lines cut to the picture before stroking draw the same pixels as
// the whole lines: the dash pattern keeps its phase where a line is cut.
#include "ui/preview_clip.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace plandock::ui::test {
namespace {

// Side of the square picture in pixels, and the clip rectangle used for StrokeClipped.
constexpr int kSize = 200;

// Renders `line` on white with antialiasing, either whole with drawPolyline or cut to the picture
// by StrokeClipped, so the two images differ only by the cut.
QImage Paint(const QPolygonF& line, const QPen& pen, bool clipped) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen);
  if (clipped) {
    StrokeClipped(painter, line, QRectF(0, 0, kSize, kSize));
  } else {
    painter.drawPolyline(line);
  }
  return image;
}

// Pixels whose grey differs by more than a smoothing step, and inked pixels.
std::pair<int, int> Compare(const QImage& a, const QImage& b) {
  int differ = 0, ink = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
      // A grey difference above 24 is counted as a real difference rather than smoothing noise.
      if (std::abs(ga - gb) > 24) ++differ;
      // Ink is counted in the first image only, the whole-line rendering.
      if (ga < 200) ++ink;
    }
  }
  return {differ, ink};
}

}  // namespace

class PreviewClipTest : public QObject {
  Q_OBJECT

 private slots:
  // Every line reaches far outside the picture, so clipping moves where the dashes start. "leaves
  // and comes back" exits below and re-enters, and "solid" has no dash pattern.
  void ACutDashedLineDrawsAsTheWholeLine_data() {
    QTest::addColumn<QPolygonF>("line");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<qreal>>("dashes");
    const QPolygonF across{{-3000.5, 37.25}, {5000, 151.75}};
    const QPolygonF bent{{-900, -700}, {80.5, 90}, {130, 60.25}, {4000, 3100}};
    const QPolygonF outside_and_back{{-50, 20}, {100, 20}, {100, 900}, {150, 900}, {150, -40}};
    QTest::newRow("across, thin") << across << 0.5 << QList<qreal>{9, 3};
    QTest::newRow("across, one pixel") << across << 1.0 << QList<qreal>{6, 2, 1, 2};
    QTest::newRow("across, wide") << across << 2.5 << QList<qreal>{3.3, 1.7};
    QTest::newRow("bent, thin") << bent << 0.5 << QList<qreal>{7, 5};
    QTest::newRow("bent, wide") << bent << 3.0 << QList<qreal>{2, 1, 0.5, 1};
    QTest::newRow("leaves and comes back") << outside_and_back << 1.5 << QList<qreal>{4, 3};
    QTest::newRow("solid") << bent << 2.0 << QList<qreal>{};
  }

  void ACutDashedLineDrawsAsTheWholeLine() {
    QFETCH(QPolygonF, line);
    QFETCH(double, width);
    QFETCH(QList<qreal>, dashes);
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    // The same pen draws the line whole and clipped; the results must match pixel for pixel within
    // the tolerance.
    const auto [differ, ink] = Compare(Paint(line, pen, false), Paint(line, pen, true));
    QVERIFY2(ink > 100, "the line does not cross the picture");
    // At most one differing pixel per hundred inked pixels is allowed: for example, 1500 inked
    // pixels allow 15.
    QVERIFY2(differ <= ink / 100,
             qPrintable(QString("%1 of %2 pixels differ").arg(differ).arg(ink)));
  }

  // An arc is followed closely near the picture and by long chords away from
  // it, and each point knows the arc's true length up to it: the phase a cut
  // arc's dashes start from.
  void AnArcIsFineNearThePictureAndMeasuredWhole_data() {
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("sweep");
    QTest::newRow("wide circle") << QPointF(-710, 370) << 900.0 << 360.0;
    QTest::newRow("half turn back") << QPointF(100, -300) << 420.0 << -180.0;
    QTest::newRow("far larger than the picture") << QPointF(-2e4, 100) << 2e4 + 100 << 90.0;
  }

  // ArcPolyline returns the points and, in `along`, the arc length up to each point. The axes
  // (radius, 0) and (0, -radius) give a circle, so chords can be checked against it.
  void AnArcIsFineNearThePictureAndMeasuredWhole() {
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, sweep);
    const double rad = std::numbers::pi / 180, start = -40 * rad;
    const QRectF picture(0, 0, kSize, kSize);
    std::vector<double> along;
    const QPolygonF line =
        ArcPolyline(centre, {radius, 0}, {0, -radius}, start, sweep * rad, picture, along);
    QCOMPARE(along.size(), static_cast<size_t>(line.size()));
    // The last entry must equal the whole arc, radius × |sweep| in radians, within 0.1%: for the
    // wide circle, 900 × 2π ≈ 5655.
    QVERIFY(std::abs(along.back() - radius * std::abs(sweep) * rad) < 1e-3 * along.back());
    // Long chords away from the picture keep the point count bounded, even for the 20000-unit
    // circle.
    QVERIFY2(line.size() < 2000, qPrintable(QString::number(line.size())));
    int inside = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
      const QPointF middle = (line[i - 1] + line[i]) / 2;
      // Only chords whose midpoint lies in the picture must follow the arc closely.
      if (!picture.contains(middle)) continue;
      ++inside;
      // A chord midpoint within 0.1 of the circle bounds how far the polyline strays from the arc.
      QVERIFY(std::abs(QLineF(centre, middle).length() - radius) < 0.1);
      // The arc over a chord of length c is 2r·asin(c / 2r); each step in `along` must match it.
      const double arc = radius * 2 * std::asin(QLineF(line[i - 1], line[i]).length() / 2 / radius);
      QVERIFY(std::abs(along[i] - along[i - 1] - arc) < 1e-3);
    }
    // At least two chords must fall inside, or the checks above would prove nothing.
    QVERIFY(inside >= 2);
  }
};

}  // namespace plandock::ui::test

QTEST_MAIN(plandock::ui::test::PreviewClipTest)
#include "preview_clip_test.moc"
