/*
 * Runs the convert command in process against a small drawing in a temporary folder, and checks
 * the DXF it writes, its exit status and messages, and a DXF-to-JWW round trip. Before each test
 * the fixture writes a JWW drawing with one line and one text under a non-ASCII file name.
 * RunConvert passes an argument list to RunConvertCommand through RunInProcess, which returns the
 * status together with the captured out and err text. Each test then reads the written file back,
 * as raw text or as TJwwData, and searches it for exact substrings.
 */
#include "cli/convert_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/jww_file.h"
#include "dxf/dxf_writer.h"
#include "in_process.h"
#include "support/doc_builder.h"
#include "support/support.h"
#include "util/text.h"

namespace plandock {
namespace {

using Result = test::CommandRun;

// Every test goes through this wrapper, so a test supplies only the arguments and gets back
// status, out and err.
Result RunConvert(const std::vector<std::string>& args) {
  return test::RunInProcess(RunConvertCommand, args);
}

class ConvertCommandTest : public testing::Test {
 protected:
  // The drawing every test converts holds one line and one text, so the stderr summary reads "1
  // LINE, 1 TEXT". Because the ASSERT is in SetUp, a failed write stops the test before it runs.
  void SetUp() override {
    TJwwData doc;
    test::InitDrawing(doc);
    test::Add(doc, test::Line(0, 0, 10, 10));
    test::Add(doc, test::Text(u"壁", 0, 0, 2.5, 0));
    drawing_ = In(u8"平面図.jww");
    // FileOut takes a UTF-16 path, while the command's arguments and drawing_ stay in UTF-8.
    ASSERT_TRUE(FileOut(doc, Utf8ToText(drawing_), 700));
  }
  // Gives the UTF-8 form of a path inside the test folder, which is the form the command takes as
  // an argument. Passing the name as a u8string keeps non-ASCII names such as 平面図 intact.
  std::string In(const std::u8string& name) const {
    return test::Utf8Of(dir_.path() / std::filesystem::path(name));
  }

  // This folder holds each test's inputs and outputs.
  test::ScopedTempDir dir_;
  std::string drawing_;
};

// With no flag the command writes R2004 (AC1018) with code page ANSI_932 in the header. Run a
// second time on the same OUT path, it overwrites the file in the version chosen by the lowercase
// flag value.
TEST_F(ConvertCommandTest, WritesTheDrawingAsDxfInTheChosenVersion) {
  const std::string out = In(u8"平面図.dxf");
  Result r = RunConvert({drawing_, out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("R2004 (AC1018): 1 LINE, 1 TEXT"), std::string::npos) << r.err;
  std::string dxf = test::FileContents(test::PathFromUtf8(out));
  EXPECT_NE(dxf.find("$ACADVER\n1\nAC1018\n"), std::string::npos);
  EXPECT_NE(dxf.find("$DWGCODEPAGE\n3\nANSI_932\n"), std::string::npos);

  r = RunConvert({"--dxf-version=r2018", drawing_, out});
  ASSERT_EQ(r.status, 0) << r.err;
  dxf = test::FileContents(test::PathFromUtf8(out));
  EXPECT_NE(dxf.find("$ACADVER\n1\nAC1032\n"), std::string::npos);
  EXPECT_NE(dxf.find("\n壁\n"), std::string::npos);  // UTF-8 from R2007 on
}

// Usage errors exit with 2 and read or write failures exit with 1. In every case the message is a
// single line on stderr and stdout stays empty.
TEST_F(ConvertCommandTest, UsageErrorsAndFailuresGiveTheirStatusAndOneLine) {
  const std::string not_a_drawing = In(u8"notes.jww");
  // The .jww suffix gets past the argument checks, so the failure comes from reading the content.
  std::ofstream(test::PathFromUtf8(not_a_drawing)) << "not a drawing";
  const std::string out = In(u8"out.dxf");
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Row rows[] = {
      {{}, 2, "no IN and OUT given"},
      {{drawing_}, 2, "no OUT given"},
      {{drawing_, out, out}, 2, "one too many"},
      {{In(u8"plan.txt"), out}, 2, "IN must be a .jww or .dxf file"},
      {{drawing_, In(u8"same.jww")}, 2, "OUT must end in .dxf when IN is a JWW drawing"},
      {{In(u8"x.dxf"), In(u8"y.dxf")}, 2, "OUT must end in .jww when IN is a DXF file"},
      {{drawing_, out, "--dxf-version", "R14"}, 2, "--dxf-version takes R12, R2000, R2004"},
      {{In(u8"x.dxf"), In(u8"y.jww"), "--dxf-version", "R2000"}, 2, "applies only when writing"},
      {{drawing_, out, "--bogus"}, 2, "unknown flag --bogus"},
      {{In(u8"missing.jww"), out}, 1, "cannot open"},
      {{In(u8"missing.dxf"), In(u8"y.jww")}, 1, "cannot open"},
      {{not_a_drawing, out}, 1, "is not a readable JWW drawing"},
      {{drawing_, In(u8"no-such-folder/out.dxf")}, 1, "cannot write"},
  };
  for (const Row& row : rows) {
    const Result r = RunConvert(row.args);
    SCOPED_TRACE(row.message);
    EXPECT_EQ(r.status, row.status);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    // The first newline must be the last character, which means there is exactly one line and it
    // ends with a newline.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // No row writes out.dxf, not even the rows that fail only on a flag.
  EXPECT_FALSE(std::filesystem::exists(test::PathFromUtf8(out)));
}

// A UTF-8 DXF text that Shift-JIS cannot hold survives into the drawing.
TEST_F(ConvertCommandTest, DxfTextsOutsideShiftJisAreKept) {
  // The drawing is written straight to an R2018 DXF, which stores texts as UTF-8. The command then
  // has to read that DXF and write a JWW drawing that keeps the text.
  TJwwData doc;
  test::InitDrawing(doc);
  test::Add(doc, test::Text(u"壁 한글", 0, 0, 10, 0));
  const std::string dxf = In(u8"utf8.dxf");
  ASSERT_TRUE(dxf::WriteDxf(doc, Utf8ToText(dxf), dxf::DxfVersion::kR2018));
  const std::string back = In(u8"back.jww");
  const Result r = RunConvert({dxf, back});
  ASSERT_EQ(r.status, 0) << r.err;
  TJwwData read;
  ASSERT_TRUE(FileIn(read, Utf8ToText(back)));
  // Exactly one text comes back, so the content was neither split nor dropped.
  ASSERT_EQ(read.EntMoji.size(), 1u);
  EXPECT_EQ(read.EntMoji[0].str, u"壁 한글");
}

// Help is printed to stdout and exits with 0.
TEST_F(ConvertCommandTest, HelpNamesTheVersionsAndTheDefault) {
  const Result r = RunConvert({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--dxf-version V"), std::string::npos);
  EXPECT_NE(r.out.find("R2004 (default)"), std::string::npos);
}

}  // namespace
}  // namespace plandock
