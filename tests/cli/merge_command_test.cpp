// `plandock merge` run as a program: exit status, messages on standard error
// and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "command_fixture.h"
#include "document/jww_file.h"
#include "platform/files.h"
#include "support/doc_builder.h"
#include "support/support.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace plandock::test {
namespace {

namespace fs = std::filesystem;

// True only when the text ends with the line plus a newline, so it tests the last line on standard
// error. For "a\nb\n" and "b", the tail "b\n" matches at offset 2. A text shorter than the tail
// returns false before compare runs.
bool EndsWithLine(const std::string& text, const std::string& line) {
  const std::string tail = line + "\n";
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Merges three real sample drawings and reads each input and the result back. Line, arc and point
// counts must add up, and the result keeps the base's version.
TEST_F(MergeCommand, MergesRealDrawingsIntoOneThatReadsBack) {
  const fs::path samples = SamplesDir();
  // SamplesDir gives an empty path when the sample folder is absent. The test is then skipped, not
  // failed.
  if (samples.empty()) GTEST_SKIP() << "no sample drawings beside the project (../shared/samples)";
  const fs::path base = samples / PathFromUtf8("木造平面例.jww");
  const fs::path site = samples / PathFromUtf8("敷地図.jww");
  const fs::path overlay = samples / "Test2.jww";
  // Each sample is checked before the run, so a missing one skips the test instead of becoming a
  // passed-over entry with status 3.
  for (const auto& p : {base, site, overlay}) {
    if (!fs::exists(p)) GTEST_SKIP() << "sample drawing missing: " << p;
  }
  const std::string out = PathOf("result.jww");
  // "--group 2" follows the overlay, so it applies only to that third entry.
  const Outcome o = Run({"merge", "--base", Utf8Of(base), "--out", out, "--merge-hidden",
                         "--merge-display-only", Utf8Of(site), Utf8Of(overlay), "--group", "2"});
  EXPECT_EQ(o.exit_status, 0) << o.err;
  EXPECT_TRUE(EndsWithLine(o.err, "完了")) << o.err;

  // The inputs are read here, not taken from the command, so the expected totals come from the
  // drawings themselves.
  TJwwData parts[3];
  int on_group_2 = 0;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(FileIn(parts[i], (i == 0 ? base : i == 1 ? site : overlay).u16string()));
  // Base lines already on layer group 2 stay there and count toward the expected group-2 total.
  for (const auto& l : parts[0].EntLine) on_group_2 += l.att.nGLayer == 2 ? 1 : 0;
  TJwwData result;
  ASSERT_TRUE(FileIn(result, PathFromUtf8(out).u16string()));
  EXPECT_EQ(result.Enthd.jwVer, parts[0].Enthd.jwVer);
  // With these samples, each input line, arc and point is expected to reach the result exactly
  // once.
  EXPECT_EQ(result.EntLineN(), parts[0].EntLineN() + parts[1].EntLineN() + parts[2].EntLineN());
  EXPECT_EQ(result.EntEnkoN(), parts[0].EntEnkoN() + parts[1].EntEnkoN() + parts[2].EntEnkoN());
  EXPECT_EQ(result.EntTenN(), parts[0].EntTenN() + parts[1].EntTenN() + parts[2].EntTenN());
  int result_on_group_2 = 0;
  for (const auto& l : result.EntLine) result_on_group_2 += l.att.nGLayer == 2 ? 1 : 0;
  // Group 2 should hold the base's own group-2 lines plus every overlay line sent there by --group
  // 2. The site drawing adds none.
  EXPECT_EQ(result_on_group_2, on_group_2 + parts[2].EntLineN());
}

// An entry that is not a drawing is named with its number and the reader's reason, and the other
// entries are still merged and saved. Status 3 marks a finished merge that passed entries over.
TEST_F(MergeCommand, UnreadableEntryIsNamedAndTheMergeStillCompletes) {
  const std::string base = Drawing("base.jww", 2);
  const std::string broken = PathOf("broken.jww");
  std::ofstream(PathFromUtf8(broken)) << "not a drawing";
  const std::string good = Drawing("good.jww", 3);
  const Outcome o = Run({"merge", "--base", base, "--out", PathOf("out.jww"), broken, good});
  EXPECT_EQ(o.exit_status, 3) << o.err;
  // Entries are numbered from 1 in command-line order. The reason quotes the reader's own error
  // text, and the path follows after it.
  EXPECT_NE(o.err.find("entry 1 passed over (not a readable JWW drawing: エラーファイル：" +
                       broken + "): " + broken + "\n"),
            std::string::npos)
      << o.err;
  // The base's 2 lines plus the good drawing's 3; the broken entry adds nothing.
  EXPECT_EQ(LinesIn(PathOf("out.jww")), 2 + 3);
}

// A base that does not exist stops the job with status 1 before any destination file is created.
TEST_F(MergeCommand, MissingBaseIsReportedWithItsMessage) {
  const Outcome o =
      Run({"merge", "--base", PathOf("gone.jww"), "--out", PathOf("out.jww"), Drawing("a.jww", 1)});
  EXPECT_EQ(o.exit_status, 1);
  EXPECT_NE(o.err.find("ベース図面ファイルが存在しません。"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(PathFromUtf8(PathOf("out.jww"))));
}

TEST_F(MergeCommand, UsageErrorExitsWithTwoAndOneLine) {
  // --group comes before any entry and no --out is given. The test only looks for the --group
  // complaint.
  const Outcome o = Run({"merge", "--base", Drawing("b.jww", 1), "--group", "1", "a.jww"});
  EXPECT_EQ(o.exit_status, 2);
  EXPECT_NE(o.err.find("--group"), std::string::npos);
  // The first newline is the last character, so standard error holds a single line.
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
}

// A .BAK copy of the destination is made only when an earlier result exists and --no-backup is
// absent. It holds the result being replaced.
TEST_F(MergeCommand, SecondRunKeepsTheFirstResultAsBakUnlessTold) {
  const std::string base = Drawing("base.jww", 2);
  const std::string out = PathOf("out.jww");
  ASSERT_EQ(Run({"merge", "--base", base, "--out", out, Drawing("a.jww", 1)}).exit_status, 0);
  const std::string first = FileContents(PathFromUtf8(out));
  EXPECT_FALSE(fs::exists(PathFromUtf8(PathOf("out.BAK"))));

  // A merge with no entries is allowed and leaves just the base. --no-backup keeps the earlier
  // result from being copied to .BAK.
  ASSERT_EQ(Run({"merge", "--base", base, "--out", out, "--no-backup"}).exit_status, 0);
  EXPECT_FALSE(fs::exists(PathFromUtf8(PathOf("out.BAK"))));
  // Only the base's 2 lines remain, so the earlier 3-line result was replaced.
  EXPECT_EQ(LinesIn(out), 2);

  const std::string second = FileContents(PathFromUtf8(out));
  // Backups are on again, so the 2-line second result must move to out.BAK.
  const Outcome o = Run({"merge", "--base", base, "--out", out, Drawing("c.jww", 4)});
  ASSERT_EQ(o.exit_status, 0);
  EXPECT_NE(o.err.find("直前の合体図面をバックアップ中です"), std::string::npos);
  EXPECT_EQ(FileContents(PathFromUtf8(PathOf("out.BAK"))), second);
  // The first result had 3 lines and the second 2, so the .BAK comparison shows which one was
  // kept.
  EXPECT_NE(first, second);
}

// --overwrite-base makes the base the destination: it gains the entry's 5 lines and its old
// contents go to base.BAK.
TEST_F(MergeCommand, OverwriteBaseReplacesTheBaseAndBacksItUp) {
  const std::string base = Drawing("base.jww", 2);
  const std::string original = FileContents(PathFromUtf8(base));
  const Outcome o = Run({"merge", "--base", base, "--overwrite-base", Drawing("a.jww", 5)});
  ASSERT_EQ(o.exit_status, 0) << o.err;
  EXPECT_EQ(LinesIn(base), 2 + 5);
  EXPECT_EQ(FileContents(PathFromUtf8(PathOf("base.BAK"))), original);
}

// The base is built with a third argument of 0 so that --check-ref raises a question. The command
// here runs with no terminal, so the question is answered no.
TEST_F(MergeCommand, QuestionsAreAnsweredNoWithoutATerminalAndYesWithYes) {
  const std::string base = Drawing("base.jww", 1, 0);
  const std::string overlay = Drawing("a.jww", 1);
  const std::string out = PathOf("out.jww");
  const Outcome refused = Run({"merge", "--base", base, "--out", out, "--check-ref", overlay});
  // Answering no cancels with status 1: the cancel message comes last and no result file is
  // written.
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_NE(refused.err.find("基準点文字が作図されていない図面ファイルがあります。"),
            std::string::npos);
  EXPECT_TRUE(EndsWithLine(refused.err, "合体をキャンセルしました。")) << refused.err;
  EXPECT_FALSE(fs::exists(PathFromUtf8(out)));

  // --yes answers the same question yes, so the merge goes ahead.
  const Outcome agreed =
      Run({"merge", "--base", base, "--out", out, "--check-ref", overlay, "--yes"});
  EXPECT_EQ(agreed.exit_status, 0) << agreed.err;
  EXPECT_TRUE(fs::exists(PathFromUtf8(out)));
}

#ifndef _WIN32
// File names whose bytes are not valid UTF-8 must reach the file system unchanged. A lossy
// conversion would replace the bad byte and point at a different file.
TEST_F(MergeCommand, NamesThatAreNotUtf8AreReadAndWrittenUnderTheirExactBytes) {
  const std::string base = Drawing("base.jww", 2);
  const std::string overlay = PathOf("o\xfc.jww");
  // The overlay drawing now carries the non-UTF-8 name.
  fs::rename(Drawing("overlay.jww", 3), overlay);
  const std::string unrelated = PathOf("v\xef\xbf\xbd.jww");  // what U+FFFD would give
  std::ofstream(unrelated) << "an unrelated file";
  // If 0xFB were replaced during conversion, the result would be written to the unrelated file's
  // name.
  const std::string out = PathOf("v\xfb.jww");

  const Outcome o = Run({"merge", "--base", base, "--out", out, overlay});
  ASSERT_EQ(o.exit_status, 0) << o.err;
  // No entry was passed over, so the overlay was found under its exact bytes.
  EXPECT_EQ(o.err.find("passed over"), std::string::npos) << o.err;
  TJwwData result;
  // PathFromNative takes the bytes as they are, so the result is read from the exact name given to
  // --out.
  ASSERT_TRUE(FileIn(result, platform::PathFromNative(out)));
  EXPECT_EQ(result.EntLineN(), 2 + 3);
  // The unrelated file still holds its text, so the result was not written over it.
  EXPECT_EQ(FileContents(unrelated), "an unrelated file");
}

// A FIFO as destination must be a failed save with status 1, and the last line names the path and
// the reason.
TEST_F(MergeCommand, ADeviceAsDestinationIsAFailedSaveWithTheReason) {
  const std::string out = PathOf("fifo.jww");
  ASSERT_EQ(mkfifo(out.c_str(), 0666), 0);
  const Outcome o = Run({"merge", "--base", Drawing("base.jww", 2), "--out", out});
  EXPECT_EQ(o.exit_status, 1);
  EXPECT_TRUE(EndsWithLine(o.err, "合体図面の保存に失敗しました" + out + ": not a regular file"))
      << o.err;
  // The FIFO is left in place, not replaced by a regular file.
  EXPECT_TRUE(fs::is_fifo(out));
  // A failed save makes no backup of the destination either.
  EXPECT_FALSE(fs::exists(PathOf("fifo.BAK")));
}
#endif

// Flags win over the settings file even when they come before --settings. Values no flag gives are
// taken from the file.
TEST_F(MergeCommand, FlagsOverrideTheSettingsFileEvenWhenTheyComeFirst) {
  AppSettings saved;
  saved.Merge.BasePath = PathFromUtf8(Drawing("base.jww", 2)).u16string();
  saved.Merge.DestinationPath = PathFromUtf8(PathOf("from-settings.jww")).u16string();
  // KeepBackup is false, so a .BAK of the existing destination would show the file's choice had
  // been lost.
  saved.Merge.KeepBackup = false;
  const std::string settings = PathOf("saved.ini");
  ASSERT_TRUE(SaveSettingsFile(PathFromUtf8(settings).u16string(), saved));
  const std::string out = PathOf("from-flag.jww");
  // The destination already exists with 9 lines, so a backup would be due if backups were on.
  Drawing("from-flag.jww", 9);

  // No --base is given, so the base comes from the settings file.
  const Outcome o = Run({"merge", "--out", out, "--settings", settings, Drawing("a.jww", 1)});
  ASSERT_EQ(o.exit_status, 0) << o.err;
  // The settings' base gives 2 lines and the entry 1; the 9 earlier lines are gone.
  EXPECT_EQ(LinesIn(out), 2 + 1);
  EXPECT_FALSE(fs::exists(PathFromUtf8(PathOf("from-settings.jww"))));
  EXPECT_FALSE(fs::exists(PathFromUtf8(PathOf("from-flag.BAK"))))
      << "the file's backup choice holds";

  // A settings file that cannot be read is a failure with status 1, not a usage error.
  EXPECT_EQ(Run({"merge", "--settings", PathOf("missing.ini")}).exit_status, 1);
}

// A missing or unknown command exits 2. Help, at top level or for merge, exits 0.
TEST_F(MergeCommand, CommandLineWithoutCommandOrWithAnUnknownOneIsAUsageError) {
  EXPECT_EQ(Run({}).exit_status, 2);
  EXPECT_EQ(Run({"frobnicate"}).exit_status, 2);
  EXPECT_EQ(Run({"--help"}).exit_status, 0);
  EXPECT_EQ(Run({"merge", "--help"}).exit_status, 0);
}

// Top-level help must contain each command's own help output word for word.
TEST_F(MergeCommand, TopLevelHelpGivesTheUsageOfEveryCommand) {
  const Outcome o = Run({"--help"});
  ASSERT_EQ(o.exit_status, 0);
  for (const char* command : {"merge", "batch", "info", "render"}) {
    const Outcome own = Run({command, "--help"});
    ASSERT_EQ(own.exit_status, 0) << command;
    EXPECT_NE(o.out.find(own.out), std::string::npos) << command << "'s usage is missing";
  }
}

// --preview writes an SVG picture of the result. A name that is not .svg is a usage error, and a
// failed merge leaves no picture.
TEST_F(MergeCommand, PreviewPicturesTheResultBesideIt) {
  const std::string base = Drawing("base.jww", 3), overlay = Drawing("給水.jww", 2);
  const std::string out = PathOf("out.jww"), picture = PathOf("preview.svg");
  Outcome o =
      Run({"merge", "--base", base, "--out", out, overlay, "--group", "C", "--preview", picture});
  ASSERT_EQ(o.exit_status, 0) << o.err;
  EXPECT_TRUE(fs::exists(PathFromUtf8(out)));
  const std::string svg = FileContents(PathFromUtf8(picture));
  // Each entry is labelled with its file name and the layer group it was sent to.
  EXPECT_NE(svg.find(">給水.jww → レイヤグループ C</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<g id=\"reference-points\""), std::string::npos);
  // The file must end with the closing tag and a newline, showing it was written in full.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

  // Not a picture name: a usage error before anything is read or written.
  fs::remove(out);
  o = Run({"merge", "--base", base, "--out", out, overlay, "--preview", PathOf("result.jww")});
  EXPECT_EQ(o.exit_status, 2);
  EXPECT_NE(o.err.find("--preview must name an .svg file"), std::string::npos) << o.err;
  // The usage error comes before the job, so no result is created.
  EXPECT_FALSE(fs::exists(PathFromUtf8(out)));

  // No result, no picture.
  fs::remove(picture);
  o = Run({"merge", "--base", PathOf("missing.jww"), "--out", out, overlay, "--preview", picture});
  EXPECT_EQ(o.exit_status, 1);
  // With no result there is nothing to picture.
  EXPECT_FALSE(fs::exists(PathFromUtf8(picture)));
}

}  // namespace
}  // namespace plandock::test
