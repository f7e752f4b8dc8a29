// What reaches the saved result of a merge job besides the merged entities:
// embedded images, the environment file, the after-merge layer states, the
// base's own header and tables; and what happens around the save: a backup
// that cannot be written and the CAD program started at the end.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "merge_job_fixture.h"
#include "support/file_size_limit.h"

namespace plandock::test {
namespace {

namespace fs = std::filesystem;
using Result = MergeJobTest;

// The temporary stream writes the bytes and closes at the end of the statement, so the file is
// complete before use.
void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST_F(Result, ImagesOfMergedDrawingsReachTheResult) {
  const std::u16string base = WriteDrawing("base.jww", 1);
  const fs::path images = dir_.path() / "images";
  fs::create_directory(images);
  Put(images / "photo.png", "PICTURE");
  TJwwData over;
  InitDrawing(over);
  // Appending an empty part gives the folder a trailing separator.
  over.BindImageFolder = (images / "").u16string();
  over.BindImageExp = true;
  over.BindImageExr = true;
  over.BindImage.push_back({u"photo.png", 7, false});
  Add(over, Text(u"^@BM%temp%photo.png,0,0,10,10", 0, 0, 10, 0));
  Add(over, Text(u"【基準点】", 0, 0, 5, 0, Attr(0, 0, 9)));
  const std::u16string overlay = Write("over.jww", over);
  const std::u16string destination = PathOf("out.jww");
  std::vector<MergeEntry> entries = {Entry(overlay)};

  ASSERT_EQ(Run(Settings(base, destination), entries), MergeJobResult::kCompleted);

  // The result is read into a different folder, so the picture found there can only have come from
  // the saved result.
  const fs::path back_images = dir_.path() / "back";
  fs::create_directory(back_images);
  TJwwData result;
  result.BindImageFolder = (back_images / "").u16string();
  result.BindImageExp = true;
  result.BindImageExr = true;
  ReadBack(destination, result);
  ASSERT_EQ(result.BindImageN(), 1);
  EXPECT_EQ(result.BindImage[0].Fname, u"photo.png");
  EXPECT_EQ(FileContents(back_images / "photo.png"), "PICTURE");
}

TEST_F(Result, EnvironmentFileAppliesOnlyWhenOnAndNamingAnExistingJwf) {
  const std::u16string base = WriteDrawing("base.jww", 1);
  Put(dir_.path() / "env.jwf", "LAYNAM_0=ENV\r\n");
  Put(dir_.path() / "ENV2.JWF", "LAYNAM_0=ENV\r\n");
  Put(dir_.path() / "env.txt", "LAYNAM_0=ENV\r\n");
  // Each row gives whether the option is on, which file it names, and whether group 0 should end
  // up named ENV.
  const struct {
    const char* name;
    bool on;
    std::string file;  // in the test folder; empty for an empty path
    bool applied;
  } rows[] = {
      {"on", true, "env.jwf", true},
      {"on, extension in capitals", true, "ENV2.JWF", true},
      {"off", false, "env.jwf", false},
      {"empty path", true, "", false},
      {"not a .jwf name", true, "env.txt", false},
      {"missing", true, "gone.jwf", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh host per row keeps status counts from one row out of the next; out.jww is
    // overwritten each time.
    FakeJobHost host;
    MergeSettings s = Settings(base, PathOf("out.jww"));
    s.ApplyEnvironmentFile = row.on;
    s.EnvironmentFilePath = row.file.empty() ? u"" : PathOf(row.file);
    std::vector<MergeEntry> entries;
    ASSERT_EQ(RunMergeJob(s, entries, host), MergeJobResult::kCompleted);
    TJwwData result;
    ReadBack(PathOf("out.jww"), result);
    EXPECT_EQ(result.EntLgrp[0].aStrGLayName == u"ENV", row.applied);
    // The status message is shown once exactly when the file was applied.
    EXPECT_EQ(host.CountStatusesStartingWith(u"環境設定ファイル適用処理中です"),
              row.applied ? 1 : 0);
  }
}

TEST_F(Result, AfterMergeLayerStatesAreApplied) {
  // Every group of the base is hidden and every layer display-only, so any editable state in the
  // result came from the chosen rule.
  TJwwData b;
  InitDrawing(b);
  Add(b, Line(0, 0, 1, 0));
  for (TEntJwwLayerGroup& g : b.EntLgrp) g.anGLay = kLayHidden;
  for (TEntJwwLayer& l : b.EntLay) l.aanLay = kLayDisplayOnly;
  const std::u16string base = Write("base.jww", b);
  const std::u16string over = WriteDrawing("over.jww", 1);
  const struct {
    const char* name;
    LayerStateAfterMerge state;
    // Expected states after merging the overlay into layer C-3.
    int group_c, layer_c3, layer_c4, group_d;  // C is group 12, D group 13
  } rows[] = {
      {"base states kept", LayerStateAfterMerge::KeepBaseStates, kLayHidden, kLayDisplayOnly,
       kLayDisplayOnly, kLayHidden},
      {"merged layers editable", LayerStateAfterMerge::MergedLayersEditable, kLayEditable,
       kLayEditable, kLayDisplayOnly, kLayHidden},
      {"all layers editable", LayerStateAfterMerge::AllLayersEditable, kLayEditable, kLayEditable,
       kLayEditable, kLayEditable},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeJobHost host;
    MergeSettings s = Settings(base, PathOf("out.jww"));
    s.LayerState = row.state;
    std::vector<MergeEntry> entries = {Entry(over, u"C", u"3")};
    ASSERT_EQ(RunMergeJob(s, entries, host), MergeJobResult::kCompleted);
    TJwwData result;
    ReadBack(PathOf("out.jww"), result);
    EXPECT_EQ(result.EntLgrp[12].anGLay, row.group_c);
    EXPECT_EQ(result.EntLay[12 * 16 + 3].aanLay, row.layer_c3);
    EXPECT_EQ(result.EntLay[12 * 16 + 4].aanLay, row.layer_c4);
    EXPECT_EQ(result.EntLgrp[13].anGLay, row.group_d);
  }
}

// Fills `doc` so that its header and tables all differ between `tag` 1 and 2.
void TablesDrawing(TJwwData& doc, int tag) {
  // Each of header memo, group scale, state and name, layer state and name, pen colour and text
  // size gets a value that depends on `tag`.
  InitDrawing(doc);
  Add(doc, Line(0, 0, 1, 0));
  Add(doc, Text(u"【基準点】", 0, 0, 5, 0, Attr(0, 0, 9)));
  doc.Enthd.strMemo = tag == 1 ? u"base memo" : u"overlay memo";
  for (int g = 0; g < 16; ++g) {
    doc.EntLgrp[g].adScale = tag == 1 ? 100 : 50;
    doc.EntLgrp[g].anGLay = tag == 1 ? kLayEditable : kLayDisplayOnly;
    doc.EntLgrp[g].aStrGLayName = tag == 1 ? u"base group" : u"overlay group";
  }
  for (TEntJwwLayer& l : doc.EntLay) {
    l.aanLay = tag == 1 ? kLayEditable : kLayDisplayOnly;
    l.aStrLayName = tag == 1 ? u"base layer" : u"overlay layer";
  }
  // Layer 0 and group 0 are current in both drawings.
  doc.EntLay[0].aanLay = kLayCurrent;
  doc.EntLgrp[0].anGLay = kLayCurrent;
  for (TEntJwwColorNo& c : doc.EntCol) c.aPenColor = tag == 1 ? 0x112233 : 0x445566;
  for (TEntJwwMojiType& t : doc.EntMoj) t.adMojiX = tag == 1 ? 3 : 7;
}

TEST_F(Result, KeepsTheBaseHeaderAndTables) {
  TJwwData b, o;
  TablesDrawing(b, 1);
  TablesDrawing(o, 2);
  // The overlay differs in every table field, so any one taken from it shows up.
  const std::u16string base = Write("base.jww", b);
  const std::u16string over = Write("over.jww", o);
  std::vector<MergeEntry> entries = {Entry(over)};
  ASSERT_EQ(Run(Settings(base, PathOf("out.jww")), entries), MergeJobResult::kCompleted);

  TJwwData result;
  ReadBack(PathOf("out.jww"), result);
  ASSERT_EQ(result.EntLineN(), 2) << "the overlay was merged";
  TJwwData expected;
  // Expected values come from the base read back, so anything a write and read changes on its own
  // still compares equal.
  ReadBack(base, expected);
  EXPECT_EQ(result.Enthd.strMemo, u"base memo");
  for (int g = 0; g < 16; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(result.EntLgrp[g].adScale, expected.EntLgrp[g].adScale);
    EXPECT_EQ(result.EntLgrp[g].anGLay, expected.EntLgrp[g].anGLay);
    EXPECT_EQ(result.EntLgrp[g].aStrGLayName, expected.EntLgrp[g].aStrGLayName);
  }
  for (size_t i = 0; i < result.EntLay.size(); ++i) {
    EXPECT_EQ(result.EntLay[i].aanLay, expected.EntLay[i].aanLay) << i;
    EXPECT_EQ(result.EntLay[i].aStrLayName, expected.EntLay[i].aStrLayName) << i;
  }
  for (size_t i = 0; i < result.EntCol.size(); ++i) {
    EXPECT_EQ(result.EntCol[i].aPenColor, expected.EntCol[i].aPenColor) << i;
  }
  for (size_t i = 0; i < result.EntMoj.size(); ++i) {
    EXPECT_EQ(result.EntMoj[i].adMojiX, expected.EntMoj[i].adMojiX) << i;
  }
}

#ifndef _WIN32
TEST_F(Result, ABackupThatCannotBeWrittenIsNotReportedAndTheResultIsSaved) {
  const std::u16string base = WriteDrawing("base.jww", 2);
  // A previous result far larger than the limit below; the new one is small.
  const std::u16string destination = WriteDrawing("out.jww", 4000);
  ASSERT_GT(fs::file_size(fs::path(destination)), 64u * 1024);
  std::vector<MergeEntry> entries;
  MergeJobResult result;
  {
    // The limit holds only inside this block; where none can be set the test skips.
    FileSizeLimit limit(32 * 1024);
    if (!limit.set()) GTEST_SKIP() << "no file size limit can be set here";
    result = Run(Settings(base, destination), entries);
  }
  EXPECT_EQ(result, MergeJobResult::kCompleted);
  // The backup step runs and is shown, yet the job ends with 完了, opens no message box and leaves
  // no out.BAK.
  EXPECT_EQ(host_.CountStatusesStartingWith(u"直前の合体図面をバックアップ中です"), 1);
  EXPECT_EQ(host_.LastStatus(), u"完了");
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_FALSE(fs::exists(dir_.path() / "out.BAK"));
  // rfind from position 0 is a prefix test: no file in the folder may start with ".plandock.".
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(e.path().filename().string().rfind(".plandock.", 0), std::string::npos) << e.path();
  }
  TJwwData written;
  ReadBack(destination, written);
  // Only the base's two lines, as no entries were merged.
  EXPECT_EQ(written.EntLineN(), 2);
}

// PLANDOCK_CAD set to a program that notes each drawing it is started on.
class CadDouble {
 public:
  // Writes a shell script that appends its first argument to started.txt and points PLANDOCK_CAD
  // at it. The earlier value, or its absence, is kept for the destructor to restore.
  explicit CadDouble(const fs::path& dir) : seen_(dir / "started.txt") {
    const fs::path script = dir / "cad.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << seen_.string() << "'\n";
    // owner_all makes the script executable.
    fs::permissions(script, fs::perms::owner_all);
    const char* old = std::getenv("PLANDOCK_CAD");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("PLANDOCK_CAD", script.c_str(), 1);
  }
  ~CadDouble() {
    if (had_) {
      setenv("PLANDOCK_CAD", old_.c_str(), 1);
    } else {
      unsetenv("PLANDOCK_CAD");
    }
  }
  // The drawings started on so far, waiting for `lines` of them (the
  // program runs detached).
  std::string Started(size_t lines) const {
    std::string text;
    // Polls up to 200 times, 25 ms apart, about 5 s in all, until `lines` lines are there; on
    // timeout it returns whatever was read.
    for (int i = 0; i < 200; ++i) {
      text = FileContents(seen_);
      if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return text;
  }

 private:
  fs::path seen_;
  std::string old_;
  bool had_ = false;
};

TEST_F(Result, TheCadProgramStartsOnTheDestinationWhenItExists) {
  CadDouble cad(dir_.path());
  const std::u16string base = WriteDrawing("base.jww", 1);
  const std::u16string over = WriteDrawing("over.jww", 1);
  const struct {
    const char* name;
    const char* destination;
    bool existed;  // a previous result is there
    bool escape;   // Escape before the first drawing
    bool launch;
    bool started;
  } rows[] = {
      // Cases that start nothing come first: the last case's start shows that
      // they had time to start and did not.
      {"not asked", "a.jww", false, false, false, false},
      {"Escape with no destination", "b.jww", false, true, true, false},
      {"after the save", "c.jww", false, false, true, true},
      {"Escape with a previous result", "d.jww", true, true, true, true},
  };
  std::string expected;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeJobHost host;
    // Escape at the first poll stops the job before any drawing is read.
    if (row.escape) host.escape_at_polls = {1};
    // A previous result makes the destination exist even though the job stops early.
    if (row.existed) WriteDrawing(row.destination, 1);
    MergeSettings s = Settings(base, PathOf(row.destination));
    s.LaunchCad = row.launch;
    std::vector<MergeEntry> entries = {Entry(over)};
    // The job's result is not checked here; only whether the program was started.
    RunMergeJob(s, entries, host);
    // Expected holds one line per starting row, in row order.
    if (row.started) expected += Utf8Of(fs::path(PathOf(row.destination))) + "\n";
  }
  // Two lines are waited for, then the whole file must be exactly c.jww and d.jww in that order.
  EXPECT_EQ(cad.Started(2), expected);
}
#endif

}  // namespace
}  // namespace plandock::test
