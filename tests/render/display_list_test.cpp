/*
 * Checks that BuildDisplayList turns small drawings into the expected primitives, colours, dash
 * patterns, paper sizes and budget cut-offs, and that Extents covers what it draws. Each table
 * case builds a TJwwData on tables filled by InitTables, renders it with its RenderOptions and
 * compares the text from Describe, one line per primitive with numbers trimmed by N. The remaining
 * tests inspect the list's line_types, texts, markers, strings and truncated flag directly.
 * InitTables must run before a case's build step, since the expected colours and point radii come
 * from the tables it fills.
 */
#include "render/display_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

#include "support/doc_builder.h"
#include "util/text.h"

namespace plandock::render {
namespace {

using test::Add;
using test::Attr;

constexpr double kPi = std::numbers::pi;

// Prints with three decimals, then trims trailing zeros and a bare point, so 6.2831853 gives
// "6.283", 10 gives "10" and 2.5 gives "2.5"; values within 5e-4 of zero print as "0", never "-0".
std::string N(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}
std::string P(Point2 p) { return N(p.x) + "," + N(p.y); }

// One line per primitive, so a table row states a whole picture by hand.
std::string Describe(const DisplayList& list) {
  std::string out;
  for (const Primitive& p : list.primitives) {
    char head[64];
    // Layer group and layer print in hex, and the colour as six hex digits with red first, so a
    // stored blue-green-red 0x00332211 shows as #112233.
    std::snprintf(head, sizeof head, " %X-%X #%06X", p.layer_group, p.layer, p.rgb);
    switch (p.kind) {
      case PrimitiveKind::kPolyline:
        out += std::string("line") + head + " t" + std::to_string(p.line_type);
        // A polyline or polygon owns count entries of the shared points array, starting at data.
        for (uint32_t i = 0; i < p.count; ++i) out += " " + P(list.points[p.data + i]);
        break;
      case PrimitiveKind::kPolygon:
        out += std::string("fill") + head;
        for (uint32_t i = 0; i < p.count; ++i) out += " " + P(list.points[p.data + i]);
        break;
      case PrimitiveKind::kArc: {
        // Arcs, texts and markers use data as an index into their own arrays instead of points.
        const ArcGeom& a = list.arcs[p.data];
        out += std::string("arc") + head + " c=" + P(a.c) + " u=" + P(a.u) + " v=" + P(a.v) +
               " from " + N(a.start) + " by " + N(a.sweep);
        break;
      }
      case PrimitiveKind::kText: {
        const TextGeom& t = list.texts[p.data];
        // The text itself lives once in list.strings and is reached through t.text.
        out += std::string("text") + head + " '" + TextToUtf8(list.strings[t.text]) + "' at " +
               P(t.pos) + " h=" + N(t.height) + " a=" + N(t.angle_deg) + " len=" + N(t.length);
        break;
      }
      case PrimitiveKind::kMarker: {
        const MarkerGeom& m = list.markers[p.data];
        out += std::string("point") + head + " at " + P(m.pos) + " r=" + N(m.radius);
        break;
      }
    }
    out += "\n";
  }
  return out;
}

// Print colours 0x0000cc for pen c (stored 0x00BBGGRR: blue byte first),
// screen colours 0xcc0000, and SXF colour 5 a print colour of its own.
void InitTables(TJwwData& doc) {
  test::InitDrawing(doc);
  for (int c = 0; c < 10; ++c) {
    // Stored blue byte first, so pen c prints as #00000c: pen 5 gives #000005.
    doc.EntCol[c].aPrtPenColor = c << 16;
    // Screen colour c lands in the red byte and shows as #0c0000, which is why the screen-colour
    // case expects #030000 for pen 3.
    doc.EntCol[c].aPenColor = c;
    // Printed point radius of 0.5 paper mm; the point case scales it by its group, 0.5 × 50 = 25.
    doc.EntCol[c].adPrtTenHankei = 0.5;
  }
  doc.EntCol[0].aPenColor = 0x000000;  // black screen background
  // Attribute colour 105 picks this SXF entry: 0x563412 shows as #123456, and its screen colour
  // 0x0000FF as #FF0000.
  doc.EntColS[5].aPrtPenColor = 0x563412;
  doc.EntColS[5].aPenColor = 0x0000FF;
}

// A table row: build adds entities to a document already set up by InitTables, options go to
// BuildDisplayList, and expected is the full Describe text.
struct Case {
  const char* name;
  std::function<void(TJwwData&)> build;
  RenderOptions options;
  std::string expected;
};

const Case kCases[] = {
    {"line on its layer, pen colour and line type",
     [](TJwwData& d) { Add(d, test::Line(0, 0, 10, 5, Attr(2, 3, 5, 2))); },
     {},
     "line 2-3 #000005 t2 0,0 10,5\n"},
    {"circle and tilted flattened quarter ellipse",
     [](TJwwData& d) {
       // A full circle of radius 2 gives u=(2,0), v=(0,2) and a sweep of 2π, printed 6.283.
       Add(d, test::Arc(5, 5, 2));
       TEntJwwEnko e = test::Arc(0, 0, 4, Attr(0, 0, 2));
       e.bZenEnFlg = 0;
       e.radKaishiKaku = kPi / 4;
       e.radEnkoKaku = kPi / 2;
       // A quarter-turn tilt makes the major axis u=(0,4); flattening 0.5 gives v of length 2 a
       // further quarter turn on, (-2,0); start π/4 and sweep π/2 print as 0.785 and 1.571.
       e.radKatamukiKaku = kPi / 2;
       e.dHenpeiRitsu = 0.5;
       Add(d, e);
     },
     {},
     "arc 0-0 #000001 c=5,5 u=2,0 v=0,2 from 0 by 6.283\n"
     "arc 0-0 #000002 c=0,0 u=0,4 v=-2,0 from 0.785 by 1.571\n"},
    {"point marker: the printed radius at the group's scale",
     [](TJwwData& d) {
       d.EntLgrp[1].adScale = 50;
       Add(d, test::Point(3, 4, Attr(1, 0, 3)));
     },
     {},
     "point 1-0 #000003 at 3,4 r=25\n"},
    {"text at 30 degrees, height from its own run",
     [](TJwwData& d) {
       // "AB": two half-width characters of width 2 take 2 paper mm; the run
       // spans 200 drawing units, so 100 units a paper mm.
       const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
       TEntJwwMoji t = test::Text(u"AB", 1, 1, 1 + 200 * c, 1 + 200 * s, Attr(0, 1, 4), 2);
       t.degKakudo = 30;
       Add(d, t);
     },
     {},
     "text 0-1 #000004 'AB' at 1,1 h=200 a=30 len=200\n"},
    {"text stored without a run: the run its characters and spacing take",
     [](TJwwData& d) {
       // "A漢" 2 wide with spacing 1: 1 + 1 + 2 paper mm, 200 units at 1:50.
       d.EntLgrp[2].adScale = 50;
       TEntJwwMoji t = test::Text(u"A漢", 5, 5, 5, 5, Attr(2, 0), 2);
       t.dKankaku = 1;
       t.degKakudo = 90;
       Add(d, t);
     },
     {},
     "text 2-0 #000001 'A漢' at 5,5 h=100 a=90 len=200\n"},
    {"dimension: its line and its text",
     [](TJwwData& d) {
       TEntJwwSunpo s;
       s.att = Attr(0, 2, 1);
       // The line and text carry their own attributes, so colours 6 and 7 appear rather than the
       // dimension's colour 1.
       s.Sen = test::Line(0, 0, 10, 0, Attr(0, 2, 6));
       s.Moji = test::Text(u"10", 4, 1, 6, 1, Attr(0, 2, 7), 2);
       Add(d, s);
     },
     {},
     "line 0-2 #000006 t1 0,0 10,0\n"
     "text 0-2 #000007 '10' at 4,1 h=2 a=0 len=2\n"},
    {"solid in its own colour and in an SXF colour",
     [](TJwwData& d) {
       TEntJwwSolid s = test::Solid(0, 0, 4, 0, 4, 3, 0, 3, Attr(0, 0, 10));
       s.Color = 0x00332211;  // stored blue-green-red
       Add(d, s);
       Add(d, test::Solid(0, 0, 1, 0, 1, 1, 0, 1, Attr(0, 0, 105)));
     },
     {},
     "fill 0-0 #112233 0,0 4,0 4,3 0,3\n"
     "fill 0-0 #123456 0,0 1,0 1,1 0,1\n"},
    {"screen colours: SXF and standard from the screen columns",
     [](TJwwData& d) {
       Add(d, test::Line(0, 0, 1, 0, Attr(0, 0, 105)));
       Add(d, test::Line(0, 0, 1, 0, Attr(0, 0, 3)));
     },
     {.screen_colors = true},
     "line 0-0 #FF0000 t1 0,0 1,0\n"
     "line 0-0 #030000 t1 0,0 1,0\n"},
    {"hidden layer and hidden layer group are left out",
     [](TJwwData& d) {
       // Layers are indexed group × 16 + layer, so this hides layer 4 of group 1; with group 2
       // hidden too, only the 1-5 line survives.
       d.EntLay[1 * 16 + 4].aanLay = kLayHidden;
       d.EntLgrp[2].anGLay = kLayHidden;
       Add(d, test::Line(0, 0, 1, 0, Attr(1, 4)));
       Add(d, test::Line(0, 0, 2, 0, Attr(2, 0)));
       Add(d, test::Line(0, 0, 3, 0, Attr(1, 5)));
     },
     {},
     "line 1-5 #000001 t1 0,0 3,0\n"},
    {"hidden ones drawn when asked",
     [](TJwwData& d) {
       d.EntLay[1 * 16 + 4].aanLay = kLayHidden;
       Add(d, test::Line(0, 0, 1, 0, Attr(1, 4)));
     },
     {.show_hidden = true},
     "line 1-4 #000001 t1 0,0 1,0\n"},
    {"only the chosen layer groups",
     [](TJwwData& d) {
       // layer_groups is a bit mask of groups; 1u << 3 keeps group 3 alone.
       Add(d, test::Line(0, 0, 1, 0, Attr(0, 0)));
       Add(d, test::Line(0, 0, 2, 0, Attr(3, 0)));
     },
     {.layer_groups = 1u << 3},
     "line 3-0 #000001 t1 0,0 2,0\n"},
    {"block nested twice, each turned a quarter and scaled",
     [](TJwwData& d) {
       // Inner: (1,0) + 2·R90·p maps the line (0,0)-(1,0) to (1,0)-(1,2);
       // outer: (10,0) + 3·R90·q maps those to (10,3) and (4,3).
       TEntJwwBlockDef& inner = test::AddBlockDef(d, 1, u"inner");
       Add(inner, test::Line(0, 0, 1, 0, Attr(5, 5, 8)));
       TEntJwwBlockDef& outer = test::AddBlockDef(d, 2, u"outer");
       TEntJwwBlock in = test::Insert(1, 1, 0, Attr(6, 6));
       in.radKaitenKaku = kPi / 2;
       in.dBairitsuX = in.dBairitsuY = 2;
       Add(outer, in);
       TEntJwwBlock top = test::Insert(2, 10, 0, Attr(4, 7));
       top.radKaitenKaku = kPi / 2;
       top.dBairitsuX = top.dBairitsuY = 3;
       Add(d, top);
     },
     {},
     "line 4-7 #000008 t1 10,3 4,3\n"},
    {"a block that contains itself is drawn once",
     [](TJwwData& d) {
       TEntJwwBlockDef& self = test::AddBlockDef(d, 7, u"self");
       Add(self, test::Line(0, 0, 1, 0));
       Add(self, test::Insert(7, 5, 0));
       // The insert of block 7 inside block 7 is not followed, so its line comes out exactly once.
       Add(d, test::Insert(7, 0, 0));
     },
     {},
     "line 0-0 #000001 t1 0,0 1,0\n"},
    {"damaged entries: unknown kind, index past the array, missing definition, image text",
     [](TJwwData& d) {
       // A kind of none, a line index past an empty line array, an insert of undefined block 99
       // and a text starting with ^@BM all yield no primitive.
       d.AddEntNo(kEntNone, 0);
       d.AddEntNo(kEntLine, 5);
       Add(d, test::Insert(99, 0, 0));
       Add(d, test::Text(u"^@BMimage.bmp,100,100", 0, 0, 1, 0));
       Add(d, test::Line(0, 0, 1, 1, Attr(17, 0)));  // group 17 means 0
     },
     {},
     "line 0-0 #000001 t1 0,0 1,1\n"},
};

TEST(DisplayListTest, SmallDrawingsGiveTheirPrimitives) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh document per case keeps table changes made by one build from reaching the next.
    TJwwData doc;
    InitTables(doc);
    c.build(doc);
    EXPECT_EQ(Describe(BuildDisplayList(doc, c.options)), c.expected);
  }
}

