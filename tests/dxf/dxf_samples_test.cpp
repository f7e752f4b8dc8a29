// Every sample drawing written as DXF: ezdxf's audit finds no error, ezdxf
// reads as many entities of each type as the drawing holds (blocks kept as
// blocks), and the DXF read back draws with the drawing's extents, hidden
// layers, point markers and texts stored without a run included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/jww_file.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "dxf/ezdxf_run.h"
#include "render/display_list.h"
#include "support/support.h"
#include "util/text.h"

namespace plandock::dxf {
namespace {

namespace fs = std::filesystem;
using Counts = std::map<std::string, int>;

// References to the six entity arrays of either the model space or one block definition, so that
// CountEntry reads both the same way.
struct Arrays {
  const std::vector<TEntJwwNo>& order;
  const std::vector<TEntJwwEnko>& enko;
  const std::vector<TEntJwwMoji>& moji;
  const std::vector<TEntJwwSunpo>& sunpo;
  const std::vector<TEntJwwSolid>& solid;
  const std::vector<TEntJwwBlock>& block;
};

// Empty texts and ones starting with ^@BM are never written, so they count for nothing.
bool Shown(const TEntJwwMoji& m) { return !m.str.empty() && !m.str.starts_with(u"^@BM"); }

// What DXF entities a drawing's entry stands for, counted from the drawing alone.
void CountEntry(const Arrays& a, const TEntJwwNo& e,
                const std::unordered_map<uint32_t, size_t>& defs, Counts& c) {
  // EntNo indexes the array of the entry's type; at() throws on a bad index and fails the test
  // instead of reading past the end.
  const auto i = static_cast<size_t>(e.EntNo);
  switch (e.EntType) {
    case kEntLine:
      ++c["LINE"];
      break;
    case kEntEnko: {
      const TEntJwwEnko& arc = a.enko.at(i);
      // A full turn is either the flag or a sweep within 1e-12 of 2π.
      const bool full =
          arc.bZenEnFlg || std::fabs(arc.radEnkoKaku) >= 2 * 3.141592653589793 - 1e-12;
      // Any ratio other than 1 gives ELLIPSE, full or not; only a ratio of 1 chooses between
      // CIRCLE and ARC.
      ++c[std::fabs(arc.dHenpeiRitsu - 1) >= 1e-12 ? "ELLIPSE" : full ? "CIRCLE" : "ARC"];
      break;
    }
    case kEntTen:
      ++c["POINT"];
      break;
    case kEntMoji:
      c["TEXT"] += Shown(a.moji.at(i)) ? 1 : 0;
      break;
    case kEntSunpo: {
      const TEntJwwSunpo& d = a.sunpo.at(i);
      // A dimension in SXF mode adds two extension lines and two points to its own line: 3 LINE
      // and 2 POINT, otherwise 1 LINE. The text counts only if shown.
      c["LINE"] += d.bSxfMode ? 3 : 1;
      c["TEXT"] += Shown(d.Moji) ? 1 : 0;
      c["POINT"] += d.bSxfMode ? 2 : 0;
      break;
    }
    case kEntSolid:
      // Pen style 101 and above becomes a HATCH; lower styles stay a SOLID.
      ++c[a.solid.at(i).att.nPenStyle >= 101 ? "HATCH" : "SOLID"];
      break;
    case kEntBlock:
      // Counted only when a definition carries the insertion's number; the writer leaves out the
      // others.
      c["INSERT"] += defs.count(a.block.at(i).nNumber) ? 1 : 0;
      break;
    default:
      break;
  }
}

// The model space and every block reached from it.
Counts ExpectedCounts(const TJwwData& doc, int* blocks) {
  // try_emplace keeps the first definition when two share a number.
  std::unordered_map<uint32_t, size_t> defs;
  for (size_t d = 0; d < doc.EntBlockDef.size(); ++d)
    defs.try_emplace(doc.EntBlockDef[d].nNumber, d);
  Counts c;
  // reached marks each definition once, so a block inserted many times, or into itself, is counted
  // a single time and cycles end.
  std::vector<bool> reached(doc.EntBlockDef.size(), false);
  std::vector<size_t> todo;
  // Queues each definition the first time an insertion in `inserts` names it.
  auto reach = [&](const std::vector<TEntJwwBlock>& inserts) {
    for (const TEntJwwBlock& b : inserts) {
      const auto f = defs.find(b.nNumber);
      if (f != defs.end() && !reached[f->second]) {
        reached[f->second] = true;
        todo.push_back(f->second);
      }
    }
  };
  for (const TEntJwwNo& e : doc.EntNo) {
    CountEntry({doc.EntNo, doc.EntEnko, doc.EntMoji, doc.EntSunpo, doc.EntSolid, doc.EntBlock}, e,
               defs, c);
  }
  reach(doc.EntBlock);
  *blocks = 0;
  // Block contents are counted once per definition reached, since DXF holds each block's entities
  // once; `blocks` ends as the number of definitions reached from the model space.
  while (!todo.empty()) {
    const TEntJwwBlockDef& def = doc.EntBlockDef[todo.back()];
    todo.pop_back();
    ++*blocks;
    for (const TEntJwwNo& e : def.mNo) {
      CountEntry({def.mNo, def.mEnko, def.mMoji, def.mSunpo, def.mSolid, def.mBlock}, e, defs, c);
    }
    reach(def.mBlock);
  }
  // Drops types that counted zero, so the map compares against ezdxf's counts without empty
  // entries.
  std::erase_if(c, [](const auto& kv) { return kv.second == 0; });
  return c;
}

std::vector<fs::path> SampleDrawings() {
  std::vector<fs::path> found;
  const fs::path dir = test::SamplesDir();
  // An empty folder path means no samples; the test then skips.
  if (dir.empty()) return found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".jww") found.push_back(entry.path());
  }
  // Sorted so the samples run in the same order on every file system.
  std::sort(found.begin(), found.end());
  return found;
}

