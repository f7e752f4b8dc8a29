// The preview window: which drawing it shows, what it paints where, wheel
// zoom, dragging, the kept picture against a whole repaint, files it cannot
// show, and readings overtaken by later ones.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QWheelEvent>
#include <cmath>
#include <cstdint>

#include "render/display_list.h"
#include "ui/preview_canvas.h"
#include "ui/preview_window.h"
#include "window_fixture.h"

namespace plandock::ui::test {
namespace {

namespace t = plandock::test;

// A filled 20 × 20 square with its lower left corner at (x, 0), and a thin
// line that makes the extents 100 × 50. Returns the square's colour.
uint32_t WriteSquare(const WindowFixture& f, const QString& name, double x) {
  TJwwData doc;
  t::InitDrawing(doc, 700);
  // The solid's corners run from (x, 0) round to (x, 20), so with x = 70 the square spans 70..90
  // by 0..20: drawing point (80, 10) lies inside it and (20, 10) does not.
  t::Add(doc, t::Solid(x, 0, x + 20, 0, x + 20, 20, x, 20, t::Attr(0, 0, 2)));
  // The line from (0, 0) to (100, 50) holds the extents at 100 × 50 for any x from 0 to 80, so
  // squares written at different x share the same extents.
  t::Add(doc, t::Line(0, 0, 100, 50, t::Attr(0, 0, 1)));
  t::Add(doc, t::Text(u"【基準点】", 0, 0, 5, 0, t::Attr(0, 0, 9)));
  // A failed write only warns, because the helper returns a colour; the caller's later checks on
  // the preview then fail.
  if (!FileOut(doc, U(f.Path(name)), 700)) qWarning("could not write %s", qPrintable(name));
  // The colour is read back from a display list built from the same document, so callers compare
  // with whatever colour the renderer gives the solid; 0 comes back if no polygon was built.
  for (const render::Primitive& p : render::BuildDisplayList(doc).primitives) {
    if (p.kind == render::PrimitiveKind::kPolygon) return p.rgb;
  }
  return 0;
}

QRgb PixelAt(PreviewCanvas* canvas, render::Point2 drawing_point) {
  // Px maps a drawing point to canvas pixels, and flooring picks the pixel whose square holds that
  // point; the canvas is grabbed anew on each call, so the current view is sampled.
  const render::Point2 px = canvas->View().Px(drawing_point);
  return canvas->grab().toImage().pixel(static_cast<int>(std::floor(px.x)),
                                        static_cast<int>(std::floor(px.y)));
}

// Lines, arcs, texts, solids and points of many sizes, colours and pens over
// 1000 × 600, some reaching far out: every edge of a view cuts something.
void Busy(TJwwData& doc, int count) {
  t::InitDrawing(doc, 700);
  // A fixed seed makes every run build the same drawing.
  uint32_t state = 7;
  auto next = [&state](double range) {
    // A linear congruential step on a 32-bit unsigned value; overflow wraps modulo 2^32 by the
    // language's rules.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give a fraction in [0, 1), scaled to [0, range): next(1000) yields
    // values from 0 up to just under 1000.
    return range * (state >> 8) / double{1 << 24};
  };
  for (int i = 0; i < count; ++i) {
    // One element in 40 gets a length of up to 800, reaching far out of the 1000 × 600 area; the
    // rest stay under 60.
    const double x = next(1000), y = next(600), len = i % 40 == 0 ? next(800) : next(60);
    // The last two attribute fields cycle with periods 8 and 4, so neighbouring elements differ.
    const TEntJwwAttr att = t::Attr(0, 0, 1 + i % 8, 1 + i % 4);
    // Cases 4 and 5 both reach the default, so lines make up a third of the elements.
    switch (i % 6) {
      case 0:
        t::Add(doc, t::Text(i % 2 ? u"洋室" : u"W=1800", x, y, x + len, y, att, 2 + next(4)));
        break;
      case 1:
        // Adding 1 keeps the radius above zero even for the shortest length.
        t::Add(doc, t::Arc(x, y, len / 2 + 1, att));
        break;
      case 2:
        t::Add(doc, t::Solid(x, y, x + 8, y, x + 8, y + 5, x, y + 5, att));
        break;
      case 3:
        t::Add(doc, t::Point(x, y, att));
        break;
      default:
        t::Add(doc, t::Line(x, y, x + len, y + (i % 3 ? 0 : len / 3), att));
    }
  }
}

QImage Grab(PreviewCanvas& canvas) {
  // RGB32 drops alpha, so comparisons with WholeRepaint's image, converted the same way, see
  // colour alone.
  return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The canvas's view painted from scratch, every primitive tried.
QImage WholeRepaint(const PreviewCanvas& canvas) {
  QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  // Starting from the display list's background colour lets pixels that no primitive covers match
  // the kept picture.
  image.fill(QColor::fromRgb(static_cast<QRgb>(canvas.Drawing()->list->background)));
  QPainter painter(&image);
  // A fresh TextCache, so nothing the canvas has cached takes part in this painting.
  TextCache texts;
  PaintDrawing(painter, *canvas.Drawing(), canvas.View(), canvas.size(), texts, true);
  // The painter has to end before the image is converted, so all its painting is in the image.
  painter.end();
  return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ, and the first of them.
QString Differences(const QImage& a, const QImage& b, QPoint shift = {}) {
  int count = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // shift moves where b is sampled: a's pixel (x, y) is compared with b's (x + dx, y + dy);
      // with shift (-170, -45), a's (200, 100) meets b's (30, 55).
      const QPoint q(x + shift.x(), y + shift.y());
      // Pixels whose shifted place falls outside b are skipped, so strips uncovered by a drag
      // count as no difference.
      if (!b.rect().contains(q) || a.pixel(x, y) == b.pixel(q)) continue;
      // The post-increment makes this true only for the first differing pixel.
      if (count++ == 0) first = {x, y};
    }
  }
  // An empty string means the images agree, which callers test with isEmpty.
  return count == 0 ? QString()
                    : QString("%1 pixels, first at %2,%3").arg(count).arg(first.x()).arg(first.y());
}

void Wheel(PreviewCanvas& canvas, QPointF at, int notches) {
  // 120 units of angle delta make one wheel notch, so notches gives that many steps, downward when
  // negative.
  QWheelEvent wheel(at, canvas.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers at once, so the view has already changed when Wheel returns.
  QApplication::sendEvent(&canvas, &wheel);
}

PreviewWindow* OpenRowPreview(WindowFixture& f) {
  f.Click("Button19");
  PreviewWindow* preview = f.window->preview();
  // Failed waits only warn: QVERIFY returns void and cannot be used in a function that returns a
  // pointer.
  if (!QTest::qWaitForWindowExposed(preview)) qWarning("the preview did not show");
  // Loading is polled for up to 20 seconds while events run, so a finished reading is delivered.
  if (!QTest::qWaitFor([preview] { return !preview->Loading(); }, 20000)) {
    qWarning("the preview is still reading");
  }
  return preview;
}

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheRowTheBaseAndTheLastResultFitted() {
    WindowFixture f;
    // The row's square sits at x = 70 and the base's at x = 10, so (80, 10) falls only in the
    // row's square and (20, 10) only in the base's.
    const uint32_t row_rgb = WriteSquare(f, "over.jww", 70);
    WriteSquare(f, "base.jww", 10);
    f.window->AddMergeEntry(f.Path("over.jww"));
    f.Edit("Edit1")->setText(f.Path("base.jww"));
    f.Edit("Edit2")->setText(f.Path("out.jww"));

    PreviewWindow* preview = OpenRowPreview(f);
    PreviewCanvas* canvas = preview->canvas();
    QVERIFY2(canvas->HasDrawing(), qPrintable(canvas->Message()));
    QCOMPARE(preview->ShownPath(), f.Path("over.jww"));
    // The whole drawing fits inside the canvas.
    const render::Point2 low = canvas->View().Px({0, 0}), high = canvas->View().Px({100, 50});
    // Pixel y grows downward, so the origin's pixel has the larger y; the whole 100 × 50 box must
    // lie on the canvas.
    QVERIFY(low.x >= 0 && high.x <= canvas->width() && high.y >= 0 && low.y <= canvas->height());
    // At least one side of the box must span over 80% of the canvas, so the fit is not merely
    // inside but close.
    QVERIFY(high.x - low.x > canvas->width() * 0.8 || low.y - high.y > canvas->height() * 0.8);
    QCOMPARE(PixelAt(canvas, {80, 10}) & 0xFFFFFF, row_rgb);
    QVERIFY((PixelAt(canvas, {20, 10}) & 0xFFFFFF) != row_rgb);
    // Read and closed: the file can go while it is shown.
    QVERIFY(QFile::rename(f.Path("over.jww"), f.Path("moved.jww")));
    QVERIFY(QFile::rename(f.Path("moved.jww"), f.Path("over.jww")));

    f.Widget<QRadioButton>("PreviewSource2")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Loading(), 20000);
    QCOMPARE(preview->ShownPath(), f.Path("base.jww"));
    QCOMPARE(PixelAt(canvas, {20, 10}) & 0xFFFFFF, row_rgb);

    f.Widget<QRadioButton>("PreviewSource3")->click();
    QCOMPARE(canvas->Message(), QStringLiteral("まだ合体していません"));
    f.window->RunMerge();
    QCOMPARE(f.window->StatusText(), QStringLiteral("完了"));
    // The result choice stays selected, so the merge's output is read without another click.
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Loading() && canvas->HasDrawing(), 20000);
    QCOMPARE(preview->ShownPath(), f.Path("out.jww"));
    // The base's square and the merged one, both.
    QCOMPARE(PixelAt(canvas, {20, 10}) & 0xFFFFFF, row_rgb);
    QCOMPARE(PixelAt(canvas, {80, 10}) & 0xFFFFFF, row_rgb);
  }