TEST(DisplayListTest, LineTypesBecomeDashPatternsOfOnePeriod) {
  TJwwData doc;
  InitTables(doc);
  // One period of `unit` steps, each `pitch` dots, starting with a drawn run.
  doc.EntLtp1[0] = {static_cast<int32_t>(0x99999999u), 4, 1, 10};   // style 2: 1001
  doc.EntLtp1[1] = {static_cast<int32_t>(0xF0F0F0F0u), 8, 1, 10};   // style 3: 11110000
  // Bits FFF99FFF run 26 set across the wrap, 2 clear, 2 set, 2 clear; at pitch 2 these become 52,
  // 4, 4, 4, listed from a drawn run as 4, 4, 52, 4.
  doc.EntLtp3[0] = {static_cast<int32_t>(0xFFF99FFFu), 32, 2, 20};  // style 16, double pitch
  doc.EntLtp1[2] = {-1, 8, 1, 10};                                  // no gap: solid
  // Line type 47 shows user-defined entry 17: each pitch comes out four times larger and the three
  // steps appear twice.
  doc.EntLtpS[17].anUDLTypeSegment = 3;                             // user-defined, paper mm
  doc.EntLtpS[17].aadUDLTypePitch = {2, 1, 0.5};
  const DisplayList list = BuildDisplayList(doc);
  using V = std::vector<float>;
  // Type 1 is solid, and so is type 4, whose pattern -1 has every bit set; type 2's 1001 wraps
  // into 2 drawn, 2 gap.
  EXPECT_EQ(list.line_types[1].dashes, V{});
  EXPECT_EQ(list.line_types[2].dashes, (V{2, 2}));
  EXPECT_EQ(list.line_types[3].dashes, (V{4, 4}));
  EXPECT_EQ(list.line_types[4].dashes, V{});
  EXPECT_EQ(list.line_types[16].dashes, (V{4, 4, 52, 4}));
  EXPECT_EQ(list.line_types[47].dashes, (V{8, 4, 2, 8, 4, 2}));
}

