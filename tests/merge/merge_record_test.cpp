// The record a merge job fills for reports and the dry run: what became of
// each row, how each drawing was placed, and what the result holds.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "merge_job_fixture.h"
#include "platform/files.h"

namespace plandock::test {
namespace {

namespace fs = std::filesystem;
using Record = MergeJobTest;

// Reads the whole file in binary. A file that cannot be opened gives an empty string rather than
// an error.
std::string Contents(const std::u16string& p) {
  std::ifstream in(fs::path(p), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Record, EveryRowGetsTheReasonItWasPassedOverAndTheJobIsUnchanged) {
  const std::u16string base = WriteDrawing("base.jww", 2);
  const std::u16string destination = PathOf("out.jww");
  const std::u16string good = WriteDrawing("good.jww", 3);
  const std::u16string twice = WriteDrawing("twice.jww", 1);
  const std::u16string broken = WriteBytes("broken.jww", "not a drawing");
  WriteBytes("other.dwg", "x");
  WriteDrawing("out.jww", 1);  // the destination exists and is listed too
  // Outcomes are matched to rows by index, so the order of this list and of want must agree.
  const std::vector<MergeEntry> list = {Entry(u""),
                                        Entry(PathOf("other.dwg")),
                                        Entry(PathOf("gone.jww")),
                                        Entry(twice),
                                        Entry(base),
                                        Entry(destination),
                                        Entry(broken),
                                        Entry(good),
                                        Entry(twice)};
  // want[i] is the outcome of list[i]. The first twice.jww row is passed over as listed twice and
  // the last one is merged, while rows naming the base or the destination are not merged.
  const EntryOutcome want[] = {
      EntryOutcome::kEmptyRow,    EntryOutcome::kNotJww, EntryOutcome::kNotFound,
      EntryOutcome::kListedTwice, EntryOutcome::kBase,   EntryOutcome::kDestination,
      EntryOutcome::kUnreadable,  EntryOutcome::kMerged, EntryOutcome::kMerged};

  // A run without observers gives the statuses, rows and output that the recorded run must
  // reproduce.
  std::vector<MergeEntry> plain = list;
  ASSERT_EQ(Run(Settings(base, destination), plain), MergeJobResult::kCompleted);
  const std::vector<std::u16string> plain_statuses = host_.statuses;
  const std::string plain_result = Contents(destination);

  // Cleared so that only the second run's statuses are compared.
  host_.statuses.clear();
  std::vector<MergeEntry> recorded = list;
  MergeReport record;
  MergeRun run;
  run.observers = {&record};
  ASSERT_EQ(RunMergeJob(Settings(base, destination), recorded, host_, run),
            MergeJobResult::kCompleted);
  EXPECT_EQ(host_.statuses, plain_statuses);
  // Rows are passed by reference, so both runs must leave each row's path the same.
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(recorded[i].Path, plain[i].Path) << i;
  EXPECT_EQ(Contents(destination), plain_result);

  // There is one record per row, in list order, including the rows that were passed over.
  ASSERT_EQ(record.entries.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(record.entries[i].path, list[i].Path);
    EXPECT_EQ(record.entries[i].outcome, want[i]);
  }
}

TEST_F(Record, PlacementFactorsAndAddedEntitiesAreThoseOfTheMerge) {
  TJwwData base_doc;
  InitDrawing(base_doc);
  // Base group 3 is at 1:50, with two reference texts. Each drawing is placed once per base
  // reference, which gives two copies.
  base_doc.EntLgrp[3].adScale = 50;
  Add(base_doc, Line(0, 0, 1, 0));
  Add(base_doc, Text(u"【基準点】", 100, 200, 105, 200, Attr(0, 0, 9)));
  Add(base_doc, Text(u"【基準点】", 300, 400, 305, 400, Attr(0, 0, 9)));
  const std::u16string base = Write("base.jww", base_doc);

  TJwwData merged_doc;
  InitDrawing(merged_doc);
  // Groups 0 and 5 are at 1:100, and the point sits in group 5. Against target group 3, both
  // factors become 100 / 50 = 2.
  merged_doc.EntLgrp[0].adScale = 100;
  merged_doc.EntLgrp[5].adScale = 100;
  Add(merged_doc, Line(0, 0, 1, 0));
  Add(merged_doc, Arc(0, 0, 1));
  Add(merged_doc, Point(1, 1, Attr(5)));
  Add(merged_doc, Text(u"【基準点】", 7, 8, 12, 8, Attr(0, 0, 9)));
  const std::u16string merged = Write("merged.jww", merged_doc);
  const std::u16string plain = WriteDrawing("plain.jww", 1, 0, 0);

  MergeSettings settings = Settings(base, PathOf("out.jww"));
  settings.RealSize = true;
  // The merged drawing names layer group "3". The plain one names layer "B" and colour "7", which
  // are recorded below as 11 and 7.
  std::vector<MergeEntry> entries = {Entry(merged, u"3"), Entry(plain, u"", u"B", u"7")};
  MergeReport record;
  MergeRun run;
  run.observers = {&record};
  ASSERT_EQ(RunMergeJob(settings, entries, host_, run), MergeJobResult::kCompleted);

  ASSERT_EQ(record.base_references.size(), 2u);
  EXPECT_EQ(record.base_references[1].x, 300);
  EXPECT_EQ(record.base_references[1].y, 400);
  EXPECT_EQ(record.base_scales[3], 50);

  const EntryReport& m = record.entries[0];
  ASSERT_EQ(m.references.size(), 1u);
  EXPECT_EQ(m.references[0].x, 7);
  EXPECT_EQ(m.copies, 2);
  EXPECT_EQ(m.target_layer_group, 3);
  // -1: this row gave no target layer.
  EXPECT_EQ(m.target_layer, -1);
  EXPECT_EQ(m.factors[0], 2.0) << "1:100 onto the base's 1:50 group 3";
  EXPECT_EQ(m.factors[5], 2.0);
  EXPECT_TRUE(m.used[0]);
  EXPECT_TRUE(m.used[5]);
  EXPECT_FALSE(m.used[1]);
  // Each non-reference entity is added once per copy: 1 line, 1 arc and 1 point, each times 2,
  // make 6.
  EXPECT_EQ(m.added[kEntLine], 2);
  EXPECT_EQ(m.added[kEntEnko], 2);
  EXPECT_EQ(m.added[kEntTen], 2);
  EXPECT_EQ(m.added[kEntMoji], 0) << "reference texts are never copied";
  EXPECT_EQ(m.added[0], 6);

  const EntryReport& p = record.entries[1];
  EXPECT_TRUE(p.references.empty()) << "its origin stood in";
  EXPECT_EQ(p.copies, 2);
  EXPECT_EQ(p.target_layer, 11);
  EXPECT_EQ(p.target_color, 7);
  // Its one line is placed at both base references.
  EXPECT_EQ(p.added[kEntLine], 2);

  TJwwData result;
  ReadBack(PathOf("out.jww"), result);
  ASSERT_TRUE(record.has_result);
  EXPECT_EQ(record.version, 700);
  EXPECT_EQ(record.entities[kEntLine], result.EntLineN());
  // 3 base entities (a line and two texts), plus 6 from the merged drawing, plus 2 from the plain
  // one.
  EXPECT_EQ(record.entities[0], 3 + 6 + 2);
  // The recorded size is the byte size of the file that was written.
  EXPECT_EQ(static_cast<int64_t>(record.size), platform::FileSizeOf(PathOf("out.jww")));
}

TEST_F(Record, DryRunWritesNothingButRecordsTheResultItWouldWrite) {
  const std::u16string base = WriteDrawing("base.jww", 2);
  const std::u16string overlay = WriteDrawing("overlay.jww", 3);
  const std::u16string destination = PathOf("out.jww");
  MergeSettings settings = Settings(base, destination);
  std::vector<MergeEntry> entries = {Entry(overlay)};
  // A real run first creates the destination, whose bytes and folder listing the dry run must
  // leave as they are.
  ASSERT_EQ(Run(settings, entries), MergeJobResult::kCompleted);
  const std::string before = Contents(destination);
  const auto listing = [&] {
    std::vector<fs::path> names;
    // Recursive and sorted, so any new file, backup or leftover anywhere under the test folder
    // shows up as a difference.
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) names.push_back(e.path());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<fs::path> files_before = listing();

  host_.statuses.clear();
  entries = {Entry(overlay)};
  MergeReport record;
  MergeRun run;
  run.dry_run = true;
  run.observers = {&record};
  // The dry run must still complete with LaunchCad set.
  settings.LaunchCad = true;
  EXPECT_EQ(RunMergeJob(settings, entries, host_, run), MergeJobResult::kCompleted);

  EXPECT_EQ(listing(), files_before) << "no backup, no result, nothing left";
  EXPECT_EQ(Contents(destination), before);
  EXPECT_EQ(host_.LastStatus(), u"完了");
  EXPECT_EQ(host_.CountStatusesStartingWith(u"合体図面を保存中です"), 0);
  EXPECT_EQ(host_.CountStatusesStartingWith(u"直前の合体図面をバックアップ中です"), 0);
  ASSERT_TRUE(record.has_result);
  // The recorded size equals that of the file the real run wrote from the same inputs.
  EXPECT_EQ(record.size, before.size());
  // 2 base lines plus 3 overlay lines.
  EXPECT_EQ(record.entities[kEntLine], 5);
}

}  // namespace
}  // namespace plandock::test
