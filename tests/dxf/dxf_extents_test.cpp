// What a drawing's picture needs from its DXF: a drawing written by us reads
// back onto its own layer groups and layers, a text stored without a run
// keeps the run it is shown with, and points keep their marker size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dxf/dxf_file.h"
#include "dxf/dxf_fixture.h"
#include "dxf/dxf_writer.h"
#include "render/display_list.h"
#include "support/doc_builder.h"
#include "support/support.h"
#include "util/text.h"

namespace plandock::dxf {
namespace {

using plandock::test::Add;
using plandock::test::Attr;
using test::DxfFile;
using test::DxfParts;
using test::Groups;

// `doc` written as DXF and read back into `back`.
void RoundTrip(const TJwwData& doc, TJwwData& back, DxfReadReport& report,
               const DxfReadOptions& options = {}) {
  // Writes into a fresh temporary folder at the default DXF version; an ASSERT failing inside this
  // helper returns only from the helper, so callers go on to check whatever back holds.
  plandock::test::ScopedTempDir dir;
  const std::u16string path = Utf8ToText(plandock::test::Utf8Of(dir.path() / "x.dxf"));
  ASSERT_TRUE(WriteDxf(doc, path, kDefaultDxfVersion));
  ASSERT_TRUE(ReadDxf(path, back, report, options).ok());
}

void ExpectSameExtents(const TJwwData& a, const TJwwData& b) {
  const render::Box x = render::Extents(render::BuildDisplayList(a));
  const render::Box y = render::Extents(render::BuildDisplayList(b));
  // The tolerance is one part in 10^9 of the larger side of a's extents, so it scales with the
  // drawing.
  const double tol = 1e-9 * std::max(x.x1 - x.x0, x.y1 - x.y0);
  EXPECT_NEAR(x.x0, y.x0, tol);
  EXPECT_NEAR(x.y0, y.y0, tol);
  EXPECT_NEAR(x.x1, y.x1, tol);
  EXPECT_NEAR(x.y1, y.y1, tol);
}

TEST(DxfExtents, OurLayersReadBackOntoTheirGroupsAndLayers) {
  TJwwData doc;
  plandock::test::InitDrawing(doc);
  // One line on each layer of group 0, at x equal to the layer number, so layers 0 to 15 each
  // carry an entity.
  for (int l = 0; l < 16; ++l) Add(doc, plandock::test::Line(l, 0, l, 1, Attr(0, l)));
  // The layer index is group times 16 plus layer: here group A, layer 3.
  doc.EntLay[0xA * 16 + 3].aStrLayName = u"壁";
  doc.EntLay[0xA * 16 + 3].aanLay = kLayHidden;
  Add(doc, plandock::test::Line(-50, 0, 0, 0, Attr(0xA, 3)));  // hidden: left out of the extents
  Add(doc, plandock::test::Line(0, 0, 0, 70, Attr(0xF, 0xF)));
  TJwwData back;
  DxfReadReport report;
  DxfReadOptions options;
  options.layer_group = 4;  // only for files not of ours
  RoundTrip(doc, back, report, options);
  // No layers were folded together, and each line comes back on its own group and layer despite
  // layer_group 4.
  EXPECT_TRUE(report.folded_layers.empty());
  ASSERT_EQ(back.EntLine.size(), doc.EntLine.size());
  for (size_t i = 0; i < doc.EntLine.size(); ++i) {
    EXPECT_EQ(back.EntLine[i].att.nGLayer, doc.EntLine[i].att.nGLayer) << i;
    EXPECT_EQ(back.EntLine[i].att.nLayer, doc.EntLine[i].att.nLayer) << i;
  }
  EXPECT_EQ(back.EntLay[0xA * 16 + 3].aStrLayName, u"壁");
  EXPECT_EQ(back.EntLay[0xA * 16 + 3].aanLay, kLayHidden);
  // Group F, layer F keeps no name and stays visible.
  EXPECT_EQ(back.EntLay[0xF * 16 + 0xF].aStrLayName, u"");
  EXPECT_NE(back.EntLay[0xF * 16 + 0xF].aanLay, kLayHidden);
  ExpectSameExtents(doc, back);
}

TEST(DxfExtents, OtherFilesLayersTakeOneGroupInOrderOfUse) {
  struct Case {
    const char* what;
    std::string table;   // LAYER entries besides "0"
    std::string layers;  // the layers of three points, in order
    int group[3], layer[3];
  };
  // Makes one LAYER table entry with flags 0 for the name given.
  auto row = [](const char* name) { return Groups(std::string("0|LAYER|2|") + name + "|70|0"); };
  // Traced from the rows: when every table name has the form group-layer in hexadecimal, each
  // point lands on that group and layer, in either case (b-f is 11, 15), and layer 0 goes onto the
  // chosen group 5. If any name is of another kind, if the form has more characters after it, or
  // if there is no table, all layers go onto group 5, numbered in order of first use.
  const Case cases[] = {
      {"all named as ours", row("1-2 壁") + row("B-F"), "1-2 壁|b-f|0", {1, 11, 5}, {2, 15, 0}},
      {"one name of another kind among ours",
       row("1-2") + row("WALLS"),
       "1-2|WALLS|1-2",
       {5, 5, 5},
       {0, 1, 0}},
      {"a name like ours with more after it", row("A-12"), "A-12|A-12|0", {5, 5, 5}, {0, 0, 1}},
      {"no table: names alone tell nothing", "", "1-2|3-4|1-2", {5, 5, 5}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DxfParts p;
    if (!c.table.empty()) p.tables = Groups("0|TABLE|2|LAYER") + c.table + Groups("0|ENDTAB");
    std::string names = c.layers;
    for (int i = 0; i < 3; ++i) {
      // Splits off the next layer name at the bar; after the last name, names becomes empty.
      const size_t bar = names.find('|');
      p.entities += Groups("0|POINT|8|" + names.substr(0, bar) + "|10|0|20|0");
      names = bar == std::string::npos ? "" : names.substr(bar + 1);
    }
    TJwwData doc;
    DxfReadOptions options;
    options.layer_group = 5;
    ASSERT_TRUE(test::ReadText(DxfFile(p), doc, options).result.ok());
    ASSERT_EQ(doc.EntTen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(doc.EntTen[i].att.nGLayer, c.group[i]) << i;
      EXPECT_EQ(doc.EntTen[i].att.nLayer, c.layer[i]) << i;
    }
  }
}

TEST(DxfExtents, ATextStoredWithoutARunKeepsTheRunItIsShownWith) {
  TJwwData doc;
  plandock::test::InitDrawing(doc);
  doc.EntLgrp[3].adScale = 50;
  // "A壁" 2 wide with spacing 1 at 1:50: (1 + 1 + 2) * 50 = 200 along 90 degrees.
  TEntJwwMoji t = plandock::test::Text(u"A壁", 10, 20, 10, 20, Attr(3, 0), 2);
  t.dKankaku = 1;
  t.degKakudo = 90;
  Add(doc, t);
  Add(doc, plandock::test::Line(0, 0, 5, 5, Attr(3, 0)));
  TJwwData back;
  DxfReadReport report;
  RoundTrip(doc, back, report);
  ASSERT_EQ(back.EntMoji.size(), 1u);
  // The read-back end lies 200 straight above the start, and height times scale gives 100, a size
  // of 2 at 1:50.
  EXPECT_NEAR(back.EntMoji[0].end_x, 10, 1e-9);
  EXPECT_NEAR(back.EntMoji[0].end_y, 220, 1e-9);
  EXPECT_NEAR(back.EntMoji[0].dSizeY * back.EntLgrp[3].adScale, 100, 1e-9);
  ExpectSameExtents(doc, back);
}

TEST(DxfExtents, PointsKeepTheirMarkerSize) {
  TJwwData doc;
  plandock::test::InitDrawing(doc);
  doc.EntLgrp[1].adScale = 20;
  doc.EntCol[2].adPrtTenHankei = 0.4;  // 8 drawing units at 1:20
  Add(doc, plandock::test::Point(0, 0, Attr(1, 0, 2)));
  Add(doc, plandock::test::Point(100, 30, Attr(1, 0, 2)));
  TJwwData back;
  DxfReadReport report;
  RoundTrip(doc, back, report);
  const render::DisplayList list = render::BuildDisplayList(back);
  ASSERT_EQ(list.markers.size(), 2u);
  // The radius of 8 drawing units read back equals the print radius times the scale.
  EXPECT_NEAR(list.markers[0].radius, 8, 1e-9);
  ExpectSameExtents(doc, back);
}

TEST(DxfExtents, PointSizeOfOtherFiles) {
  struct Case {
    const char* what;
    std::string header;
    double radius;
  };
  // In DXF $INSUNITS 5 is centimetres and 4 millimetres; the first row's size of 3 becomes a
  // radius of 15, and without a positive $PDSIZE the radius falls back to 0.3.
  const Case cases[] = {
      {"a size in the file's units", "9|$INSUNITS|70|5|9|$PDSIZE|40|3", 15},
      {"none: the default radius", "9|$INSUNITS|70|4", 0.3},
      {"a share of the view: the default", "9|$INSUNITS|70|4|9|$PDSIZE|40|-5", 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DxfParts p;
    p.header = Groups(c.header);
    p.entities = Groups("0|POINT|8|0|10|0|20|0");
    TJwwData doc;
    ASSERT_TRUE(test::ReadText(DxfFile(p), doc).result.ok());
    const render::DisplayList list = render::BuildDisplayList(doc);
    ASSERT_EQ(list.markers.size(), 1u);
    EXPECT_NEAR(list.markers[0].radius, c.radius, 1e-12);
  }
}

}  // namespace
}  // namespace plandock::dxf