TEST(DisplayListTest, PaperSizesFollowTheUnitsTheDrawingIsStoredIn) {
  // The same text and point, once in a drawing stored at paper size (runs as
  // long as their characters) and once at real size on a 1:100 group.
  for (const double units : {1.0, 100.0}) {
    SCOPED_TRACE(units);
    TJwwData doc;
    InitTables(doc);
    doc.EntLgrp[0].adScale = 100;
    doc.EntLgrp[1].adScale = 100;
    // Two full-width characters of width 2 take 4 paper mm, so a run of 4·units means units
    // drawing units per paper mm; height and point radius follow that ratio, not the groups' 1:100
    // scale.
    Add(doc, test::Text(u"ＡＢ", 0, 0, 4 * units, 0, Attr(0, 0), 2));
    Add(doc, test::Point(0, 0, Attr(1, 0)));  // a group without texts
    const DisplayList list = BuildDisplayList(doc);
    ASSERT_EQ(list.texts.size(), 1u);
    ASSERT_EQ(list.markers.size(), 1u);
    EXPECT_DOUBLE_EQ(list.texts[0].height, 2 * units);
    EXPECT_DOUBLE_EQ(list.markers[0].radius, 0.5 * units);
  }
}

TEST(DisplayListTest, ExponentialNestingStopsAtTheBudget) {
  // Each definition inserts the one below it twice: 2^40 lines if expanded.
  TJwwData doc;
  InitTables(doc);
  Add(test::AddBlockDef(doc, 0, u"leaf"), test::Line(0, 0, 1, 0));
  for (uint32_t n = 1; n <= 40; ++n) {
    TEntJwwBlockDef& def = test::AddBlockDef(doc, n, u"level");
    Add(def, test::Insert(n - 1, 0, 0));
    Add(def, test::Insert(n - 1, 1, 0));
  }
  // Expanding the top level would take 2^40 lines; the budget stops at exactly 1000 primitives and
  // sets truncated.
  Add(doc, test::Insert(40, 0, 0));
  RenderOptions options;
  options.primitive_budget = 1000;
  const DisplayList list = BuildDisplayList(doc, options);
  EXPECT_TRUE(list.truncated);
  EXPECT_EQ(list.primitives.size(), 1000u);
}

