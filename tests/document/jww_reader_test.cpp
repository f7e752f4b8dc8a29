/*
 * Checks the drawing reader against files the writer builds and against sample drawings found on
 * disk. Synthetic files start from EmptyDrawing. A test patches their bytes at offsets that
 * HeaderFields finds by field name, then passes them to Read, which wraps FileInMemory and reports
 * where reading stopped. File-system cases go through FileIn and a temporary folder. Sample tests
 * skip when no samples folder is found; otherwise they cut samples, flip bytes in them or enlarge
 * their counts, and require every failure to return false with a matching ReadFailure and never
 * crash.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "document/entity_io.h"
#include "document/jww_file.h"
#include "document/jww_fixtures.h"
#include "support/support.h"

namespace plandock {
namespace {

using test::Bytes;
using test::HeaderFields;

// An empty drawing of the given version as the writer stores it.
Bytes EmptyDrawing(int32_t version) {
  // Sizing the tables as a read leaves them makes the writer emit the full tables that the first
  // test checks: 256 layers, 257 colours and 33 line types.
  TJwwData doc;
  test::SizeTablesAsRead(doc);
  return test::WriteToBuffer(doc, version);
}

// end, when given, receives the byte offset where reading stopped; comparing it with the file size
// shows whether every byte was consumed.
bool Read(const Bytes& file, TJwwData& doc, ReadFailure* why, size_t* end = nullptr) {
  return FileInMemory(doc, file.data(), file.size(), why, end);
}

TEST(JwwReaderTest, EmptyDrawingsOfEveryReadableVersionReadToTheirEnd) {
  // Spans from 220, the lowest version accepted, to 700, the highest; the next test shows 219 and
  // 701 refused.
  for (int32_t version : {220, 230, 231, 351, 420, 600, 700}) {
    SCOPED_TRACE(version);
    const Bytes file = EmptyDrawing(version);
    TJwwData doc;
    doc.BindImageExr = true;
    // why starts at a failure value, so the check below proves that a successful read overwrote it
    // with kNone.
    ReadFailure why = ReadFailure::kIo;
    size_t end = 0;
    ASSERT_TRUE(Read(file, doc, &why, &end));
    EXPECT_EQ(why, ReadFailure::kNone);
    EXPECT_EQ(end, file.size());
    EXPECT_EQ(doc.Enthd.jwID, u"JwwData.");
    EXPECT_EQ(doc.Enthd.jwVer, version);
    EXPECT_EQ(doc.EntLay.size(), 256u);
    EXPECT_EQ(doc.EntColS.size(), 257u);
    EXPECT_EQ(doc.EntLtpS.size(), 33u);
    // n1 and n2 are the counts the samples test compares with EntNo.size() and EntBlockDefN(), so
    // an empty drawing has zero of each.
    EXPECT_EQ(doc.Enthd.n1, 0);
    EXPECT_EQ(doc.Enthd.n2, 0);
  }
}

TEST(JwwReaderTest, RejectsForeignFilesAndUnknownVersions) {
  const Bytes good = EmptyDrawing(600);
  struct Row {
    const char* name;
    Bytes file;
    ReadFailure why;
  };
  // Copies a valid file and replaces its 32-bit version, stored at byte 8 just after the eight
  // magic bytes.
  auto with_version = [&](int32_t v) {
    Bytes b = good;
    test::PutI32(b, 8, v);
    return b;
  };
  Bytes bad_magic = good;
  // Changes one byte inside the first eight, the magic, so only the magic check fails.
  bad_magic[6] = 'A';
  // The rows give the order of the checks: fewer than eight bytes or a wrong magic is kHeader; a
  // version outside 220..700, or no version, is kVersion; a header or entity list cut later is
  // kIo. The empty drawing ends with four bytes of entity list, preceded by an eight-byte last
  // header field.
  const Row rows[] = {
      {"empty file", {}, ReadFailure::kHeader},
      {"short magic", Bytes(good.begin(), good.begin() + 7), ReadFailure::kHeader},
      {"bad magic", bad_magic, ReadFailure::kHeader},
      {"version 219", with_version(219), ReadFailure::kVersion},
      {"version 701", with_version(701), ReadFailure::kVersion},
      {"negative version", with_version(-600), ReadFailure::kVersion},
      {"no version", Bytes(good.begin(), good.begin() + 8), ReadFailure::kVersion},
      {"header cut before its last field", Bytes(good.begin(), good.end() - 4 - 8),
       ReadFailure::kIo},
      {"no entity list", Bytes(good.begin(), good.end() - 4), ReadFailure::kIo},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TJwwData doc;
    // why starts at kNone so that each row proves the reader wrote a failure reason.
    ReadFailure why = ReadFailure::kNone;
    EXPECT_FALSE(Read(r.file, doc, &why));
    EXPECT_EQ(why, r.why);
  }
}

TEST(JwwReaderTest, LineWidthModeCodesAreDecoded) {
  // Decoding traced from the rows: stored values -401 to -500 give stored+400 (-450 gives -50);
  // -201 to -300 give -(stored+200) (-250 gives 50); any other value below -100 gives -100; values
  // from -100 up are the width themselves (25 gives 25). bSenHaba100 is set exactly when the
  // stored value is below -100, and nMaxDrawWid keeps the raw value.
  const struct {
    int32_t stored;
    bool mode;
    int32_t width;
  } rows[] = {{-450, true, -50},  {-250, true, 50},   {-101, true, -100}, {-100, false, -100},
              {-500, true, -100}, {-401, true, -1},   {-300, true, 100},  {-201, true, 1},
              {-350, true, -100}, {-501, true, -100}, {25, false, 25}};
  const Bytes base = EmptyDrawing(600);
  // The offset is found by field name, so the test does not hang on the header layout.
  const size_t pos = HeaderFields(base).Span("nMaxDrawWid").begin;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    Bytes file = base;
    test::PutI32(file, pos, r.stored);
    TJwwData doc;
    ASSERT_TRUE(Read(file, doc, nullptr));
    EXPECT_EQ(doc.Enthd.nMaxDrawWid, r.stored);
    EXPECT_EQ(doc.Enthd.bSenHaba100, r.mode);
    EXPECT_EQ(doc.Enthd.nMaxDrawWidBak, r.width);
  }
}

TEST(JwwReaderTest, PackedPrintValueIsSplit) {
  // The stored value holds two digits: the rows match stored/10 as nPrtDpi and stored%10 as
  // nPrtDispOnlyNonDraw, with C++ truncation toward zero, so -13 gives -1 and -3.
  const struct {
    int32_t stored, dpi, disp;
  } rows[] = {{37, 3, 7}, {10, 1, 0}, {1, 0, 1}, {-13, -1, -3}};
  const Bytes base = EmptyDrawing(600);
  const size_t pos = HeaderFields(base).Span("nPrtDispOnlyNonDraw").begin;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    Bytes file = base;
    test::PutI32(file, pos, r.stored);
    TJwwData doc;
    ASSERT_TRUE(Read(file, doc, nullptr));
    EXPECT_EQ(doc.Enthd.nPrtDpi, r.dpi);
    EXPECT_EQ(doc.Enthd.nPrtDispOnlyNonDraw, r.disp);
  }
}

TEST(JwwReaderTest, NonFiniteTextSizesAreRepaired) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Bytes file = EmptyDrawing(600);
  HeaderFields f(file);
  // Row 2 of the text-size table gets three non-finite values while row 3 gets a finite 7.5,
  // showing that only non-finite values are replaced.
  test::PutF64(file, f.Span("EntMoj.adMojiX", 2).begin, inf);
  test::PutF64(file, f.Span("EntMoj.adMojiY", 2).begin, nan);
  test::PutF64(file, f.Span("EntMoj.adMojiD", 2).begin, -inf);
  test::PutF64(file, f.Span("EntMoj.adMojiY", 3).begin, 7.5);
  test::PutF64(file, f.Span("dMojiSizeX").begin, nan);
  test::PutF64(file, f.Span("dMojiSizeY").begin, -inf);
  test::PutF64(file, f.Span("dMojiKankaku").begin, nan);
  TJwwData doc;
  ASSERT_TRUE(Read(file, doc, nullptr));
  // Traced from the asserts: a non-finite width or height becomes 3.0 whatever its sign, while a
  // non-finite spacing (adMojiD, dMojiKankaku) becomes 0.0.
  EXPECT_EQ(doc.EntMoj[2].adMojiX, 3.0);
  EXPECT_EQ(doc.EntMoj[2].adMojiY, 3.0);
  EXPECT_EQ(doc.EntMoj[2].adMojiD, 0.0);
  EXPECT_EQ(doc.EntMoj[3].adMojiY, 7.5);
  EXPECT_EQ(doc.Enthd.dMojiSizeX, 3.0);
  EXPECT_EQ(doc.Enthd.dMojiSizeY, 3.0);
  EXPECT_EQ(doc.Enthd.dMojiKankaku, 0.0);
}

TEST(JwwReaderTest, OnlyTheMemoKeepsControlCharacters) {
  const Bytes base = EmptyDrawing(600);
  HeaderFields f(base);
  // Splice later fields first so that earlier spans stay valid.
  Bytes file = test::Splice(base, f.Span("EntLgrp.aStrGLayName", 3), {4, 'g', '\r', '\n', 'h'});
  file = test::Splice(file, f.Span("EntLay.aStrLayName", 9), {3, 'a', '\t', 'b'});
  // Each name is written as a one-byte length followed by its characters, 4 or 3 here.
  file = test::Splice(file, f.Span("strMemo"), {4, 'x', '\r', '\n', 'y'});
  TJwwData doc;
  ASSERT_TRUE(Read(file, doc, nullptr));
  // The memo keeps CR LF, while the layer and group names lose their tab and CR LF; no name is in
  // Unicode form, so MojiEncode stays false.
  EXPECT_EQ(doc.Enthd.strMemo, u"x\r\ny");
  EXPECT_EQ(doc.EntLay[9].aStrLayName, u"ab");
  EXPECT_EQ(doc.EntLgrp[3].aStrGLayName, u"gh");
  EXPECT_FALSE(doc.MojiEncode);
}

TEST(JwwReaderTest, OneUnicodeLayerNameMarksTheDrawing) {
  const Bytes base = EmptyDrawing(600);
  // Replaces layer 0's name with the same bytes the writer test produces for this character under
  // kFileOutUnicode.
  const Bytes file = test::Splice(base, HeaderFields(base).Span("EntLay.aStrLayName", 0),
                                  {0xFF, 0xFE, 0xFF, 0x01, 0xC1, 0x58});
  TJwwData doc;
  ASSERT_TRUE(Read(file, doc, nullptr));
  EXPECT_EQ(doc.EntLay[0].aStrLayName, u"\u58c1");
  // A single such name sets MojiEncode for the whole document.
  EXPECT_TRUE(doc.MojiEncode);
}

TEST(JwwReaderTest, ReadingStartsFromAnEmptyDocumentButKeepsImageSettings) {
  TJwwData doc;
  doc.BindImageFolder = u"/images/";
  doc.BindImageExp = true;
  doc.BindImageExr = true;
  doc.FileOutOpt = kFileOutUnicode;
  // Leftovers of an earlier drawing, an entity, a line and a memo, which the read must clear.
  doc.AddEntNo(kEntLine, 0);
  doc.EntLine.resize(1);
  doc.Enthd.strMemo = u"previous";
  const Bytes file = EmptyDrawing(600);
  ASSERT_TRUE(FileInMemory(doc, file.data(), file.size()));
  EXPECT_EQ(doc.BindImageFolder, u"/images/");
  EXPECT_TRUE(doc.BindImageExp);
  EXPECT_TRUE(doc.BindImageExr);
  // FileOutOpt is reset to 0 while all three image settings survive the read.
  EXPECT_EQ(doc.FileOutOpt, 0);
  EXPECT_TRUE(doc.EntLine.empty());
  EXPECT_EQ(doc.Enthd.n1, 0);
  EXPECT_EQ(doc.Enthd.strMemo, u"");
}

TEST(JwwReaderTest, MissingFileGivesAnEmptyDocument) {
  test::ScopedTempDir dir;
  TJwwData doc;
  doc.BindImageFolder = u"/images/";
  // The tables are sized so that the empty EntLay below proves the document was cleared even
  // though the file could not be opened.
  test::SizeTablesAsRead(doc);
  ReadFailure why = ReadFailure::kNone;
  EXPECT_FALSE(FileIn(doc, (dir.path() / "missing.jww").u16string(), &why));
  EXPECT_EQ(why, ReadFailure::kCannotOpen);
  EXPECT_TRUE(doc.EntLay.empty());
  EXPECT_EQ(doc.BindImageFolder, u"/images/");
}

// ---- Real drawings ----

TEST(JwwReaderTest, EverySampleReadsToItsLastByte) {
  const auto samples = test::SampleDrawings();
  if (samples.empty()) GTEST_SKIP() << "sample drawings folder not found";
  for (const auto& path : samples) {
    SCOPED_TRACE(test::Utf8Of(path.filename()));
    const Bytes file = test::ReadBytes(path);
    TJwwData doc;
    doc.BindImageExr = true;  // step over image data without extracting it
    ReadFailure why = ReadFailure::kIo;
    size_t end = 0;
    ASSERT_TRUE(Read(file, doc, &why, &end));
    EXPECT_EQ(why, ReadFailure::kNone);
    EXPECT_EQ(end, file.size());
    EXPECT_GT(doc.Enthd.n1, 0);
    // n1 must equal the entities actually read and n2 the block definitions, so a header count
    // that disagrees with the lists fails here.
    EXPECT_EQ(doc.Enthd.n1, static_cast<int32_t>(doc.EntNo.size()));
    EXPECT_EQ(doc.Enthd.n2, doc.EntBlockDefN());
    // And through the file system, as the merge job reads.
    TJwwData from_file;
    from_file.BindImageExr = true;
    // Reading the same bytes by path must reach the same entity count as the in-memory read.
    EXPECT_TRUE(FileIn(from_file, path.u16string()));
    EXPECT_EQ(from_file.Enthd.n1, doc.Enthd.n1);
  }
}

TEST(JwwReaderTest, BlockNamesOfRealDrawingsKeepTheirCharacters) {
  const auto dir = test::SamplesDir();
  if (dir.empty()) GTEST_SKIP() << "sample drawings folder not found";
  const auto path = dir / "block_regressions__2blocks.jww";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "block_regressions__2blocks.jww not found";
  TJwwData doc;
  doc.BindImageExr = true;
  ASSERT_TRUE(FileIn(doc, path.u16string()));
  std::vector<std::u16string> names;
  for (const TEntJwwBlockDef& def : doc.EntBlockDef) names.push_back(def.strName);
  EXPECT_NE(std::find(names.begin(), names.end(), u"2lines@@SfigorgFlag@@4"), names.end())
      << "block names read: " << names.size();
}

// Where the block-definition list starts: after the header and the entity list.
size_t BlockListStart(const Bytes& file) {
  // Replays the reader's first two stages on its own cursor; in.pos() after them is the offset of
  // the block-definition list. A failure at either stage returns 0, which the callers' ASSERT_GT
  // against the header end then rejects.
  TJwwData doc;
  ArchiveReader in(file.data(), file.size());
  if (!ReadHeader(in, doc, nullptr)) return 0;
  ArchiveClasses classes;
  if (!ReadEntityList(in, doc, doc.Enthd.jwVer, classes, nullptr)) return 0;
  return in.pos();
}

// Reasons a cut inside magic or version gives: the missing bytes read as zero.
ReadFailure ReasonForCut(const Bytes& file, size_t cut) {
  // With fewer than eight bytes the magic is incomplete, so the header check fails first.
  if (cut < 8) return ReadFailure::kHeader;
  if (cut < 12) {
    int32_t v = 0;
    // Builds the version little-endian from the bytes the cut kept. For a file of version 600, a
    // cut at 9 keeps only the low byte, 88, giving kVersion; a cut at 10 keeps 600 whole, so the
    // failure comes later as kIo.
    for (size_t i = 8; i < cut; ++i) v |= int32_t{file[i]} << (8 * (i - 8));
    if (v < 220 || v > 700) return ReadFailure::kVersion;
  }
  return ReadFailure::kIo;
}

TEST(JwwReaderTest, TruncatedSamplesFailWithoutCrashing) {
  const auto samples = test::SampleDrawings();
  if (samples.empty()) GTEST_SKIP() << "sample drawings folder not found";
  for (const char* name : {"Test2.jww", "block_regressions__2blocks.jww"}) {
    const auto path = test::SamplesDir() / name;
    if (!std::filesystem::exists(path)) continue;
    const Bytes file = test::ReadBytes(path);
    const size_t header_end = HeaderFields(file).HeaderEnd();
    const size_t blocks_start = BlockListStart(file);
    // The header must reach past magic and version so that ReasonForCut's final kIo applies to
    // cuts inside it.
    ASSERT_GT(header_end, 12u);
    ASSERT_GT(blocks_start, header_end);
    std::vector<size_t> cuts;
    // Cuts at each of the first 64 bytes, at every 61st byte in between and at each of the last
    // 64, covering the header byte by byte and the rest sparsely.
    for (size_t c = 0; c < 64; ++c) cuts.push_back(c);
    for (size_t c = 64; c < file.size(); c += 61) cuts.push_back(c);
    for (size_t c = file.size() - 64; c < file.size(); ++c) cuts.push_back(c);
    for (size_t cut : cuts) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
      TJwwData doc;
      doc.BindImageExr = true;
      ReadFailure why = ReadFailure::kNone;
      const bool ok = Read(part, doc, &why);
      // Before the block list the header or entity list is incomplete, so reading must fail with
      // the reason ReasonForCut predicts.
      if (cut < blocks_start) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(why, ReasonForCut(file, cut));
      } else {
        // A cut inside the last object of a list may still read; any failure is an I/O one.
        EXPECT_EQ(why, ok ? ReadFailure::kNone : ReadFailure::kIo);
      }
    }
  }
}

TEST(JwwReaderTest, DamagedSamplesNeverCrash) {
  const auto samples = test::SampleDrawings();
  if (samples.empty()) GTEST_SKIP() << "sample drawings folder not found";
  const Bytes file = test::ReadBytes(samples.front());
  // A fixed seed makes all 400 rounds repeat identically; next is a linear congruential step that
  // returns its top 24 bits.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 400; ++round) {
    Bytes damaged = file;
    // Rounds flip 1, 2, 3, 4, 1, ... bytes in turn.
    const int flips = 1 + round % 4;
    for (int i = 0; i < flips; ++i) {
      // XOR with a value from 1 to 255 always changes the chosen byte.
      damaged[next() % damaged.size()] ^= static_cast<uint8_t>(1 + next() % 255);
    }
    TJwwData doc;
    doc.BindImageExr = true;
    ReadFailure why = ReadFailure::kNone;
    const bool ok = Read(damaged, doc, &why);
    // Besides not crashing, the rule checked is that the return value and the reason agree.
    EXPECT_EQ(ok, why == ReadFailure::kNone) << "round " << round;
  }
}

TEST(JwwReaderTest, HugeAnnouncedCountsFailAtOnce) {
  const auto samples = test::SampleDrawings();
  if (samples.empty()) GTEST_SKIP() << "sample drawings folder not found";
  const Bytes file = test::ReadBytes(samples.front());
  const size_t header_end = HeaderFields(file).HeaderEnd();
  const size_t blocks_start = BlockListStart(file);
  ASSERT_GT(blocks_start, header_end);
  // Long-form counts of 0x7FFFFFFF in place of the stored short counts.
  const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  // At header_end starts the entity list's count and at blocks_start the block list's count.
  for (size_t at : {header_end, blocks_start}) {
    SCOPED_TRACE(at);
    // A short count is recognised by its low 16 bits not being 0xFFFF; the splice replaces those
    // two bytes with the six-byte long form.
    ASSERT_NE(test::I32At(file, at) & 0xFFFF, 0xFFFF) << "expected a short count";
    Bytes damaged = test::Splice(file, HeaderFieldSpan{"count", -1, at, at + 2}, huge);
    TJwwData doc;
    ReadFailure why = ReadFailure::kNone;
    EXPECT_FALSE(Read(damaged, doc, &why));
    EXPECT_EQ(why, ReadFailure::kIo);
  }
}

// A drawing read for a merge must not lose its entities over its images.
TEST(JwwReaderTest, ImageSectionCutShortKeepsTheDrawingBeforeIt) {
  const auto samples = test::SampleDrawings();
  auto it = std::find_if(samples.begin(), samples.end(), [](const auto& p) {
    return p.filename() == "block_regressions__2blocks.jww";
  });
  if (it == samples.end()) GTEST_SKIP() << "block_regressions__2blocks.jww not found";
  const Bytes file = test::ReadBytes(*it);
  TJwwData whole;
  size_t images_at = 0;  // without either image flag the reading stops before the section
  // images_at receives the offset where the image section begins.
  ASSERT_TRUE(Read(file, whole, nullptr, &images_at));
  // The comparisons below need this sample to be version 700 and to have block definitions.
  ASSERT_EQ(whole.Enthd.jwVer, 700);
  ASSERT_GT(whole.EntBlockDefN(), 0);

  struct Row {
    const char* name;
    int32_t count;
    std::string rest;  // what follows the count before the data ends
    int images;
  };
  // Two entries need 10 bytes at least: one name of 5 characters and its size.
  const std::string entry = std::string(
                                "\x05"
                                "a.png") +
                            std::string("\x32\0\0\0", 4);
  // With the same ten bytes after it, a count of 2 is kept in BindImageN while a count of 3 gives
  // no images; in both rows the read succeeds and keeps every entity and block before the section.
  const Row rows[] = {
      {"a count that just fits", 2, entry, 2},
      {"a count that does not fit", 3, entry, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Keeps everything before the image section, then appends a 32-bit count and the entry bytes.
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(images_at));
    cut.resize(cut.size() + 4);
    test::PutI32(cut, cut.size() - 4, row.count);
    cut.insert(cut.end(), row.rest.begin(), row.rest.end());
    test::ScopedTempDir tmp;
    TJwwData doc;
    // Image export goes into an empty temporary folder, so any extracted image would show up
    // there.
    doc.BindImageFolder = (tmp.path() / "").u16string();
    doc.BindImageExp = true;
    doc.BindImageExr = true;
    ReadFailure why = ReadFailure::kIo;
    ASSERT_TRUE(Read(cut, doc, &why));
    EXPECT_EQ(why, ReadFailure::kNone);
    EXPECT_EQ(doc.EntNo.size(), whole.EntNo.size());
    EXPECT_EQ(doc.EntBlockDefN(), whole.EntBlockDefN());
    EXPECT_EQ(doc.EntBlockTreeN(), whole.EntBlockTreeN());
    EXPECT_EQ(doc.BindImageN(), row.images);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));  // the image cut short is not extracted
  }
}

TEST(JwwReaderTest, WhatCannotBeADrawingFileIsRefusedBeforeReading) {
  test::ScopedTempDir tmp;
  const std::filesystem::path huge = tmp.path() / "huge.jww";
  test::WriteBytes(huge, EmptyDrawing(600));
  std::filesystem::resize_file(huge, kMaxDrawingBytes + 1);  // sparse: nothing is written
  // A folder and a device are refused as kNotRegularFile, and a file one byte over
  // kMaxDrawingBytes as kTooLarge.
  const std::pair<std::filesystem::path, ReadFailure> rows[] = {
      {tmp.path(), ReadFailure::kNotRegularFile},
      {"/dev/zero", ReadFailure::kNotRegularFile},
      {huge, ReadFailure::kTooLarge},
  };
  for (const auto& [p, reason] : rows) {
    SCOPED_TRACE(p);
    TJwwData doc;
    ReadFailure why = ReadFailure::kNone;
    EXPECT_FALSE(FileIn(doc, p.u16string(), &why));
    EXPECT_EQ(why, reason);
    EXPECT_EQ(doc.Enthd.jwVer, TJwwData().Enthd.jwVer);  // nothing was read
  }
}

}  // namespace
}  // namespace plandock
