// A DXF overlay drawn at 1:1 in millimetres lands exactly where a JWW overlay
// with the same content lands, texts and all.
#include <gtest/gtest.h>

#include <string>

#include "cli/command_fixture.h"

namespace plandock::test {
namespace {

// This is the layer-group number that overlay entities are expected to carry after a merge run
// with --group C.
constexpr int kGroupC = 12;

// The base: a 1:100 plan with its reference text at (1000, 2000).
void WriteBase(const fs::path& path) {
  // The base holds one line and one reference text, so a merged result lists the base's entities
  // at index 0 and the overlay's after them.
  TJwwData doc;
  InitDrawing(doc, 600);
  // Setting every layer group to scale 100 makes the base a 1:100 plan.
  for (TEntJwwLayerGroup& g : doc.EntLgrp) g.adScale = 100;
  Add(doc, Line(0, 0, 100, 0));
  Add(doc, Text(u"【基準点】", 1000, 2000, 1500, 2000, Attr(0, 0, 9)));
  ASSERT_TRUE(FileOut(doc, path.u16string(), 600));
}

// The overlay as a JWW drawing at 1:100: a line, a circle, a 250 mm text.
void WriteJwwOverlay(const fs::path& path) {
  TJwwData doc;
  InitDrawing(doc, 600);
  for (TEntJwwLayerGroup& g : doc.EntLgrp) g.adScale = 100;
  // These are the same coordinates the DXF variant uses, so both overlays hold identical content
  // before the merge places them.
  Add(doc, Line(300, 400, 5300, 400));
  Add(doc, Arc(800, 900, 150));
  // Drawn at 1:100, a size of 2.5 matches the DXF TEXT height of 250, and the test compares dSizeY
  // between the two results.
  Add(doc, Text(u"配管", 300, 1400, 800, 1400, Attr(), 2.5));
  // This text sits at the line's start, (300, 400). Placing it on the base's (1000, 2000) moves
  // every overlay entity by (700, 1600).
  Add(doc, Text(u"【基準点】", 300, 400, 800, 400, Attr(0, 0, 9)));
  ASSERT_TRUE(FileOut(doc, path.u16string(), 600));
}

// The same content in DXF: R2000 in code page 932, or R2018 in UTF-8.
std::string DxfOverlayText(bool utf8) {
  // The non-UTF-8 variant uses these byte strings in place of the source literals. The file is
  // written in binary, so the bytes reach the reader unchanged.
  const std::string piping = utf8 ? "配管" : "\x94\x7A\x8A\xC7";
  const std::string reference = utf8 ? "【基準点】" : "\x81\x79\x8A\xEE\x8F\x80\x93\x5F\x81\x7A";
  std::string s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" +
                  std::string(utf8 ? "AC1032" : "AC1015") + "\n9\n$INSUNITS\n70\n4\n";
  // $DWGCODEPAGE is written only for the R2000 variant, because from AC1021 on texts are read as
  // UTF-8 whatever the header says.
  if (!utf8) s += "9\n$DWGCODEPAGE\n3\nANSI_932\n";
  s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  s += "0\nLINE\n8\n0\n10\n300\n20\n400\n11\n5300\n21\n400\n";
  s += "0\nCIRCLE\n8\n0\n10\n800\n20\n900\n40\n150\n";
  s += "0\nTEXT\n8\n0\n10\n300\n20\n1400\n40\n250\n1\n" + piping + "\n";
  // This TEXT carries group 62 and has the reference content. The test expects it to serve as the
  // overlay's reference point and to be left out of the merged texts.
  s += "0\nTEXT\n8\n0\n62\n3\n10\n300\n20\n400\n40\n250\n1\n" + reference + "\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

// Merge runs "merge" with the shared plan.jww base, group C and --real-size, then writes
// x_<overlay>.jww and reads it back into out. It uses EXPECT, not ASSERT, so a failed run still
// leaves the count checks in the caller to report what differs.
class DxfOverlay : public MergeCommand {
 protected:
  TJwwData& Merge(const std::string& overlay, TJwwData& out) {
    const std::string result = PathOf("x_" + overlay + ".jww");
    const Outcome r = Run({"merge", "--base", PathOf("plan.jww"), "--out", result, PathOf(overlay),
                           "--group", "C", "--real-size"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(FileIn(out, PathFromUtf8(result).u16string()));
    return out;
  }
};

// The JWW overlay's result serves as the reference, and each DXF variant must match it entity by
// entity to within 1e-9.
TEST_F(DxfOverlay, LandsWhereTheSameJwwOverlayLandsWithItsJapaneseTexts) {
  WriteBase(dir_.path() / "plan.jww");
  WriteJwwOverlay(dir_.path() / "overlay.jww");
  TJwwData jww;
  Merge("overlay.jww", jww);
  for (const bool utf8 : {false, true}) {
    const std::string name = utf8 ? "overlay_r2018.dxf" : "overlay_r2000.dxf";
    {
      std::ofstream f(dir_.path() / name, std::ios::binary);
      f << DxfOverlayText(utf8);
    }
    TJwwData dxf;
    Merge(name, dxf);
    // These counts use ASSERT because the indexed loops below rely on both results being the same
    // size.
    ASSERT_EQ(dxf.EntLineN(), jww.EntLineN()) << name;
    ASSERT_EQ(dxf.EntEnkoN(), jww.EntEnkoN()) << name;
    ASSERT_EQ(dxf.EntMojiN(), jww.EntMojiN()) << name;
    for (int i = 0; i < jww.EntLineN(); ++i) {
      const TEntJwwLine &a = jww.EntLine[i], &b = dxf.EntLine[i];
      EXPECT_NEAR(a.start_x, b.start_x, 1e-9);
      EXPECT_NEAR(a.start_y, b.start_y, 1e-9);
      EXPECT_NEAR(a.end_x, b.end_x, 1e-9);
      EXPECT_NEAR(a.end_y, b.end_y, 1e-9);
      EXPECT_EQ(a.att.nGLayer, b.att.nGLayer);
    }
    // The base has no arcs, so index 0 is the overlay's circle.
    const TEntJwwEnko &ja = jww.EntEnko[0], &da = dxf.EntEnko[0];
    EXPECT_NEAR(ja.start_x, da.start_x, 1e-9);
    EXPECT_NEAR(ja.start_y, da.start_y, 1e-9);
    EXPECT_NEAR(ja.dHankei, da.dHankei, 1e-9);
    EXPECT_EQ(da.att.nGLayer, kGroupC);
    for (int i = 0; i < jww.EntMojiN(); ++i) {
      const TEntJwwMoji &a = jww.EntMoji[i], &b = dxf.EntMoji[i];
      EXPECT_EQ(a.str, b.str) << name;
      EXPECT_NEAR(a.start_x, b.start_x, 1e-9);
      EXPECT_NEAR(a.start_y, b.start_y, 1e-9);
      EXPECT_NEAR(a.end_x, b.end_x, 1e-9);
      EXPECT_NEAR(a.dSizeY, b.dSizeY, 1e-9);
    }
    // The overlay's line starts 700 left of and 1600 below the base's reference point.
    EXPECT_NEAR(dxf.EntLine[1].start_x, 1000, 1e-9);
    EXPECT_NEAR(dxf.EntLine[1].start_y, 2000, 1e-9);
    ASSERT_EQ(dxf.EntMojiN(), 2);  // the overlay's reference text is not copied
    // Index 0 is the base's reference text, so the overlay's only copied text comes next.
    EXPECT_EQ(dxf.EntMoji[1].str, u"配管");
  }
}

// Only LINE is read here, and the file holds one LINE and one 3DFACE. The merge still succeeds,
// the 3DFACE count appears on stderr despite --quiet and in the report, and the output holds the
// base's line plus the overlay's, making 2. The uppercase .DXF suffix is accepted.
TEST_F(DxfOverlay, WhatItLosesIsAWarningAndInTheReport) {
  WriteBase(dir_.path() / "plan.jww");
  {
    std::ofstream f(dir_.path() / "lossy.DXF", std::ios::binary);
    f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
         "0\n3DFACE\n8\n0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  }
  const Outcome r = Run({"merge", "--base", PathOf("plan.jww"), "--out", PathOf("x.jww"),
                         PathOf("lossy.DXF"), "--report", PathOf("report.json"), "--quiet"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.err.find("3DFACE 1"), std::string::npos) << r.err;
  EXPECT_NE(Contents(dir_.path() / "report.json").find("3DFACE 1"), std::string::npos);
  EXPECT_EQ(LinesIn(PathOf("x.jww")), 2);
}

TEST_F(DxfOverlay, InfoTellsWhatADxfHoldsAndWhatItLoses) {
  {
    std::ofstream f(dir_.path() / "a.dxf", std::ios::binary);
    f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
         "0\nMESH\n8\n0\n0\nENDSEC\n0\nEOF\n";
  }
  // With no HEADER section, info lists the types it read and those it skipped, and reports the
  // units as assumed millimetres.
  const Outcome r = Run({"info", PathOf("a.dxf")});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("DXF entities read: LINE 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("not read: MESH 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("units millimetres (assumed)"), std::string::npos) << r.out;
  {
    std::ofstream f(dir_.path() / "b.dxf", std::ios::binary);
    // This header line alone is enough for info to refuse the file with status 1.
    f << "AutoCAD Binary DXF\r\n";
  }
  const Outcome bad = Run({"info", PathOf("b.dxf")});
  EXPECT_EQ(bad.exit_status, 1);
  EXPECT_NE(bad.err.find("binary DXF"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace plandock::test