  void WheelZoomKeepsThePointUnderTheCursor() {
    WindowFixture f;
    const uint32_t rgb = WriteSquare(f, "over.jww", 70);
    f.window->AddMergeEntry(f.Path("over.jww"));
    PreviewCanvas* canvas = OpenRowPreview(f)->canvas();
    // (75, 5) lies inside the 70..90 × 0..20 square; its pixel is where every wheel turn acts.
    const render::Point2 under = canvas->View().Px({75, 5});
    const QPointF at(under.x, under.y);
    const double scale = canvas->View().scale;
    // A net four notches (1 + 1 − 1 + 3); after each turn the point must stay under the cursor
    // within 1e-6 pixels.
    for (int notches : {1, 1, -1, 3}) {
      QWheelEvent wheel(at, canvas->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(canvas, &wheel);
      const render::Point2 now = canvas->View().Px({75, 5});
      QVERIFY(std::fabs(now.x - under.x) < 1e-6 && std::fabs(now.y - under.y) < 1e-6);
    }
    // Each notch scales by 1.25, so four net notches give 1.25^4 = 2.44140625 times the fitted
    // scale, the −1 undoing one step.
    QVERIFY(std::fabs(canvas->View().scale / scale - std::pow(1.25, 4)) < 1e-9);
    QCOMPARE(PixelAt(canvas, {75, 5}) & 0xFFFFFF, rgb);
    // Fitting again brings back the first view.
    f.Click("PreviewFit");
    QVERIFY(std::fabs(canvas->View().scale - scale) < 1e-9);
  }

  void DragPansByTheDragDistance() {
    WindowFixture f;
    const uint32_t rgb = WriteSquare(f, "over.jww", 70);
    f.window->AddMergeEntry(f.Path("over.jww"));
    PreviewCanvas* canvas = OpenRowPreview(f)->canvas();
    const render::Point2 from = canvas->View().Px({80, 10});
    // Truncating to whole pixels moves only where the press lands; the check compares shifts of
    // the unrounded point, so the fraction cancels.
    const QPoint start(static_cast<int>(from.x), static_cast<int>(from.y));
    const QPoint end = start + QPoint(-60, 25);
    QTest::mousePress(canvas, Qt::LeftButton, {}, start);
    // A midway move splits the drag, and the final view must carry the whole (−60, +25), not just
    // the last step.
    QTest::mouseMove(canvas, start + QPoint(-30, 10));
    QTest::mouseMove(canvas, end);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, end);
    const render::Point2 to = canvas->View().Px({80, 10});
    QVERIFY(std::fabs(to.x - (from.x - 60)) < 1e-6 && std::fabs(to.y - (from.y + 25)) < 1e-6);
    QCOMPARE(PixelAt(canvas, {80, 10}) & 0xFFFFFF, rgb);
  }

