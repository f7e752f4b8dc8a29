// Varied files written by Debian's ezdxf at test time: each reads, and every
// entity ezdxf wrote is either read or reported, type by type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "dxf/dxf_file.h"
#include "support/support.h"

namespace plandock::dxf {
namespace {

namespace fs = std::filesystem;

// Debian's own Python, which is where its ezdxf package is installed.
constexpr char kPython[] = "/usr/bin/python3";

// Writes one file per DXF version into argv[1] and, beside each, the count of
// every entity type in model space and in the named blocks it inserts.
constexpr char kScript[] = R"PY(
import sys, collections, ezdxf
from ezdxf.math import Vec2
out = sys.argv[1]
for ver, enc in (("R12", "cp932"), ("R2000", "cp932"), ("R2010", "utf8"), ("R2018", "utf8")):
    doc = ezdxf.new(ver, setup=True)
    doc.header["$INSUNITS"] = 6  # metres
    if enc == "cp932":
        doc.encoding = "cp932"  # writes $DWGCODEPAGE ANSI_932
    doc.layers.add("壁", color=1)
    doc.layers.add("OFF", color=3).off()
    msp = doc.modelspace()
    blk = doc.blocks.new("DOOR", base_point=(1, 1))
    blk.add_line((1, 1), (2, 1))
    blk.add_arc((1, 1), 1, 0, 90)
    msp.add_line((0, 0), (2, 0), dxfattribs={"layer": "壁"})
    msp.add_circle((1, 1), 0.5, dxfattribs={"color": 30})
    msp.add_arc((0, 0), 2, 30, 120)
    msp.add_point((3, 3))
    msp.add_text("配管 %%c50", dxfattribs={"height": 0.25, "layer": "OFF"}).set_pos((1, 2), align="MIDDLE_CENTER")
    msp.add_text("【基準点】", dxfattribs={"height": 0.25}).set_pos((5, 5))
    msp.add_polyline2d([(0, 0), (2, 0), (2, 2)])
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_blockref("DOOR", (4, 4), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 45})
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    if ver != "R12":
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (1, 0), (1, 1)], format="xyseb", close=True)
        msp.add_ellipse((0, 0), major_axis=(2, 1), ratio=0.5, start_param=0, end_param=3)
        msp.add_mtext("{\\fArial;一行目}\\P二行目", dxfattribs={"char_height": 0.2})
        msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(0, 0), (3, 0), (3, 3), (0, 3)], is_closed=True)
        p = msp.add_hatch(color=3)
        p.set_pattern_fill("ANSI31", scale=0.5)
        p.paths.add_polyline_path([(5, 0), (8, 0), (8, 3)], is_closed=True)
        msp.add_linear_dim(base=(0, 6), p1=(0, 5), p2=(3, 5)).render()
    name = f"{out}/{ver}.dxf"
    doc.saveas(name, encoding=enc)
    counts = collections.Counter(e.dxftype() for e in msp)
    for e in blk:
        counts[e.dxftype()] += 1
    with open(name + ".counts", "w") as f:
        for t, n in sorted(counts.items()):
            f.write(f"{t} {n}\n")
)PY";

// Both checks must pass for the test to run: the interpreter file has to exist, and a one-line
// import of ezdxf has to exit with status 0. The redirection discards the import's output, so only
// the exit status decides, and any failure makes the test skip rather than fail.
bool HaveEzdxf() {
  return fs::exists(kPython) &&
         test::RunShellCommand(std::string(kPython) + " -c \"import ezdxf\" >/dev/null 2>&1") == 0;
}

// Parses the ".counts" file that the script writes, one "TYPE N" pair per line, into a map.
// Reading stops at the first pair that does not parse, and if a type appears twice, its last count
// wins.
std::map<std::string, int64_t> Counts(const fs::path& p) {
  std::map<std::string, int64_t> m;
  std::istringstream in(test::FileContents(p));
  std::string type;
  int64_t n = 0;
  while (in >> type >> n) m[type] = n;
  return m;
}

// Unread counts by type, whatever the reason given in brackets.
std::map<std::string, int64_t> ByType(const std::map<std::string, int64_t>& unread) {
  std::map<std::string, int64_t> m;
  // Cuts each key at " (", so "INSERT (no such block)" and "INSERT (block inserts itself)" both
  // add to "INSERT". A key with no reason stays whole, because find returns npos and substr(0,
  // npos) takes the whole string.
  for (const auto& [key, n] : unread) m[key.substr(0, key.find(" ("))] += n;
  return m;
}

TEST(DxfEzdxfFiles, EveryVersionReadsWithEachEntityReadOrReported) {
  if (!HaveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (Debian package python3-ezdxf)";
  test::ScopedTempDir dir;
  { std::ofstream(dir.path() / "make.py") << kScript; }
  ASSERT_EQ(
      test::RunShellCommand(std::string(kPython) + " \"" + test::Utf8Of(dir.path() / "make.py") +
                            "\" \"" + test::Utf8Of(dir.path()) + "\""),
      0);
  // These must be the versions the script loops over; each names a "<version>.dxf" file and its
  // ".counts" companion.
  for (const char* version : {"R12", "R2000", "R2010", "R2018"}) {
    const fs::path file = dir.path() / (std::string(version) + ".dxf");
    TJwwData doc;
    DxfReadReport report;
    const DxfReadResult result = ReadDxf(file.u16string(), doc, report);
    ASSERT_TRUE(result.ok()) << version << ": " << result.message;
    const std::map<std::string, int64_t> unread = ByType(report.unread);
    for (const auto& [type, n] : Counts(fs::path(file).concat(".counts"))) {
      // Every type ezdxf wrote must be accounted for exactly once, as read or as unread, with a
      // type absent from a map counting 0. For example, LINE has a count of 2 (one in model space,
      // one in the DOOR block), so the reads and unreads of LINE must add to 2.
      const int64_t seen = (report.read.count(type) ? report.read.at(type) : 0) +
                           (unread.count(type) ? unread.at(type) : 0);
      EXPECT_EQ(seen, n) << version << " " << type;
    }
    // The script writes a 3DFACE in every version, and the reader is expected to report it as
    // unread each time. If it is missing, at() throws, and that also fails the test.
    EXPECT_EQ(unread.at("3DFACE"), 1) << version;
    // Metres to millimetres (R12 has no units: millimetres); the wall layer's line comes first.
    const bool r12 = std::string(version) == "R12";
    EXPECT_EQ(report.units_assumed, r12);
    ASSERT_GE(doc.EntLineN(), 1);
    // The first line runs from (0,0) to (2,0) in the script. With $INSUNITS 6 (metres) its end
    // lands at 2000 mm, while R12 keeps 2 because its units are assumed.
    EXPECT_DOUBLE_EQ(doc.EntLine[0].end_x, r12 ? 2 : 2000) << version;
    EXPECT_EQ(doc.EntLay[doc.EntLine[0].att.nLayer].aStrLayName, u"壁") << version;
    bool piping = false, reference = false;
    for (const TEntJwwMoji& t : doc.EntMoji) {
      piping |= t.str == u"配管 ⌀50";
      // Two texts must come through. The "%%c" in the piping text must arrive as the diameter
      // sign, and the reference text must carry pen colour 9, the auxiliary colour given to such
      // texts in the reader tests.
      reference |= t.str == u"【基準点】" && t.att.nPenColor == 9;
    }
    EXPECT_TRUE(piping) << version;
    EXPECT_TRUE(reference) << version;
  }
}

}  // namespace
}  // namespace plandock::dxf
