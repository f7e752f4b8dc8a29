// Each test shows one rule of the DXF reading on a file of a few lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dxf/aci_colors.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_fixture.h"

namespace plandock::dxf {
namespace {

using test::DxfFile;
using test::DxfParts;
using test::Groups;
using test::ReadText;

constexpr double kPi = std::numbers::pi;

// Builds one LAYER table row. A negative colour (used here for a layer that is off) and flag 1
// (frozen) are what the hidden-layer test relies on.
std::string Layer(std::string_view name, int aci, int flags = 0,
                  std::string_view ltype = "CONTINUOUS") {
  return Groups("0|LAYER|2|" + std::string(name) + "|70|" + std::to_string(flags) + "|62|" +
                std::to_string(aci) + "|6|" + std::string(ltype));
}

std::string Table(std::string_view name, const std::string& rows) {
  return Groups("0|TABLE|2|" + std::string(name)) + rows + Groups("0|ENDTAB");
}

TEST(DxfReader, GeometryLandsInMillimetresWithArcsFromBulgesAndSolidCornersInOrder) {
  DxfParts p;
  // An ARC from 90 to 180 degrees becomes start π/2 and sweep π/2. A bulge of 1 turns the polyline
  // chord from (0,0) to (10,0) into a half circle of radius 5. The ELLIPSE's major axis (0,20)
  // gives radius 20, and its parameters run from 0 to 2π.
  p.entities = Groups(
      "0|LINE|8|0|10|1|20|2|11|3|21|4|"
      "0|CIRCLE|8|0|10|5|20|5|40|2|"
      "0|ARC|8|0|10|0|20|0|40|10|50|90|51|180|"
      "0|POINT|8|0|10|7|20|8|"
      "0|SOLID|8|0|10|0|20|0|11|10|21|0|12|0|22|10|13|10|23|10|"
      "0|LWPOLYLINE|8|0|90|2|70|0|10|0|20|0|42|1|10|10|20|0|"
      "0|ELLIPSE|8|0|10|0|20|0|11|0|21|20|40|0.5|41|0|42|6.283185307179586");
  TJwwData doc;
  const auto r = ReadText(DxfFile(p), doc);
  ASSERT_TRUE(r.result.ok()) << r.result.message;
  ASSERT_EQ(doc.EntLineN(), 1);
  EXPECT_DOUBLE_EQ(doc.EntLine[0].end_y, 4);
  // The four arcs, in order: the circle, the arc, the bulge's arc, and the ellipse.
  ASSERT_EQ(doc.EntEnkoN(), 4);
  EXPECT_EQ(doc.EntEnko[0].bZenEnFlg, 1u);  // the circle
  EXPECT_NEAR(doc.EntEnko[1].radKaishiKaku, kPi / 2, 1e-12);
  EXPECT_NEAR(doc.EntEnko[1].radEnkoKaku, kPi / 2, 1e-12);
  // Bulge 1 from (0,0) to (10,0): a half circle below the chord, centre (5,0).
  const TEntJwwEnko& half = doc.EntEnko[2];
  EXPECT_NEAR(half.start_x, 5, 1e-9);
  EXPECT_NEAR(half.dHankei, 5, 1e-9);
  EXPECT_NEAR(half.radKaishiKaku, kPi, 1e-9);
  EXPECT_NEAR(half.radEnkoKaku, kPi, 1e-9);
  // The ellipse's major axis points up: tilt 90 degrees, flattening 0.5.
  EXPECT_NEAR(doc.EntEnko[3].dHankei, 20, 1e-9);
  EXPECT_NEAR(doc.EntEnko[3].dHenpeiRitsu, 0.5, 1e-12);
  EXPECT_NEAR(doc.EntEnko[3].radKatamukiKaku, kPi / 2, 1e-12);
  ASSERT_EQ(doc.EntSolidN(), 1);
  // The DXF corners (0,0), (10,0), (0,10), (10,10) are stored with the last two swapped, so
  // DPoint2 is (10,10) and DPoint3 is (0,10).
  const TEntJwwSolid& s = doc.EntSolid[0];  // DXF corners 1 2 3 4 go round as 1 2 4 3
  EXPECT_EQ(s.DPoint2_x, 10);
  EXPECT_EQ(s.DPoint2_y, 10);
  EXPECT_EQ(s.DPoint3_x, 0);
  EXPECT_EQ(doc.EntTenN(), 1);
  EXPECT_EQ(r.report.read.at("LWPOLYLINE"), 1);
  // There is no $INSUNITS in this file, so millimetres are assumed and reported as such.
  EXPECT_TRUE(r.report.units_assumed);
}

TEST(DxfReader, UnitsAreTurnedIntoMillimetres) {
  struct Case {
    int insunits;
    double mm;
  } cases[] = {{1, 25.4}, {4, 1}, {5, 10}, {6, 1000}};
  for (const Case& c : cases) {
    DxfParts p;
    p.header = Groups("9|$INSUNITS|70|" + std::to_string(c.insunits));
    p.entities = Groups("0|LINE|8|0|10|0|20|0|11|2|21|0");
    TJwwData doc;
    const auto r = ReadText(DxfFile(p), doc);
    ASSERT_TRUE(r.result.ok());
    EXPECT_DOUBLE_EQ(doc.EntLine[0].end_x, 2 * c.mm) << c.insunits;
    EXPECT_FALSE(r.report.units_assumed);
  }
}

TEST(DxfReader, LayersTakeTheGroupsLayersInOrderOfUseAndFoldFromTheSeventeenth) {
  DxfParts p;
  p.tables = Table("LAYER", Layer("OFF", -3) + Layer("FROZEN", 3, 1));
  for (int i = 0; i < 18; ++i) {
    // Eighteen layers are used, in the order L17 down to L0, and each of the first sixteen takes
    // the next slot of group 2. In EntLay that slot is 2 × 16 + k.
    p.entities += Groups("0|POINT|8|L" + std::to_string(17 - i) + "|10|0|20|0");
  }
  p.entities += Groups("0|POINT|8|OFF|10|0|20|0|0|POINT|8|frozen|10|0|20|0");
  TJwwData doc;
  DxfReadOptions options;
  options.layer_group = 2;
  const auto r = ReadText(DxfFile(p), doc, options);
  ASSERT_TRUE(r.result.ok());
  EXPECT_EQ(doc.EntLay[2 * 16 + 0].aStrLayName, u"L17");
  EXPECT_EQ(doc.EntLay[2 * 16 + 15].aStrLayName, u"L2");
  EXPECT_EQ(doc.EntTen[0].att.nGLayer, 2);
  // The eighteenth point lies on L0, which is past the sixteen slots. It lands on index 15, the
  // slot L2 took.
  EXPECT_EQ(doc.EntTen[17].att.nLayer, 15);
  // Four layers have no slot and are reported as folded: L1, L0, and the points on OFF and frozen.
  ASSERT_EQ(r.report.folded_layers.size(), 4u);  // L1, L0, OFF, FROZEN
  EXPECT_EQ(r.report.folded_layers[0], u"L1");
  EXPECT_EQ(doc.EntLgrp[2].anGLay, kLayCurrent);
}

TEST(DxfReader, HiddenAndFrozenLayersStayHidden) {
  DxfParts p;
  p.tables = Table("LAYER", Layer("OFF", -3) + Layer("FROZEN", 3, 1) + Layer("ON", 3));
  p.entities = Groups("0|POINT|8|OFF|10|0|20|0|0|POINT|8|FROZEN|10|0|20|0|0|POINT|8|ON|10|0|20|0");
  TJwwData doc;
  ASSERT_TRUE(ReadText(DxfFile(p), doc).result.ok());
  EXPECT_EQ(doc.EntLay[0].aanLay, kLayHidden);
  EXPECT_EQ(doc.EntLay[1].aanLay, kLayHidden);
  EXPECT_EQ(doc.EntLay[2].aanLay, kLayEditable);
}

TEST(DxfReader, ColoursGoThroughTheSxfColourTable) {
  DxfParts p;
  p.tables = Table("LAYER", Layer("BLUE", 5));
  p.entities = Groups(
      "0|POINT|8|BLUE|10|0|20|0|"                   // BYLAYER: blue, SXF 4
      "0|POINT|8|BLUE|62|1|10|0|20|0|"              // ACI 1: red, SXF 2
      "0|POINT|8|BLUE|62|7|10|0|20|0|"              // ACI 7: the foreground, black
      "0|POINT|8|BLUE|62|1|420|1193046|10|0|20|0|"  // true colour 0x123456 wins
      "0|POINT|8|BLUE|62|30|10|0|20|0");            // ACI 30: orange FF7F00, a user colour
  TJwwData doc;
  ASSERT_TRUE(ReadText(DxfFile(p), doc).result.ok());
  // Pen colours are 100 plus the SXF number, as in 104 for layer-blue and 102 for red. Colours
  // with no SXF match become user colours taken in order of first use: 117 for the true colour and
  // 118 for ACI 30, each named and stored in EntColS.
  EXPECT_EQ(doc.EntTen[0].att.nPenColor, 104);
  EXPECT_EQ(doc.EntTen[1].att.nPenColor, 102);
  EXPECT_EQ(doc.EntTen[2].att.nPenColor, 101);
  EXPECT_EQ(doc.EntTen[3].att.nPenColor, 117);
  EXPECT_EQ(doc.EntColS[17].aPenColor, ColorRefFromRgb(0x123456));
  EXPECT_EQ(doc.EntColS[17].astrUDColorName, u"#123456");
  EXPECT_EQ(doc.EntTen[4].att.nPenColor, 118);
  EXPECT_EQ(RgbOfPenColor(doc, 118), 0xFF7F00u);
}

TEST(DxfReader, LineTypesByTheirDashPattern) {
  DxfParts p;
  p.tables = Table("LTYPE", Groups("0|LTYPE|2|DASHED|73|2|49|5|49|-2|"
                                   "0|LTYPE|2|CENTER|73|4|49|10|49|-2|49|0|49|-2|"
                                   "0|LTYPE|2|PHANTOM|73|6|49|10|49|-2|49|0|49|-2|49|0|49|-2|"
                                   "0|LTYPE|2|DOT|73|2|49|0|49|-1")) +
             Table("LAYER", Layer("HIDDEN", 7, 0, "DASHED"));
  p.entities = Groups(
      "0|LINE|8|HIDDEN|10|0|20|0|11|1|21|0|0|LINE|8|0|6|CENTER|10|0|20|0|11|1|21|0|"
      "0|LINE|8|0|6|PHANTOM|10|0|20|0|11|1|21|0|0|LINE|8|0|6|DOT|10|0|20|0|11|1|21|0|"
      "0|LINE|8|0|6|NOSUCH|10|0|20|0|11|1|21|0");
  TJwwData doc;
  ASSERT_TRUE(ReadText(DxfFile(p), doc).result.ok());
  // The expected styles, in order: DASHED, reached through the layer; CENTER; PHANTOM; DOT; and
  // NOSUCH, which has no table entry and falls back to style 1.
  const int expected[] = {2, 5, 7, 4, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(doc.EntLine[i].att.nPenStyle, expected[i]) << i;
}

TEST(DxfReader, TextsKeepTheirRealHeightAtTheLayerGroupsScale) {
  DxfParts p;
  p.header = Groups("9|$INSUNITS|70|4");
  p.entities = Groups("0|TEXT|8|0|10|100|20|200|40|250|50|90|1|AB");
  TJwwData doc;
  DxfReadOptions options;
  options.scale = 100;
  ASSERT_TRUE(ReadText(DxfFile(p), doc, options).result.ok());
  ASSERT_EQ(doc.EntMojiN(), 1);
  const TEntJwwMoji& t = doc.EntMoji[0];
  // The height of 250 drawing millimetres at scale 100 gives a size of 2.5 on paper. The 90 degree
  // rotation makes the text run up, so its length shows in y.
  EXPECT_DOUBLE_EQ(t.dSizeY, 2.5);  // 250 mm at 1:100
  EXPECT_DOUBLE_EQ(t.degKakudo, 90);
  EXPECT_EQ(t.start_x, 100);
  // Two half-width letters of a 250 mm square character run 250 mm.
  EXPECT_NEAR(t.end_y - t.start_y, 250, 1e-9);
  EXPECT_NEAR(t.end_x, 100, 1e-9);
  // The layer group takes its scale from options.scale.
  EXPECT_EQ(doc.EntLgrp[0].adScale, 100);
}

TEST(DxfReader, AReferenceTextGetsTheAuxiliaryColourAndItsInsertionPoint) {
  DxfParts p;
  // The first TEXT is aligned (72 is 1, 73 is 2), and its alignment point (50,60) is expected as
  // the text's start. The MTEXT's insertion point (70,80) is expected unchanged.
  p.entities = Groups(
      "0|TEXT|8|0|62|1|10|5|20|6|11|50|21|60|72|1|73|2|40|10|1|【基準点】|"
      "0|MTEXT|8|0|10|70|20|80|40|10|71|5|1|【基準点】|"
      "0|TEXT|8|0|10|1|20|1|40|10|1|【基準点】 ");
  TJwwData doc;
  ASSERT_TRUE(ReadText(DxfFile(p, "AC1032"), doc).result.ok());
  ASSERT_EQ(doc.EntMojiN(), 3);
  EXPECT_EQ(doc.EntMoji[0].att.nPenColor, 9);
  EXPECT_EQ(doc.EntMoji[0].start_x, 50);  // the alignment point of an aligned text
  EXPECT_EQ(doc.EntMoji[0].start_y, 60);
  EXPECT_EQ(doc.EntMoji[1].att.nPenColor, 9);
  EXPECT_EQ(doc.EntMoji[1].start_x, 70);
  EXPECT_EQ(doc.EntMoji[1].start_y, 80);
  EXPECT_NE(doc.EntMoji[2].att.nPenColor, 9);  // a trailing blank makes it another text
}

TEST(DxfReader, TextsDecodeByVersionAndCodePage) {
  struct Case {
    const char* version;
    std::string header;
    std::string bytes;
    std::u16string text;
    bool assumed;
    bool unicode;  // the drawing must keep its strings as Unicode
  } cases[] = {
      {"AC1015", Groups("9|$DWGCODEPAGE|3|ANSI_932"), "\x8A\xEE\x8F\x80\x93\x5F", u"基準点", false,
       false},
      {"AC1015", "", "\x8A\xEE\x8F\x80\x93\x5F", u"基準点", true, false},
      {"AC1032", Groups("9|$DWGCODEPAGE|3|ANSI_1252"), "\xE5\x9F\xBA\xE6\xBA\x96", u"基準", false,
       false},
      {"AC1032", "", "\xED\x95\x9C\xEA\xB8\x80", u"한글", false, true},
      {"AC1015", Groups("9|$DWGCODEPAGE|3|ANSI_1252"), "caf\xE9 \\U+03A9", u"café Ω", false, true},
      {"AC1009", "", "\\M+18AEE%%c10", u"基⌀10", true, true},
  };
  for (const Case& c : cases) {
    DxfParts p;
    p.header = c.header;
    p.entities = Groups("0|TEXT|8|0|10|0|20|0|40|1|1") + c.bytes + "\n";
    TJwwData doc;
    const auto r = ReadText(DxfFile(p, c.version), doc);
    ASSERT_TRUE(r.result.ok()) << c.bytes;
    ASSERT_EQ(doc.EntMojiN(), 1);
    EXPECT_EQ(doc.EntMoji[0].str, c.text) << c.bytes;
    EXPECT_EQ(r.report.code_page_assumed, c.assumed) << c.bytes;
    EXPECT_EQ(doc.MojiEncode, c.unicode) << c.bytes;
  }
}

TEST(DxfReader, BytesTheCodePageDoesNotHoldAreMarkedAndWarnedOf) {
  DxfParts p;
  // Bytes meant as Shift-JIS, in a file whose version says UTF-8.
  p.entities = Groups("0|TEXT|8|0|10|0|20|0|40|1|1") + "\x8A\xEE\x8F\x80\n";  // Shift-JIS
  TJwwData doc;
  const auto r = ReadText(DxfFile(p, "AC1032"), doc);  // said to be UTF-8
  ASSERT_TRUE(r.result.ok());
  ASSERT_EQ(doc.EntMojiN(), 1);
  EXPECT_NE(doc.EntMoji[0].str.find(u'\uFFFD'), std::u16string::npos);
  // The first warning is about the missing units. The second counts the texts that held invalid
  // bytes, which are replaced by U+FFFD.
  ASSERT_EQ(r.report.warnings.size(), 2u);  // beside the units
  EXPECT_NE(r.report.warnings[1].find("1 texts hold bytes invalid in UTF-8"), std::string::npos);
}

TEST(DxfReader, MtextLosesItsFormattingAndGivesOneTextPerLine) {
  DxfParts p;
  // The group 3 chunk comes before group 1 and is joined to it. The font, colour and underline
  // codes are dropped. \S1^2; becomes 1/2 and \~ a blank. Each \P starts a line, and the empty
  // line between the two \P is not kept as a text.
  p.entities = Groups(
      "0|MTEXT|8|0|10|0|20|100|40|10|71|1|3|{\\fArial;\\C1;first} \\Lline\\l\\P|"
      "1|x\\S1^2;\\~y\\P\\Pthird");
  TJwwData doc;
  ASSERT_TRUE(ReadText(DxfFile(p), doc).result.ok());
  ASSERT_EQ(doc.EntMojiN(), 3);
  EXPECT_EQ(doc.EntMoji[0].str, u"first line");
  EXPECT_EQ(doc.EntMoji[1].str, u"x1/2 y");
  EXPECT_EQ(doc.EntMoji[2].str, u"third");
  // Top-left attachment: the first baseline one height below the insertion point.
  EXPECT_NEAR(doc.EntMoji[0].start_y, 90, 1e-9);
  EXPECT_GT(doc.EntMoji[1].start_y, doc.EntMoji[2].start_y);
}

TEST(DxfReader, SolidHatchesBecomeSolidsPatternsTheirBoundaryAndSplinesLines) {
  DxfParts p;
  p.entities = Groups(
      "0|HATCH|8|0|10|0|20|0|30|0|2|SOLID|70|1|71|0|91|1|92|2|72|0|73|1|93|4|"
      "10|0|20|0|10|10|20|0|10|10|20|10|10|0|20|10|97|0|75|0|76|1|98|0|"
      "0|HATCH|8|0|10|0|20|0|30|0|2|ANSI31|70|0|71|0|91|1|92|1|93|2|"
      "72|1|10|0|20|0|11|10|21|0|72|2|10|5|20|0|40|5|50|0|51|180|73|1|97|0|75|0|76|1|98|0|"
      "0|SPLINE|8|0|70|8|71|3|72|8|73|4|40|0|40|0|40|0|40|0|40|1|40|1|40|1|40|1|"
      "10|0|20|0|10|10|20|20|10|20|20|-20|10|30|20|0");
  TJwwData doc;
  const auto r = ReadText(DxfFile(p), doc);
  ASSERT_TRUE(r.result.ok());
  // The solid hatch's 10 × 10 square is split into two triangles. Their areas, found by cross
  // product, must add to 100.
  ASSERT_EQ(doc.EntSolidN(), 2);  // the square in two triangles
  double area = 0;
  for (const TEntJwwSolid& s : doc.EntSolid) {
    area += std::fabs((s.end_x - s.start_x) * (s.DPoint2_y - s.start_y) -
                      (s.DPoint2_x - s.start_x) * (s.end_y - s.start_y)) /
            2;
  }
  EXPECT_NEAR(area, 100, 1e-9);
  ASSERT_EQ(doc.EntEnkoN(), 1);  // the pattern's boundary: a line and a half circle
  EXPECT_NEAR(doc.EntEnko[0].radEnkoKaku, kPi, 1e-9);
  // The spline: lines from (0,0) to (30,0), none off the curve by more than its tolerance.
  ASSERT_GT(doc.EntLineN(), 10);
  // EntLine[0] is the straight edge of the pattern hatch's boundary, so the spline's lines start
  // at index 1. The clamped cubic with control points (0,0) to (30,0) must start at x = 0 and end
  // at x = 30.
  EXPECT_NEAR(doc.EntLine[1].start_x, 0, 1e-12);
  EXPECT_NEAR(doc.EntLine.back().end_x, 30, 1e-9);
  EXPECT_EQ(r.report.read.at("HATCH"), 2);
}

TEST(DxfReader, BlocksBecomeDefinitionsAndDimensionsTheirParts) {
  DxfParts p;
  p.blocks = Groups(
      "0|BLOCK|8|0|2|DOOR|70|0|10|1|20|1|0|LINE|8|0|10|1|20|1|11|2|21|1|0|ENDBLK|"
      "0|BLOCK|8|0|2|*D1|70|1|10|0|20|0|0|LINE|8|0|10|0|20|0|11|100|21|0|"
      "0|MTEXT|8|0|10|50|20|5|40|2.5|71|8|1|100|0|ENDBLK");
  p.entities = Groups(
      "0|INSERT|8|0|2|DOOR|10|10|20|20|41|2|42|3|50|90|"
      "0|INSERT|8|0|2|DOOR|10|0|20|0|70|2|71|3|44|10|45|10|"
      "0|DIMENSION|8|DIM|2|*D1|10|0|20|0|"
      "0|INSERT|8|0|2|MISSING|10|0|20|0|"
      "0|3DFACE|8|0|10|0|20|0|"
      "0|LINE|8|0|67|1|10|0|20|0|11|1|21|1");
  TJwwData doc;
  const auto r = ReadText(DxfFile(p), doc);
  ASSERT_TRUE(r.result.ok()) << r.result.message;
  ASSERT_EQ(doc.EntBlockDefN(), 1);
  EXPECT_EQ(doc.EntBlockDef[0].strName, u"DOOR");
  ASSERT_EQ(doc.EntBlockDef[0].mLineN(), 1);
  // The block's base point is (1,1), so its line from (1,1) is stored starting at 0.
  EXPECT_EQ(doc.EntBlockDef[0].mLine[0].start_x, 0);  // relative to the base point
  // *D1 carries flag 1 and is not made a definition. Its parts are drawn only through the
  // DIMENSION. The second INSERT is a 2-column by 3-row array at spacing 10, and its last cell,
  // EntBlock[6], sits at (1 × 10, 2 × 10) = (10,20).
  ASSERT_EQ(doc.EntBlockN(), 7);                      // one, then a 2 x 3 array
  const TEntJwwBlock& b = doc.EntBlock[0];
  EXPECT_EQ(b.DPKijunTen_x, 10);
  EXPECT_EQ(b.dBairitsuX, 2);
  EXPECT_EQ(b.dBairitsuY, 3);
  EXPECT_NEAR(b.radKaitenKaku, kPi / 2, 1e-12);
  EXPECT_EQ(b.nNumber, doc.EntBlockDef[0].nNumber);
  EXPECT_EQ(doc.EntBlock[6].DPKijunTen_x, 10);
  EXPECT_EQ(doc.EntBlock[6].DPKijunTen_y, 20);
  // The dimension: its line and text, on the dimension's layer.
  ASSERT_EQ(doc.EntLineN(), 1);
  ASSERT_EQ(doc.EntMojiN(), 1);
  EXPECT_EQ(doc.EntMoji[0].str, u"100");
  EXPECT_EQ(doc.EntLay[doc.EntLine[0].att.nLayer].aStrLayName, u"DIM");
  EXPECT_EQ(r.report.read.at("DIMENSION"), 1);
  // The dimension's MTEXT is counted under DIMENSION, not under MTEXT.
  EXPECT_EQ(r.report.read.count("MTEXT"), 0u);
  EXPECT_EQ(r.report.unread.at("3DFACE"), 1);
  EXPECT_EQ(r.report.unread.at("INSERT (no such block)"), 1);
  EXPECT_EQ(r.report.unread.at("LINE (paper space)"), 1);
  EXPECT_FALSE(LossLines(r.report).empty());
}

TEST(DxfReader, ABlockThatInsertsItselfIsReportedNotFollowed) {
  DxfParts p;
  p.blocks = Groups("0|BLOCK|2|LOOP|10|0|20|0|0|INSERT|8|0|2|LOOP|10|1|20|1|0|ENDBLK");
  p.entities = Groups("0|INSERT|8|0|2|LOOP|10|0|20|0");
  TJwwData doc;
  const auto r = ReadText(DxfFile(p), doc);
  ASSERT_TRUE(r.result.ok());
  // Only the outer INSERT becomes a block. The one inside LOOP is reported instead of being
  // followed.
  EXPECT_EQ(r.report.unread.at("INSERT (block inserts itself)"), 1);
  EXPECT_EQ(doc.EntBlockN(), 1);
}

TEST(DxfReader, BadFilesAreRefusedWithAReason) {
  DxfParts p;
  p.entities = Groups("0|LINE|8|0|10|0|20|0|11|1|21|1");
  const std::string good = DxfFile(p);
  struct Case {
    std::string text;
    DxfFailure failure;
    std::string message_part;
  } cases[] = {
      {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "xyz", DxfFailure::kBinary, "binary"},
      {"hello world\n", DxfFailure::kNotDxf, "not a DXF"},
      {"", DxfFailure::kNotDxf, "not a DXF"},
      {good.substr(0, good.size() / 2), DxfFailure::kBroken, "cut short"},
      {good.substr(0, good.find("10\n0\n20")) + "10\n", DxfFailure::kBroken, "has no value"},
      {Groups("0|SECTION|2|ENTITIES|0|LINE|x|1|0|ENDSEC|0|EOF"), DxfFailure::kBroken, "line 7"},
  };
  for (const Case& c : cases) {
    TJwwData doc;
    const auto r = ReadText(c.text, doc);
    EXPECT_EQ(r.result.failure, c.failure) << c.text;
    EXPECT_NE(r.result.message.find(c.message_part), std::string::npos) << r.result.message;
    EXPECT_EQ(doc.EntNo.size(), 0u);
  }
}

TEST(DxfReader, HugeCountsAskForNothingTheFileDoesNotHold) {
  DxfParts p;
  p.blocks = Groups("0|BLOCK|2|B|10|0|20|0|0|POINT|8|0|10|0|20|0|0|ENDBLK");
  p.entities = Groups(
      "0|LWPOLYLINE|8|0|90|999999999999|10|0|20|0|10|1|20|1|"
      "0|SPLINE|8|0|71|3|72|99999999|73|99999999|40|0|10|0|20|0|"
      "0|INSERT|8|0|2|B|70|100000|71|100000|10|0|20|0");
  TJwwData doc;
  const auto r = ReadText(DxfFile(p), doc);
  ASSERT_TRUE(r.result.ok());
  // The LWPOLYLINE declares far more vertices than it holds, yet its two vertices still give one
  // line. The SPLINE's huge counts give no lines. The 100000 × 100000 array is over the 10000-cell
  // limit, so it is reported and not inserted.
  EXPECT_EQ(doc.EntLineN(), 1);
  EXPECT_EQ(doc.EntBlockN(), 0);
  EXPECT_EQ(r.report.unread.at("INSERT (array of more than 10000 cells)"), 1);
}

TEST(DxfReader, AMissingEofAndAMissingFileAreToldApart) {
  TJwwData doc;
  DxfReadReport report;
  DxfParts p;
  p.entities = Groups("0|POINT|8|0|10|0|20|0");
  std::string text = DxfFile(p);
  // The last six bytes are exactly the "0\nEOF\n" that DxfFile appends. Without them the read
  // still succeeds, but with a warning.
  text.resize(text.size() - 6);  // "0\nEOF\n"
  const auto r = ReadText(text, doc);
  EXPECT_TRUE(r.result.ok());
  ASSERT_FALSE(r.report.warnings.empty());
  EXPECT_EQ(ReadDxf(u"/no/such/file.dxf", doc, report).failure, DxfFailure::kCannotOpen);
  // The extension is matched without regard to case, and only the last extension counts.
  EXPECT_TRUE(IsDxfPath(u"C:\\a\\B.DxF"));
  EXPECT_FALSE(IsDxfPath(u"a.dxf.jww"));
}

}  // namespace
}  // namespace plandock::dxf