  // Whatever way a view was reached, the kept picture shows what painting the
  // view from scratch shows; during a drag the picture only moves.
  void TheKeptPictureIsAWholeRepaintOfTheView() {
    struct Row {
      const char* name;
      int notches;  // wheel at `at`
      QPoint at;
      QPoint drag;  // then dragged by
    };
    const Row rows[] = {
        {"fitted", 0, {}, {}},
        {"zoomed in", 4, {120, 90}, {}},
        {"zoomed out", -2, {200, 150}, {}},
        {"zoomed and dragged left and up", 6, {300, 200}, {-170, -45}},
        {"zoomed and dragged past the drawing's edge", 5, {40, 250}, {260, 120}},
    };
    TJwwData doc;
    // 3000 elements are dense enough that any part of a view that is wrongly kept or left blank
    // shows up as differing pixels.
    Busy(doc, 3000);
    auto list = std::make_shared<const render::DisplayList>(render::BuildDisplayList(doc));
    for (const Row& row : rows) {
      // Each row makes its own 400 × 300 canvas, so no view carries over from the row before.
      PreviewCanvas canvas(nullptr);
      canvas.resize(400, 300);
      canvas.show();
      QVERIFY(QTest::qWaitForWindowExposed(&canvas));
      canvas.SetDrawing(MakePreviewDrawing(list));
      if (row.notches != 0) Wheel(canvas, row.at, row.notches);
      if (!row.drag.isNull()) {
        const QImage before = Grab(canvas);
        const QPoint from(200, 150);
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        // QPoint / 2 halves each coordinate, so the drag goes halfway, then the full distance.
        QTest::mouseMove(&canvas, from + row.drag / 2);
        QTest::mouseMove(&canvas, from + row.drag);
        const QImage moving = Grab(canvas);
        // Grabbed before release: every pixel of the old picture must reappear displaced by the
        // drag in the moving one.
        const QString moved = Differences(before, moving, row.drag);
        QVERIFY2(moved.isEmpty(), qPrintable(QString(row.name) + ": " + moved));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, from + row.drag);
      }
      const QImage whole = WholeRepaint(canvas);
      QVERIFY2(whole != QImage(whole.size(), whole.format()), row.name);
      // After release the kept picture must equal the from-scratch repaint pixel for pixel.
      const QString differ = Differences(Grab(canvas), whole);
      QVERIFY2(differ.isEmpty(), qPrintable(QString(row.name) + ": " + differ));
    }
  }

  // Texts drawn large, glyph by glyph, look as the font draws them whole.
  void LargeTextsLookAsTheFontDrawsThem() {
    TJwwData doc;
    t::InitDrawing(doc, 700);
    t::Add(doc, t::Text(u"洋室 W=1800", 0, 0, 0, 0, t::Attr(0, 0, 1), 10));
    auto list = std::make_shared<const render::DisplayList>(render::BuildDisplayList(doc));
    PreviewCanvas canvas(nullptr);
    canvas.resize(600, 200);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.SetDrawing(MakePreviewDrawing(list));
    const render::TextGeom& text = list->texts[0];
    // px is the text height in canvas pixels at the fitted scale; the check needs it above 64.
    const double px = text.height * canvas.View().scale;
    QVERIFY2(px > 64, qPrintable(QString::number(px)));
    QImage whole(canvas.size(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt's own drawing of the whole text, laid out as the canvas lays out every
    // text (in its one font size, scaled: a layout at the text's own size puts
    // hinted glyphs pixels elsewhere on Windows) and stretched to its run.
    const QFont font = TextCache().font;
    const QString str = Q(list->strings[text.text]);
    // k stretches the font's pixel size to the text's pixel height: a 16-pixel font shown 80
    // pixels high gives k = 5.
    const double k = px / font.pixelSize();
    const render::Point2 at = canvas.View().Px(text.pos);
    painter.translate(at.x, at.y);
    // The horizontal scale stretches the font's advance for the string to the text's run length in
    // pixels, apart from k.
    painter.scale(text.length * canvas.View().scale / QFontMetricsF(font).horizontalAdvance(str),
                  k);
    painter.setFont(font);
    painter.drawText(QPointF(0, 0), str);
    painter.end();
    const QImage shown = Grab(canvas);
    int ink = 0, off = 0;  // pixels of the text, and pixels clearly apart
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        const int a = qGray(whole.pixel(x, y)), b = qGray(shown.pixel(x, y));
        ink += a < 128;
        // A pixel counts as apart when its grey differs by more than 96 of 255 from the reference.
        off += std::abs(a - b) > 96;
      }
    }
    // Over 1000 dark pixels proves the reference really drew the text.
    QVERIFY2(ink > 1000, qPrintable(QString::number(ink)));
    // Fewer than 1% of ink may differ: 5000 ink pixels allow at most 49 apart.
    QVERIFY2(off * 100 < ink, qPrintable(QString("%1 of %2").arg(off).arg(ink)));
  }

  // A later request's drawing shows, never the one it overtook, and the
  // overtaken reading ends.
  void ASupersededReadingDoesNotShow() {
    WindowFixture f;
    TJwwData big;
    // 150000 elements make the file slow to read, so the second request arrives while the first
    // still loads.
    Busy(big, 150000);
    QVERIFY(FileOut(big, U(f.Path("big.jww")), 700));
    const uint32_t rgb = WriteSquare(f, "base.jww", 10);
    f.window->AddMergeEntry(f.Path("big.jww"));
    f.Edit("Edit1")->setText(f.Path("base.jww"));
    f.Click("Button19");
    PreviewWindow* preview = f.window->preview();
    // The big file must still be loading right after the click; otherwise nothing would be
    // overtaken.
    QVERIFY(preview->Loading());
    f.Widget<QRadioButton>("PreviewSource2")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Loading(), 20000);
    PreviewCanvas* canvas = preview->canvas();
    QVERIFY2(canvas->HasDrawing(), qPrintable(canvas->Message()));
    const PreviewDrawing* shown = canvas->Drawing();
    // Up to 60 seconds for the overtaken big reading to end, then pending events run, so a late
    // result would have reached the canvas.
    QTRY_COMPARE_WITH_TIMEOUT(preview->Readings(), 0, 60000);
    QCoreApplication::processEvents();
    // The same drawing pointer must still be shown, so the overtaken reading never replaced it.
    QCOMPARE(canvas->Drawing(), shown);
    QCOMPARE(preview->ShownPath(), f.Path("base.jww"));
    QCOMPARE(PixelAt(canvas, {20, 10}) & 0xFFFFFF, rgb);
  }

  void FilesItCannotShowGiveAMessage() {
    struct Row {
      const char* name;  // nullptr: a blank row
      bool create;
      const char* message;
    };
    // A one-byte file that is no drawing, a path with no file behind it, and a blank row.
    const Row rows[] = {
        {"notes.jww", true, "JWW図面として読み込めません"},
        {"missing.jww", false, "図面ファイルを開けません"},
        {nullptr, false, "ファイル一覧で合体ファイルを選択して下さい"},
    };
    for (const Row& row : rows) {
      WindowFixture f;
      if (row.name != nullptr) {
        if (row.create) f.Touch(row.name);
        // SetCell writes the path straight into the first row's first column, without going
        // through AddMergeEntry.
        f.Grid()->SetCell(0, 0, f.Path(row.name));
      }
      PreviewCanvas* canvas = OpenRowPreview(f)->canvas();
      QVERIFY(!canvas->HasDrawing());
      QVERIFY2(canvas->Message().contains(QString::fromUtf8(row.message)),
               qPrintable(canvas->Message()));
      // A message about a named file must include its path.
      if (row.name != nullptr) QVERIFY(canvas->Message().contains(f.Path(row.name)));
    }
  }
};

}  // namespace plandock::ui::test

// QTEST_MAIN supplies main, which creates the application and runs each private slot as a test.
QTEST_MAIN(plandock::ui::test::PreviewTest)
#include "preview_test.moc"