TEST(DisplayListTest, ATextInsertedManyTimesIsStoredOnceAndCountsAgainstItsBudget) {
  TJwwData doc;
  InitTables(doc);
  TEntJwwBlockDef& def = test::AddBlockDef(doc, 1, u"label");
  Add(def, test::Text(std::u16string(1000, u'x'), 0, 0, 1000, 0));
  for (int i = 0; i < 50; ++i) Add(doc, test::Insert(1, i, 0));
  RenderOptions options;
  // Each insert costs 1000 characters, so a budget of 20,000 admits exactly 20 of the 50 texts.
  options.text_budget = 20'000;
  const DisplayList list = BuildDisplayList(doc, options);
  EXPECT_TRUE(list.truncated);
  EXPECT_EQ(list.texts.size(), 20u);
  EXPECT_EQ(list.strings.size(), 3u);  // the empty string, the font name and the text
}

TEST(DisplayListTest, ExtentsCoverArcsTextsAndMarkers) {
  TJwwData doc;
  InitTables(doc);
  Add(doc, test::Arc(0, 0, 5));
  Add(doc, test::Text(u"AB", 10, 0, 12, 0, Attr(), 2));  // 2 high, 2 long
  Add(doc, test::Point(-20, 1));
  // The circle spans y -5..5, the text x 10..12 and y 0..2, and the point at x -20 widens by its
  // 0.5 radius to -20.5.
  const Box box = Extents(BuildDisplayList(doc));
  EXPECT_DOUBLE_EQ(box.x0, -20.5);
  EXPECT_DOUBLE_EQ(box.x1, 12);
  EXPECT_DOUBLE_EQ(box.y0, -5);
  EXPECT_DOUBLE_EQ(box.y1, 5);
}

}  // namespace
}  // namespace plandock::render
