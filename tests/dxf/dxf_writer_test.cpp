// The DXF writer, checked through Debian's ezdxf: every file passes its audit,
// and each rule of the conversion shows in what ezdxf reads back.
#include "dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "dxf/aci_colors.h"
#include "dxf/ezdxf_run.h"
#include "support/doc_builder.h"
#include "support/support.h"
#include "util/text.h"

namespace plandock::dxf {
namespace {

using test::Add;
using test::Attr;
using test::Json;
constexpr double kPi = std::numbers::pi;

// Group C at 1:50, layer C-3 named, layer 0-1 hidden, group 2 display only.
void Tables(TJwwData& doc) {
  test::InitDrawing(doc);
  doc.EntLgrp[0xC].adScale = 50;
  doc.EntLay[0xC * 16 + 3].aStrLayName = u"壁";
  doc.EntLay[1].aanLay = kLayHidden;
  doc.EntLgrp[2].anGLay = kLayDisplayOnly;
}

TEntJwwEnko Ellipse(double k, double start, double sweep) {
  TEntJwwEnko a = test::Arc(100, 50, 20, Attr(0, 0, 3));
  a.dHenpeiRitsu = k;
  a.radKatamukiKaku = 0.3;
  a.radKaishiKaku = start;
  a.radEnkoKaku = sweep;
  a.bZenEnFlg = 0;
  return a;
}

// A point of a drawing arc at parameter t.
std::pair<double, double> ArcPoint(const TEntJwwEnko& a, double t) {
  const double x = a.dHankei * std::cos(t), y = a.dHankei * a.dHenpeiRitsu * std::sin(t);
  const double c = std::cos(a.radKatamukiKaku), s = std::sin(a.radKatamukiKaku);
  return {a.start_x + x * c - y * s, a.start_y + x * s + y * c};
}

const Json* Find(const Json& check, const std::string& type, int nth = 0) {
  for (const Json& e : check["entities"].items) {
    if (e["type"].text == type && nth-- == 0) return &e;
  }
  return nullptr;
}

void ExpectAt(const Json& xy, double x, double y, const char* what) {
  ASSERT_EQ(xy.items.size(), 2u) << what;
  EXPECT_NEAR(xy[0].number, x, 1e-9) << what;
  EXPECT_NEAR(xy[1].number, y, 1e-9) << what;
}

class DxfWriterTest : public testing::Test {
 protected:
  // Writes `doc`, and gives what ezdxf finds (skipping without ezdxf).
  Json Check(const TJwwData& doc, DxfVersion version = kDefaultDxfVersion) {
    const std::filesystem::path file = dir_.path() / "out.dxf";
    EXPECT_TRUE(WriteDxf(doc, Utf8ToText(test::Utf8Of(file)), version, &counts_));
    const std::optional<Json> check = test::EzdxfCheck(file, true);
    if (!check) return Json();
    EXPECT_EQ((*check)["errors"].number, 0) << (*check)["messages"][0].text;
    return *check;
  }
  bool HaveEzdxf() { return test::EzdxfCheck(dir_.path() / "none.dxf").has_value(); }

