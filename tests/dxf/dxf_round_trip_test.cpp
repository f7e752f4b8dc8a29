// A drawing written as DXF and read back keeps its geometry: every curve
// passes through the same points, texts keep their real height and run,
// solids their corners, insertions their place, scale and turn.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "support/doc_builder.h"
#include "support/support.h"
#include "util/text.h"

namespace plandock::dxf {
namespace {

using test::Add;
using test::Attr;
// Coordinates in the test reach about 300, so an absolute tolerance of 1e-9 still leaves room for
// rounding through the DXF text.
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

struct P {
  double x, y;
};

// Point of a drawing arc at parameter t: an ellipse with dHankei along its first axis and dHankei
// times dHenpeiRitsu along the second, turned by radKatamukiKaku about start_x, start_y; t = 0
// gives the centre plus dHankei times (cos tilt, sin tilt).
P At(const TEntJwwEnko& a, double t) {
  const double x = a.dHankei * std::cos(t), y = a.dHankei * a.dHenpeiRitsu * std::sin(t);
  const double c = std::cos(a.radKatamukiKaku), s = std::sin(a.radKatamukiKaku);
  return {a.start_x + x * c - y * s, a.start_y + x * s + y * c};
}

// Start, middle and end of the curve, running counter-clockwise as DXF does.
std::array<P, 3> Curve(const TEntJwwEnko& a) {
  // Full-circle flag gives a sweep of 2π whatever radEnkoKaku holds.
  double t0 = a.radKaishiKaku, sweep = a.bZenEnFlg ? 2 * kPi : a.radEnkoKaku;
  // The sign test marks a curve whose parameter runs mirrored, so that its direction sense is
  // reversed.
  const bool flipped = (a.dHenpeiRitsu < 0) != (a.dHankei < 0);
  // When the curve runs clockwise, start at its other end and negate the sweep. For example, t0
  // 0.7 with sweep -π/3 and no flip becomes t0 ≈ -0.347 with sweep π/3, so writer and reader may
  // store either direction and still compare.
  if ((sweep < 0) != flipped) {
    t0 += sweep;
    sweep = -sweep;
  }
  // The middle point tells an arc from its complement, which shares both ends.
  return {At(a, t0), At(a, t0 + sweep / 2), At(a, t0 + sweep)};
}

void ExpectNear(P p, P q, const char* what) {
  EXPECT_NEAR(p.x, q.x, kTol) << what;
  EXPECT_NEAR(p.y, q.y, kTol) << what;
}

// The same document carries one entity of each kind, so a single write and read covers them all.
TEST(DxfRoundTrip, KeepsTheGeometryOfEveryKind) {
  TJwwData doc;
  test::InitDrawing(doc);
  // Group C at 1:50 is what turns the text's 125 mm into 2.5 mm on paper.
  doc.EntLgrp[0xC].adScale = 50;
  Add(doc, test::Line(1, 2, 300, -4));
  // Pairs of axis ratio and sweep: a clockwise circular arc, a flat ellipse arc, a tall clockwise
  // one, and a full turn at ratio 1, which must come back as a circle.
  const std::pair<double, double> arcs[] = {{1, -kPi / 3}, {0.5, 1.0}, {2, -2.5}, {1, 2 * kPi}};
  for (auto [k, sweep] : arcs) {
    TEntJwwEnko a = test::Arc(10, 20, 30, Attr(0, 0, 2));
    a.dHenpeiRitsu = k;
    // Non-zero tilt and start angle make an error in either one move the points.
    a.radKatamukiKaku = 0.4;
    a.radKaishiKaku = 0.7;
    a.radEnkoKaku = sweep;
    a.bZenEnFlg = 0;
    Add(doc, a);
  }
  Add(doc, test::Point(-5, 6));
  // 2.5 mm on paper at 1:50: 125 mm high; "AB" runs 125 mm.
  Add(doc, test::Text(u"AB", 0, 0, 125 * std::cos(0.5), 125 * std::sin(0.5), Attr(0xC, 0)));
  // Angle in degrees, matching the 0.5 rad direction of the run.
  doc.EntMoji.back().degKakudo = 0.5 * 180 / kPi;
  Add(doc, test::Solid(0, 0, 10, 0, 12, 8, -1, 9));
  // Block number 4 ties the definition to the insertion below.
  TEntJwwBlockDef& def = test::AddBlockDef(doc, 4, u"便器");
  Add(def, test::Line(0, 0, 5, 5));
  TEntJwwBlock insert = test::Insert(4, 100, 200);
  insert.dBairitsuX = 2;
  insert.dBairitsuY = 3;
  insert.radKaitenKaku = 0.3;
  Add(doc, insert);

  test::ScopedTempDir dir;
  const std::u16string path = Utf8ToText(test::Utf8Of(dir.path() / "round.dxf"));
  ASSERT_TRUE(WriteDxf(doc, path, kDefaultDxfVersion));
  TJwwData back;
  DxfReadReport report;
  const DxfReadResult read = ReadDxf(path, back, report);
  ASSERT_TRUE(read.ok()) << read.message;
  // Zero unread entities means the reader recognised everything the writer produced.
  EXPECT_EQ(report.UnreadCount(), 0);

  ASSERT_EQ(back.EntLine.size(), 1u);
  ExpectNear({back.EntLine[0].start_x, back.EntLine[0].start_y}, {1, 2}, "line start");
  ExpectNear({back.EntLine[0].end_x, back.EntLine[0].end_y}, {300, -4}, "line end");
  // Arcs are compared by index, so the reader must keep their order.
  ASSERT_EQ(back.EntEnko.size(), doc.EntEnko.size());
  for (size_t i = 0; i < doc.EntEnko.size(); ++i) {
    SCOPED_TRACE(i);
    // Only the fourth pair sweeps exactly 2π; the others fall through to the point comparison.
    if (std::fabs(doc.EntEnko[i].radEnkoKaku) == 2 * kPi) {  // a circle has no start
      EXPECT_NEAR(back.EntEnko[i].dHankei, doc.EntEnko[i].dHankei, kTol);
      EXPECT_NEAR(back.EntEnko[i].dHenpeiRitsu, 1, kTol);
      ExpectNear({back.EntEnko[i].start_x, back.EntEnko[i].start_y}, {10, 20}, "centre");
      continue;
    }
    // Both sides go through Curve, so a different but equivalent start and sweep still pass.
    const auto want = Curve(doc.EntEnko[i]), got = Curve(back.EntEnko[i]);
    ExpectNear(got[0], want[0], "curve start");
    ExpectNear(got[1], want[1], "curve middle");
    ExpectNear(got[2], want[2], "curve end");
  }
  ASSERT_EQ(back.EntTen.size(), 1u);
  ExpectNear({back.EntTen[0].start_x, back.EntTen[0].start_y}, {-5, 6}, "point");

  ASSERT_EQ(back.EntMoji.size(), 1u);
  const TEntJwwMoji& text = back.EntMoji[0];
  // Scale is taken from whichever group the reader put the text on, so the check holds for any
  // group it picks.
  const double scale = back.EntLgrp[text.att.nGLayer].adScale;
  EXPECT_NEAR(text.dSizeY * scale, 125, kTol);  // the same real height
  EXPECT_NEAR(text.degKakudo, 0.5 * 180 / kPi, 1e-9);
  ExpectNear({text.end_x, text.end_y}, {125 * std::cos(0.5), 125 * std::sin(0.5)}, "text end");
  EXPECT_EQ(text.str, u"AB");

  ASSERT_EQ(back.EntSolid.size(), 1u);
  const TEntJwwSolid& s = back.EntSolid[0];
  // The solid comes back in outline order, so the writer's crosswise DXF corners are swapped back
  // on reading.
  ExpectNear({s.end_x, s.end_y}, {10, 0}, "second corner");
  ExpectNear({s.DPoint2_x, s.DPoint2_y}, {12, 8}, "third corner");
  ExpectNear({s.DPoint3_x, s.DPoint3_y}, {-1, 9}, "fourth corner");

  ASSERT_EQ(back.EntBlock.size(), 1u);
  const TEntJwwBlock& b = back.EntBlock[0];
  ExpectNear({b.DPKijunTen_x, b.DPKijunTen_y}, {100, 200}, "insertion point");
  EXPECT_NEAR(b.dBairitsuX, 2, kTol);
  EXPECT_NEAR(b.dBairitsuY, 3, kTol);
  EXPECT_NEAR(b.radKaitenKaku, 0.3, kTol);
  ASSERT_EQ(back.EntBlockDef.size(), 1u);
  EXPECT_EQ(back.EntBlockDef[0].strName, u"便器");
  // Whatever number the reader gives, definition and insertion must share it.
  EXPECT_EQ(back.EntBlockDef[0].nNumber, b.nNumber);
  ASSERT_EQ(back.EntBlockDef[0].mLine.size(), 1u);
  // Block content stays in block coordinates, unscaled by the insertion's 2 and 3.
  EXPECT_NEAR(back.EntBlockDef[0].mLine[0].end_y, 5, kTol);
}

}  // namespace
}  // namespace plandock::dxf
