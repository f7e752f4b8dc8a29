// Every public example file in ../shared/dxf reads, and what it does not read is counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "document/jww_file.h"
#include "dxf/dxf_file.h"
#include "support/support.h"

namespace plandock::dxf {
namespace {

std::filesystem::path SharedDxfDir() {
  std::filesystem::path p = std::filesystem::path(PLANDOCK_SOURCE_DIR) / ".." / "shared" / "dxf";
  std::error_code ec;
  if (!std::filesystem::is_directory(p, ec)) return {};
  return std::filesystem::canonical(p, ec);
}

std::string Counts(const std::map<std::string, int64_t>& m) {
  std::string s;
  for (const auto& [type, n] : m) s += (s.empty() ? "" : ", ") + type + " " + std::to_string(n);
  return s.empty() ? "-" : s;
}

TEST(DxfRealFiles, EveryFileReadsAndReportsWhatItLeavesOut) {
  const std::filesystem::path dir = SharedDxfDir();
  if (dir.empty()) GTEST_SKIP() << "no ../shared/dxf beside the project";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!IsDxfPath(entry.path().u16string())) continue;
    ++files;
    const std::string name = test::Utf8Of(entry.path().filename());
    TJwwData doc;
    DxfReadReport report;
    const DxfReadResult result = ReadDxf(entry.path().u16string(), doc, report);
    std::cout << name << ": read " << Counts(report.read) << "; unread " << Counts(report.unread)
              << (result.ok() ? "" : "; refused: " + result.message) << "\n";
    if (name == "bin_dxf_r2000.dxf") {
      EXPECT_EQ(result.failure, DxfFailure::kBinary);
      continue;
    }
    ASSERT_TRUE(result.ok()) << name << ": " << result.message;
    // Every entity in the drawing came from a counted DXF entity.
    EXPECT_EQ(doc.Enthd.n1, static_cast<int32_t>(doc.EntNo.size())) << name;
    if (!doc.EntNo.empty()) {
      EXPECT_GT(report.ReadCount(), 0) << name;
    }
    // What was read is a drawing that writes and reads back whole.
    std::vector<uint8_t> bytes;
    FileOutToBuffer(doc, 700, bytes);
    TJwwData back;
    ASSERT_TRUE(FileInMemory(back, bytes.data(), bytes.size())) << name;
    EXPECT_EQ(back.EntNo.size(), doc.EntNo.size()) << name;
    EXPECT_EQ(back.EntBlockDefN(), doc.EntBlockDefN()) << name;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace plandock::dxf