  test::ScopedTempDir dir_;
  DxfWriteCounts counts_;
};

TEST_F(DxfWriterTest, EveryKindBecomesItsDxfEntities) {
  if (!HaveEzdxf()) GTEST_SKIP() << test::kNoEzdxf;
  TJwwData doc;
  Tables(doc);
  Add(doc, test::Line(0, 0, 100, 0));
  Add(doc, test::Arc(50, 50, 10));          // circle
  Add(doc, Ellipse(1, kPi / 2, -kPi / 2));  // arc, clockwise
  Add(doc, Ellipse(0.5, 0.2, 1.0));
  Add(doc, Ellipse(2, 0.2, 1.0));
  Add(doc, test::Point(5, 5));
  Add(doc, test::Text(u"AB", 0, 0, 5, 0));
  Add(doc, test::Text(u"", 0, 0, 5, 0));             // nothing to show: left out
  Add(doc, test::Text(u"^@BMimage,1", 0, 0, 5, 0));  // an embedded picture: left out
  Add(doc, test::Solid(0, 0, 10, 0, 10, 10, 0, 10));
  TEntJwwSolid ring = test::Solid(50, 50, 10, 1, 0, 0, 2 * kPi, 5);  // centre, r, k, tilt...
  ring.att.nPenStyle = 105;
  Add(doc, ring);
  TEntJwwSunpo dim;
  dim.Sen = test::Line(0, -10, 100, -10);
  dim.Moji = test::Text(u"100", 45, -9, 52.5, -9);
  dim.bSxfMode = 1;
  dim.Ho1 = test::Line(0, 0, 0, -12);
  dim.Ho2 = test::Line(100, 0, 100, -12);
  dim.Te1 = test::Point(0, -10);
  dim.Te2 = test::Point(100, -10);
  Add(doc, dim);
  TEntJwwBlockDef& def = test::AddBlockDef(doc, 1, u"扉");
  Add(def, test::Line(0, 0, 1, 0));
  Add(def, test::Insert(1, 0, 0));  // into itself: left out
  TEntJwwBlock insert = test::Insert(1, 10, 20);
  insert.dBairitsuX = insert.dBairitsuY = 2;
  insert.radKaitenKaku = kPi / 2;
  Add(doc, insert);
  Add(doc, test::Insert(99, 0, 0));  // no such block: left out

  const Json check = Check(doc);
  const std::map<std::string, int> expected{{"LINE", 5},    {"CIRCLE", 1}, {"ARC", 1},
                                            {"ELLIPSE", 2}, {"POINT", 3},  {"TEXT", 2},
                                            {"SOLID", 1},   {"HATCH", 1},  {"INSERT", 1}};
  EXPECT_EQ(test::EzdxfCounts(check), expected);
  EXPECT_EQ(check["blocks"].number, 1);
  EXPECT_EQ(counts_.dropped_inserts, 2u);

  // Arcs and ellipses start and end where the drawing's do, whichever way they ran.
  const Json* arc = Find(check, "ARC");
  ASSERT_NE(arc, nullptr);
  const TEntJwwEnko cw = Ellipse(1, kPi / 2, -kPi / 2);
  const auto [ax, ay] = ArcPoint(cw, 0);
  const auto [bx, by] = ArcPoint(cw, kPi / 2);
  ExpectAt((*arc)["start"], ax, ay, "arc start");
  ExpectAt((*arc)["end"], bx, by, "arc end");
  for (int nth : {0, 1}) {
    const Json* e = Find(check, "ELLIPSE", nth);
    ASSERT_NE(e, nullptr);
    const TEntJwwEnko drawn = Ellipse(nth == 0 ? 0.5 : 2, 0.2, 1.0);
    const auto [sx, sy] = ArcPoint(drawn, 0.2);
    const auto [ex, ey] = ArcPoint(drawn, 1.2);
    ExpectAt((*e)["start"], sx, sy, "ellipse start");
    ExpectAt((*e)["end"], ex, ey, "ellipse end");
  }
  // A solid's outline order becomes DXF's crosswise corners.
  const Json* solid = Find(check, "SOLID");
  ASSERT_NE(solid, nullptr);
  ExpectAt((*solid)["corners"][2], 0, 10, "third DXF corner is the fourth");
  ExpectAt((*solid)["corners"][3], 10, 10, "fourth DXF corner is the third");
  // A ring is a hatch with its hole.
  const Json* hatch = Find(check, "HATCH");
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ((*hatch)["paths"].items.size(), 2u);
  // The insertion keeps its scale and turn.
  const Json* ins = Find(check, "INSERT");
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ((*ins)["name"].text, "扉");
  EXPECT_NEAR((*ins)["rotation"].number, 90, 1e-9);
  EXPECT_EQ((*ins)["xscale"].number, 2);
}

TEST_F(DxfWriterTest, TextsKeepTheirRealHeightAndTheirRun) {
  if (!HaveEzdxf()) GTEST_SKIP() << test::kNoEzdxf;
  TJwwData doc;
  Tables(doc);
  // "AB": two half-width characters of 2.5 mm on paper, 2.5 mm long; at 1:50
  // the run is 125 mm, and so is the height.
  Add(doc, test::Text(u"AB", 10, 20, 135, 20, Attr(0xC, 3)));
  // No run: the one its characters take at the group's scale, 2 mm on paper.
  TEntJwwMoji narrow = test::Text(u"CD", 0, 0, 0, 0, Attr(0xC, 3));
  narrow.dSizeX = 2;
  narrow.degKakudo = 30;
  Add(doc, narrow);
  const Json check = Check(doc);
  const Json* fit = Find(check, "TEXT", 0);
  const Json* given = Find(check, "TEXT", 1);
  ASSERT_TRUE(fit && given);
  EXPECT_NEAR((*fit)["height"].number, 125, 1e-9);
  EXPECT_EQ((*fit)["halign"].number, 5);  // fit between start and end
  ExpectAt((*fit)["at"], 10, 20, "text start");
  ExpectAt((*fit)["align"], 135, 20, "text end");
  EXPECT_NEAR((*given)["height"].number, 125, 1e-9);
  EXPECT_NEAR((*given)["width"].number, 0.8, 1e-12);
  EXPECT_NEAR((*given)["rotation"].number, 30, 1e-12);
  EXPECT_EQ((*given)["halign"].number, 5);
  ExpectAt((*given)["align"], 100 * std::cos(kPi / 6), 50, "run's end");
}

TEST_F(DxfWriterTest, LayersColoursAndLineTypes) {
  if (!HaveEzdxf()) GTEST_SKIP() << test::kNoEzdxf;
  TJwwData doc;
  Tables(doc);
  doc.EntCol[2].aPenColor = 0x00FF8000;  // 0xBBGGRR: RGB 0x0080FF
  Add(doc, test::Line(0, 0, 1, 0, Attr(0xC, 3, 2, 2)));
  Add(doc, test::Line(0, 0, 1, 0, Attr(0, 1)));
  Add(doc, test::Line(0, 0, 1, 0, Attr(2, 0)));
  TEntJwwSolid own = test::Solid(0, 0, 1, 0, 1, 1, 0, 1);
  own.att.nPenColor = 10;
  own.Color = 0x000000FF;  // red
  Add(doc, own);
  const Json check = Check(doc);
  const Json& layers = check["layers"];
  EXPECT_TRUE(layers["C-3 壁"]["on"].boolean);
  EXPECT_FALSE(layers["0-1"]["on"].boolean);
  EXPECT_TRUE(layers["2-0"]["locked"].boolean);
  const Json* line = Find(check, "LINE");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ((*line)["layer"].text, "C-3 壁");
  const uint32_t rgb = RgbOfPenColor(doc, 2);
  EXPECT_EQ((*line)["true_color"].number, rgb);
  EXPECT_EQ((*line)["color"].number, NearestAci(rgb));
  EXPECT_EQ((*line)["linetype"].text, "JWW_2");
  const Json* solid = Find(check, "SOLID");
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ((*solid)["true_color"].number, 0xFF0000);
  EXPECT_EQ((*solid)["color"].number, 1);
}

// Every version passes the audit and keeps Japanese texts, also characters
// Shift-JIS lacks (written as \U+ escapes before R2007).
TEST_F(DxfWriterTest, EveryVersionKeepsJapaneseTexts) {
  if (!HaveEzdxf()) GTEST_SKIP() << test::kNoEzdxf;
  TJwwData doc;
  Tables(doc);
  Add(doc, test::Text(u"壁芯 한", 0, 0, 10, 0));
  for (DxfVersion v : {DxfVersion::kR12, DxfVersion::kR2000, DxfVersion::kR2004, DxfVersion::kR2007,
                       DxfVersion::kR2010, DxfVersion::kR2013, DxfVersion::kR2018}) {
    SCOPED_TRACE(DxfVersionName(v));
    const Json check = Check(doc, v);
    EXPECT_EQ(check["version"].text, "AC" + std::to_string(static_cast<int>(v)));
    const Json* text = Find(check, "TEXT");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["plain"].text, "壁芯 한");
  }
}

// R12 has neither ellipses nor hatches: their outlines stand in.
TEST_F(DxfWriterTest, R12WritesEllipsesAndFilledCirclesAsOutlines) {
  if (!HaveEzdxf()) GTEST_SKIP() << test::kNoEzdxf;
  TJwwData doc;
  Tables(doc);
  Add(doc, Ellipse(0.5, 0.2, 1.0));
  TEntJwwSolid ring = test::Solid(50, 50, 10, 1, 0, 0, 2 * kPi, 5);
  ring.att.nPenStyle = 105;
  Add(doc, ring);
  Add(doc, test::Line(0, 0, 1, 0, Attr(0xC, 3, 2, 2)));
  const Json check = Check(doc, DxfVersion::kR12);
  const std::map<std::string, int> expected{{"POLYLINE", 1}, {"SOLID", 72}, {"LINE", 1}};
  EXPECT_EQ(test::EzdxfCounts(check), expected);
  EXPECT_EQ(counts_.polyline, 1u);
  const Json* line = Find(check, "LINE");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ((*line)["true_color"].number, -1);  // colour indexes only
  EXPECT_EQ((*line)["linetype"].text, "JWW_2");
}

TEST(DxfVersionTest, NamesAndSpellings) {
  EXPECT_EQ(ParseDxfVersion("R2004"), DxfVersion::kR2004);
  EXPECT_EQ(ParseDxfVersion("2018"), DxfVersion::kR2018);
  EXPECT_EQ(ParseDxfVersion("ac1015"), DxfVersion::kR2000);
  EXPECT_EQ(ParseDxfVersion("R12"), DxfVersion::kR12);
  EXPECT_EQ(ParseDxfVersion("12"), std::nullopt);
  EXPECT_EQ(ParseDxfVersion("R14"), std::nullopt);
  EXPECT_EQ(ParseDxfVersion(""), std::nullopt);
  EXPECT_EQ(DxfVersionName(DxfVersion::kR2007), "R2007 (AC1021)");
}

// A failed write keeps the file that was there.
TEST(DxfWriteFailure, KeepsTheOldFile) {
  test::ScopedTempDir dir;
  TJwwData doc;
  Tables(doc);
  const std::filesystem::path folder = dir.path() / "a-folder.dxf";
  std::filesystem::create_directory(folder);
  std::u16string reason;
  EXPECT_FALSE(
      WriteDxf(doc, Utf8ToText(test::Utf8Of(folder)), kDefaultDxfVersion, nullptr, &reason));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace plandock::dxf