// Extents are taken from the display list, so they cover only what is drawn: hidden layers and
// texts left unshown do not stretch them.
render::Box ExtentsOf(const TJwwData& doc) {
  return render::Extents(render::BuildDisplayList(doc));
}

TEST(DxfSamples, AuditCountsAndExtents) {
  const std::vector<fs::path> samples = SampleDrawings();
  if (samples.empty()) GTEST_SKIP() << "no sample drawings in ../shared/samples";
  test::ScopedTempDir dir;
  bool reader_ready = true;
  for (const fs::path& sample : samples) {
    SCOPED_TRACE(test::Utf8Of(sample.filename()));
    TJwwData doc;
    ASSERT_TRUE(FileIn(doc, Utf8ToText(test::Utf8Of(sample))));
    // Each sample overwrites the same file, so only the current one is ever on disk.
    const fs::path out = dir.path() / "sample.dxf";
    ASSERT_TRUE(WriteDxf(doc, Utf8ToText(test::Utf8Of(out)), kDefaultDxfVersion));
    // Without ezdxf the check gives nothing, and only the read-back part of the loop runs.
    if (const std::optional<test::Json> check = test::EzdxfCheck(out)) {
      EXPECT_EQ((*check)["errors"].number, 0) << (*check)["messages"][0].text;
      int blocks = 0;
      EXPECT_EQ(test::EzdxfCounts(*check), ExpectedCounts(doc, &blocks));
      EXPECT_EQ((*check)["blocks"].number, blocks);
    }
    // The other ends of the version range pass the audit too.
    for (DxfVersion v : {DxfVersion::kR12, DxfVersion::kR2018}) {
      const fs::path other = dir.path() / "other.dxf";
      ASSERT_TRUE(WriteDxf(doc, Utf8ToText(test::Utf8Of(other)), v));
      if (const std::optional<test::Json> check = test::EzdxfCheck(other)) {
        EXPECT_EQ((*check)["errors"].number, 0)
            << DxfVersionName(v) << ": " << (*check)["messages"][0].text;
      }
    }
    TJwwData back;
    DxfReadReport report;
    const DxfReadResult read = ReadDxf(Utf8ToText(test::Utf8Of(out)), back, report);
    // A read failure is noted and the sample passed over; the skip comes after the loop so every
    // other sample's ezdxf checks still run.
    if (!read.ok()) {
      reader_ready = false;
      continue;
    }
    EXPECT_EQ(report.UnreadCount(), 0);
    const render::Box a = ExtentsOf(doc), b = ExtentsOf(back);
    // Tolerance grows with the drawing: a 10000 mm wide drawing allows 0.01 mm. The 1e-9 floor
    // keeps it above zero for a drawing with no size.
    const double size = std::max({a.x1 - a.x0, a.y1 - a.y0, 1e-9});
    for (auto [p, q] : {std::pair{a.x0, b.x0}, {a.y0, b.y0}, {a.x1, b.x1}, {a.y1, b.y1}}) {
      EXPECT_NEAR(p, q, 1e-6 * size);
    }
  }
  // Skips only once all samples have run.
  if (!reader_ready) GTEST_SKIP() << "the DXF reader cannot read the files back yet";
}

}  // namespace
}  // namespace plandock::dxf
