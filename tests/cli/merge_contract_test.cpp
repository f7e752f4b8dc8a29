// The command-line contract of `plandock merge`, run as a program: exit
// statuses with their reasons, usage errors caught before the job, warnings,
// --opt=value, "--" and -h, the dry run, the report and saved settings.
#include <string>
#include <utility>
#include <vector>

#include "app/settings_file.h"
#include "command_fixture.h"
#include "support/json.h"

namespace plandock::test {
namespace {

using Contract = MergeCommand;

// Counts newline characters. "one\n" gives 1, and a last line without a newline is not counted.
int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Each way of passing an entry over is tried after a good drawing. Every run must exit 3, name the
// entry and its reason on one line, and still save the good drawing's lines.
TEST_F(Contract, EachPassedOverDrawingExitsThreeAndIsNamedWithItsReason) {
  const std::string base = Drawing("base.jww", 2);
  const std::string good = Drawing("good.jww", 3);
  const std::string out = PathOf("out.jww");
  // The destination exists beforehand, so the row that lists it names a real drawing.
  Drawing("out.jww", 1);
  std::ofstream(PathOf("broken.jww")) << "not a drawing";
  std::ofstream(PathOf("plan.dwg")) << "x";
  // The good drawing is entry 1, so each row's own entry is entry 2. In the duplicate row, entry 1
  // is the one passed over because the same name comes again later.
  const struct {
    const char* name;
    std::vector<std::string> entries;  // after the good drawing
    std::string line;                  // on standard error
  } rows[] = {
      {"not found", {PathOf("gone.jww")}, "entry 2 passed over (not found): " + PathOf("gone.jww")},
      {"not a .jww name",
       {PathOf("plan.dwg")},
       "entry 2 passed over (not a \".jww\" or \".dxf\" name): " + PathOf("plan.dwg")},
      {"listed twice", {good}, "entry 1 passed over (listed again further on): " + good},
      {"the base", {base}, "entry 2 passed over (the base drawing itself): " + base},
      {"the destination", {out}, "entry 2 passed over (the destination itself): " + out},
      {"unreadable",
       {PathOf("broken.jww")},
       "entry 2 passed over (not a readable JWW drawing: エラーファイル：" + PathOf("broken.jww") +
           "): " + PathOf("broken.jww")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // --no-backup stops the repeated runs over the same destination from leaving .BAK files.
    std::vector<std::string> args = {"merge", "--base", base, "--out", out, "--no-backup", good};
    args.insert(args.end(), row.entries.begin(), row.entries.end());
    const Outcome o = Run(args);
    EXPECT_EQ(o.exit_status, 3) << o.err;
    // Every message starts with the program name and is a whole line.
    EXPECT_NE(o.err.find("plandock merge: " + row.line + "\n"), std::string::npos) << o.err;
    // The completion line still appears: passing an entry over does not stop the merge.
    EXPECT_NE(o.err.find("完了\n"), std::string::npos) << o.err;
    // Each row rewrites out: 2 base lines plus 3 good ones, so even the duplicate row merges the
    // good drawing once.
    EXPECT_EQ(LinesIn(out), 2 + 3) << "the rest is merged and saved";
  }
  // An empty argument is skipped without a message, so the status is 0 rather than 3.
  const Outcome clean = Run({"merge", "--base", base, "--out", out, good, ""});
  EXPECT_EQ(clean.exit_status, 0) << "an empty row is not a drawing passed over\n" << clean.err;
}

// Usage errors are caught before the job: each row exits 2 with one line, and the folder is
// unchanged afterwards.
TEST_F(Contract, UsageErrorsExitTwoWithOneLineBeforeAnythingIsTouched) {
  const std::string base = Drawing("base.jww", 2);
  const std::string overlay = Drawing("a.jww", 1);
  const std::string out = PathOf("out.jww");
  // Groups run from 0 to F, so 16 is refused. Colours are accepted from 1 to 356, so 0 and 357 are
  // refused; 357 comes in --color=357 form. Options such as --group must follow an entry.
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  } rows[] = {
      {"no base", {"--out", out, overlay}, "no --base BASE given"},
      {"no destination", {"--base", base, overlay}, "no --out DEST given"},
      {"destination twice", {"--base", base, "--out", out, "--out", out}, "--out given twice"},
      {"overwrite and out",
       {"--base", base, "--overwrite-base", "--out", out},
       "--overwrite-base and --out exclude each other"},
      {"group that is no number",
       {"--base", base, "--out", out, overlay, "--group", "G"},
       "entry 1: --group G names no layer group"},
      {"layer that is no number",
       {"--base", base, "--out", out, overlay, "--layer", "ZZ"},
       "entry 1: --layer ZZ names no layer"},
      {"group beyond F", {"--base", base, "--out", out, overlay, "--group", "16"}, "--group 16"},
      {"colour 0", {"--base", base, "--out", out, overlay, "--color", "0"}, "--color 0 names no"},
      {"colour beyond 356", {"--base", base, "--out", out, overlay, "--color=357"}, "--color 357"},
      {"report into a missing folder",
       {"--base", base, "--out", out, "--report", PathOf("nowhere/r.json")},
       "no folder"},
      {"report over the base", {"--base", base, "--out", out, "--report", base}, "names a drawing"},
      {"cell before an entry", {"--base", base, "--out", out, "--group", "1"}, "must follow"},
  };
  // The listing is taken once, so a file left by any row shows up in the final comparison.
  const auto before = Listing();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = {"merge"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const Outcome o = Run(args);
    EXPECT_EQ(o.exit_status, 2) << o.err;
    EXPECT_EQ(CountLines(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(row.says), std::string::npos) << o.err;
    // The base-drawing status text appears only once the job runs, so its absence shows the check
    // came first.
    EXPECT_EQ(o.err.find("ベース図面"), std::string::npos) << "the job did not start";
  }
  EXPECT_EQ(Listing(), before);
}

// Warnings leave the status at 0 and follow the program name with "warning:".
TEST_F(Contract, WarningsNameWhatWillNotDoWhatItSeems) {
  const std::string base = Drawing("base.jww", 2);
  const std::string overlay = Drawing("a.jww", 1);
  const std::string out = PathOf("out.jww");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string warning;
    // Defaults to empty so rows that set no variables can leave it out.
    std::vector<std::pair<std::string, std::string>> environment = {};
  } rows[] = {
      {"missing environment file",
       {"--jwf", PathOf("gone.jwf")},
       "--jwf " + PathOf("gone.jwf") + " does not exist"},
      {"many-reference check alone", {"--warn-many-ref"}, "--warn-many-ref does nothing"},
      {"no CAD program",
       {"--launch-cad"},
       "--launch-cad: no CAD program found; name one in PLANDOCK_CAD",
       {{"PLANDOCK_CAD", "no-such-cad-anywhere"}}},
      {"respelt group", {overlay, "--group", "a"}, "entry 1: --group a is taken as A"},
      {"respelt colour", {overlay, "--color", "07"}, "entry 1: --color 07 is taken as 7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
#ifdef _WIN32
    // Windows finds its CAD program through the file-type registration, not PLANDOCK_CAD.
    if (!row.environment.empty()) continue;
#endif
    std::vector<std::string> args = {"merge", "--base", base, "--out", out};
    args.insert(args.end(), row.args.begin(), row.args.end());
    // The designated initializer sets only the environment, and only for this run.
    const Outcome o = Run(args, {.environment = row.environment});
    EXPECT_EQ(o.exit_status, 0) << o.err;
    EXPECT_NE(o.err.find("plandock merge: warning: " + row.warning), std::string::npos) << o.err;
  }
  // A .dxf destination is still written, with a warning that its name does not end in ".jww".
  const Outcome dxf = Run({"merge", "--base", base, "--out", PathOf("out.dxf"), overlay});
  EXPECT_EQ(dxf.exit_status, 0) << dxf.err;
  EXPECT_NE(dxf.err.find("does not end in \".jww\""), std::string::npos) << dxf.err;
}

// Values may be joined with "=", "--" ends the options so a name starting with "-" is an entry,
// and -h is the same as --help.
TEST_F(Contract, EqualsDoubleDashAndShortHelp) {
  const std::string base = Drawing("base.jww", 2);
  const std::string dashed = Drawing("-dashed.jww", 4);
  const std::string out = PathOf("out.jww");
  // A relative name that begins with "-" can only be given after "--".
  const Outcome o = Run({"merge", "--base=" + base, "--out=" + out, "--", "-dashed.jww"},
                        {.folder = dir_.path()});
  // The run's working folder is dir_, so the relative "-dashed.jww" resolves to the drawing made
  // there.
  EXPECT_EQ(o.exit_status, 0) << o.err;
  // 2 base lines plus 4 show the dashed name was read as an entry.
  EXPECT_EQ(LinesIn(out), 2 + 4);
  EXPECT_TRUE(fs::exists(dashed));

  for (const char* help : {"-h", "--help"}) {
    const Outcome h = Run({"merge", help});
    EXPECT_EQ(h.exit_status, 0);
    // Help goes to standard output and includes the exit-status section.
    EXPECT_NE(h.out.find("usage: plandock merge"), std::string::npos);
    EXPECT_NE(h.out.find("Exit status:"), std::string::npos);
  }
}

// A dry run does the whole merge and reports what a real run would give, but creates, replaces and
// backs up nothing.
TEST_F(Contract, DryRunLeavesTheFolderAsItWas) {
  const std::string base = Drawing("base.jww", 2);
  const std::string overlay = Drawing("a.jww", 3);
  const std::string out = PathOf("out.jww");
  // A real run first leaves a result that a second real run would back up.
  ASSERT_EQ(Run({"merge", "--base", base, "--out", out, overlay}).exit_status, 0);
  const auto before = Listing();

  // The missing entry makes the expected status 3. "--report -" sends the JSON report to standard
  // output.
  const Outcome o = Run({"merge", "--base", base, "--out", out, "--dry-run", overlay,
                         PathOf("gone.jww"), "--report", "-"});
  EXPECT_EQ(o.exit_status, 3) << "what a real run would give\n" << o.err;
  EXPECT_EQ(Listing(), before) << "no result, no backup, nothing left behind";
  EXPECT_NE(o.err.find("dry run: nothing was written"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("合体図面を保存中です"), std::string::npos) << o.err;
  Json report;
  ASSERT_TRUE(ParseJson(o.out, &report)) << o.out;
  EXPECT_TRUE(report["dryRun"].boolean);
  EXPECT_FALSE(report["result"]["written"].boolean);
  // 5 lines: the base's 2 plus the entry's 3.
  EXPECT_EQ(report["result"]["entities"]["line"].number, 5);
  // The inputs are the same, so the size the dry run works out must equal the file the real run
  // wrote.
  EXPECT_EQ(report["result"]["size"].number, static_cast<double>(Contents(out).size()));

  // Without --report, a text summary with one block per entry goes to standard output.
  const Outcome summary = Run({"merge", "--base", base, "--out", out, "--dry-run", overlay});
  EXPECT_EQ(Listing(), before);
  EXPECT_NE(summary.out.find("Entry 1: " + overlay + "\n  merged\n"), std::string::npos)
      << summary.out;
  EXPECT_NE(summary.out.find("(not written: dry run)"), std::string::npos) << summary.out;
}

// Each entry's "added" counts plus the base's own counts must give the result's counts, kind by
// kind. The result's counts must match both the report and the drawing read back.
TEST_F(Contract, ReportIsJsonWhoseEntityCountsAddUpToTheResult) {
  TJwwData base_doc;
  InitDrawing(base_doc, 600);
  for (int i = 0; i < 4; ++i) Add(base_doc, Line(i, 0, i + 1, 0));
  Add(base_doc, Arc(0, 0, 5));
  // The report must find 2 base references, and these two texts are the only candidates drawn.
  Add(base_doc, Text(u"【基準点】", 100, 50, 105, 50, Attr(0, 0, 9)));
  Add(base_doc, Text(u"【基準点】", 300, 50, 305, 50, Attr(0, 0, 9)));
  const std::string base = PathOf("base.jww");
  ASSERT_TRUE(FileOut(base_doc, fs::path(base).u16string(), 600));
  const std::string a = Drawing("a.jww", 3);
  TJwwData b_doc;
  InitDrawing(b_doc, 600);
  // Drawing b holds only a point and a solid, so the report lists no references for it.
  Add(b_doc, Point(1, 1));
  Add(b_doc, Solid(0, 0, 1, 0, 1, 1, 0, 1));
  const std::string b = PathOf("b.jww");
  ASSERT_TRUE(FileOut(b_doc, fs::path(b).u16string(), 600));
  const std::string out = PathOf("out.jww");
  const std::string report_file = PathOf("report.json");

  // --quiet drops the status texts but not the passed-over lines. --group C applies to entry a.
  const Outcome o = Run({"merge", "--base", base, "--out", out, "--report", report_file, "--quiet",
                         a, "--group", "C", b, PathOf("gone.jww")});
  EXPECT_EQ(o.exit_status, 3) << o.err;
  EXPECT_EQ(o.err.find("完了"), std::string::npos) << "--quiet: no status texts\n" << o.err;
  EXPECT_NE(o.err.find("entry 3 passed over (not found)"), std::string::npos) << o.err;

  Json report;
  ASSERT_TRUE(ParseJson(Contents(report_file), &report)) << Contents(report_file);
  EXPECT_EQ(report["exitStatus"].number, 3);
  EXPECT_EQ(report["settings"]["base"].text, base);
  EXPECT_EQ(report["baseReferences"].items.size(), 2u);
  const Json& entries = report["entries"];
  ASSERT_EQ(entries.items.size(), 3u);
  EXPECT_EQ(entries[0]["status"].text, "merged");
  EXPECT_EQ(entries[0]["references"].items.size(), 1u);
  // Entry a is copied once for each base reference, so its 3 lines arrive twice.
  EXPECT_EQ(entries[0]["copies"]["total"].number, 2) << "two base points, one in the drawing";
  EXPECT_EQ(entries[0]["layerGroup"].text, "C");
  EXPECT_EQ(entries[1]["references"].items.size(), 0u) << "its origin stands in";
  EXPECT_EQ(entries[2]["status"].text, "passed over");
  EXPECT_EQ(entries[2]["reason"].text, "not found");
  // A passed-over entry carries no "added" figures.
  EXPECT_FALSE(entries[2].Has("added"));

  TJwwData result;
  ASSERT_TRUE(FileIn(result, fs::path(out).u16string()));
  // The base's total of 7 is 4 lines, 1 arc and 2 texts. The result's total is the size of EntNo.
  const struct {
    const char* key;
    int base;
    int result;
  } kinds[] = {{"line", base_doc.EntLineN(), result.EntLineN()},
               {"arc", base_doc.EntEnkoN(), result.EntEnkoN()},
               {"point", base_doc.EntTenN(), result.EntTenN()},
               {"text", base_doc.EntMojiN(), result.EntMojiN()},
               {"solid", base_doc.EntSolidN(), result.EntSolidN()},
               {"total", 7, static_cast<int>(result.EntNo.size())}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.key);
    // Starts from the base's count and adds each entry's.
    double sum = k.base;
    for (const Json& e : entries.items) sum += e["added"][k.key].number;
    EXPECT_EQ(sum, k.result);
    EXPECT_EQ(report["result"]["entities"][k.key].number, k.result);
  }
  // 4 base lines plus 2 copies of 3 lines give 10.
  EXPECT_EQ(result.EntLineN(), 4 + 2 * 3) << "the report's figures are the real ones";
  EXPECT_EQ(report["result"]["size"].number, static_cast<double>(Contents(out).size()));
  // 600 is the version the base was written with.
  EXPECT_EQ(report["result"]["version"].number, 600);
  EXPECT_TRUE(report["elapsedSeconds"].type == Json::Type::kNumber);
}

// --real-size scales an entry by its layer group's scale over the target group's, and warns when
// the factor is not 1.
TEST_F(Contract, ScalingByAHundredIsWarnedAbout) {
  TJwwData base_doc;
  InitDrawing(base_doc, 600);
  base_doc.EntLgrp[0].adScale = 100;
  base_doc.EntLgrp[13].adScale = 1;  // layer group D, unused, at 1:1
  Add(base_doc, Line(0, 0, 1, 0));
  const std::string base = PathOf("base.jww");
  ASSERT_TRUE(FileOut(base_doc, fs::path(base).u16string(), 600));
  TJwwData overlay_doc;
  InitDrawing(overlay_doc, 600);
  overlay_doc.EntLgrp[0].adScale = 100;
  Add(overlay_doc, Line(0, 0, 1, 0));
  const std::string overlay = PathOf("overlay.jww");
  ASSERT_TRUE(FileOut(overlay_doc, fs::path(overlay).u16string(), 600));

  // --group D sends the overlay to D: 100 over 1 gives a factor of 100, hence the warning.
  const Outcome o = Run({"merge", "--base", base, "--out", PathOf("out.jww"), "--real-size",
                         overlay, "--group", "D"});
  EXPECT_EQ(o.exit_status, 0) << o.err;
  EXPECT_NE(o.err.find("plandock merge: warning: entry 1 is scaled by 100: its layer group 0 is "
                       "at 1:100, layer group D of the base is at 1:1"),
            std::string::npos)
      << o.err;
  const Outcome same =
      Run({"merge", "--base", base, "--out", PathOf("out.jww"), "--real-size", overlay});
  EXPECT_EQ(same.err.find("warning"), std::string::npos) << "1:100 onto 1:100\n" << same.err;
}

// --save-settings writes the given options to an INI file and merges nothing. Loading the file
// gives them back, and passing it to --settings runs the same merge.
TEST_F(Contract, SavedSettingsHoldTheOptionsAndLoadBack) {
  const std::string base = Drawing("base.jww", 2);
  const std::string ini = PathOf("mine.ini");
  const Outcome saved = Run({"merge", "--save-settings", ini, "--base", base, "--out",
                             PathOf("out.jww"), "--real-size", "--ref-text", "基準",
                             "--layer-state", "all", "--no-backup", "--check-ref"});
  ASSERT_EQ(saved.exit_status, 0) << saved.err;
  EXPECT_FALSE(fs::exists(PathOf("out.jww"))) << "saving settings merges nothing";
  const std::string text = Contents(ini);
  // rfind at position 0 tests for a prefix: the file must begin with the UTF-8 byte order mark.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
  // The line count is fixed, whatever options are set.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kSettingsLineCount);

  AppSettings loaded;
  ASSERT_TRUE(LoadSettingsFile(fs::path(ini).u16string(), loaded));
  EXPECT_EQ(loaded.Merge.BasePath, fs::path(base).u16string());
  EXPECT_TRUE(loaded.Merge.RealSize);
  EXPECT_EQ(loaded.Merge.ReferenceText, u"基準");
  EXPECT_EQ(loaded.Merge.LayerState, LayerStateAfterMerge::AllLayersEditable);
  EXPECT_FALSE(loaded.Merge.KeepBackup);
  EXPECT_TRUE(loaded.Merge.CheckReferenceTexts);
  // DatFile holds the path of the settings file itself.
  EXPECT_EQ(loaded.DatFile, fs::path(ini).u16string()) << "the file names itself";

  // Passed back, it runs the same merge.
  const Outcome again = Run({"merge", "--settings", ini, "--yes", Drawing("a.jww", 1, 0)});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  // 2 base lines plus the entry's 1, written to the saved destination.
  EXPECT_EQ(LinesIn(PathOf("out.jww")), 3);

  // A folder that does not exist makes saving fail with status 1.
  const Outcome refused = Run({"merge", "--save-settings", PathOf("no/such/folder/x.ini")});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_NE(refused.err.find("cannot write the settings file"), std::string::npos);
}

}  // namespace
}  // namespace plandock::test
