// Writes a whole JWW drawing, into memory or block by block into the new file
// that replaces the destination in one step.
#include <vector>

#include "document/entity_arrays.h"
#include "document/entity_io.h"
#include "document/header_io.h"
#include "document/jww_file.h"
#include "document/layout_internal.h"
#include "platform/memory.h"
#include "platform/replacing_file.h"

namespace plandock {
namespace {

// Generous stored sizes (class tag included) so that the buffer is sized once.
constexpr size_t kHeaderBytes = 40 * 1024;
// The record constants below are fixed allowances per stored object; each string's own text is
// added by TextBytes, and kStringBytes covers a string's prefix and marker.
constexpr size_t kStringBytes = 8;  // length prefix, Unicode marker
constexpr size_t kLineBytes = 50;
constexpr size_t kEnkoBytes = 80;
constexpr size_t kTenBytes = 60;
constexpr size_t kMojiBytes = 90 + 2 * kStringBytes;
constexpr size_t kSunpoBytes = 480 + 2 * kStringBytes;  // also covers a split into seven objects
constexpr size_t kSolidBytes = 90;
constexpr size_t kBlockBytes = 65;
constexpr size_t kBlockDefBytes = 40 + kStringBytes;

// Two bytes per UTF-16 code unit, the width a string's text takes when stored as Unicode.
size_t TextBytes(const std::u16string& s) { return 2 * s.size(); }

// Sums the fixed allowance of every record kind plus the text of each text and of each dimension's
// text, so long strings still get room. For example, 10 lines and one text "AB" in font "X" give
// 10*50 + (90+16) + 4 + 2 = 612 bytes.
size_t EntityBytes(const EntityArrays& a) {
  size_t n = 0;
  for (const auto& m : a.moji) n += TextBytes(m.str) + TextBytes(m.strFontName);
  for (const auto& d : a.sunpo) n += TextBytes(d.Moji.str) + TextBytes(d.Moji.strFontName);
  return n + a.line.size() * kLineBytes + a.enko.size() * kEnkoBytes + a.ten.size() * kTenBytes +
         a.moji.size() * kMojiBytes + a.sunpo.size() * kSunpoBytes + a.solid.size() * kSolidBytes +
         a.block.size() * kBlockBytes;
}

// Header allowance, then the top-level entities, then for each block definition its allowance, its
// name and its members.
size_t EstimateFileSize(const TJwwData& doc) {
  size_t n = kHeaderBytes + EntityBytes(EntityArrays::Of(doc));
  for (const TEntJwwBlockDef& def : doc.EntBlockDef) {
    n += kBlockDefBytes + TextBytes(def.strName) + EntityBytes(EntityArrays::Of(def));
  }
  return n;
}

void WriteDrawing(TJwwData& doc, int32_t version, ArchiveWriter& writer) {
  // Set before the header is written, so every written header carries the magic id whatever the
  // document held.
  doc.Enthd.jwID = u"JwwData.";
  WriteHeader(writer, doc, version);
  writer.BlockMayBeFull();
  ArchiveClasses classes;
  // The same class table and a load counter starting at 1 are passed to both lists, which are
  // written in this order.
  uint32_t load_index = 1;
  WriteEntityList(writer, doc, version, classes, load_index);
  WriteBlockDefList(writer, doc, version, classes, load_index);
  // Drawings below kSinceImages have no image section.
  if (version >= layout::kSinceImages) WriteImageSection(writer, doc);
}

bool UnicodeStrings(const TJwwData& doc) { return (doc.FileOutOpt & kFileOutUnicode) != 0; }

class FileSink final : public ArchiveSink {
 public:
  explicit FileSink(platform::ReplacingFile& file) : file_(file) {}
  bool Take(const uint8_t* data, size_t size) override { return file_.Write(data, size); }

 private:
  platform::ReplacingFile& file_;
};

}  // namespace

void SetFileOutOption(TJwwData& doc, int32_t option) {
  // Options outside 0..63 become 0; for example, 64 and -1 both store 0.
  doc.FileOutOpt = option >= 0 && option <= 63 ? option : 0;
}

void FileOutToBuffer(TJwwData& doc, int32_t version, std::vector<uint8_t>& out) {
  ArchiveWriter writer(UnicodeStrings(doc));
  // Reuses the caller's buffer, so repeated writes do not fault in fresh pages.
  writer.buffer().swap(out);
  // The swapped-in buffer may still hold an earlier drawing; clearing drops those bytes but keeps
  // the capacity.
  writer.buffer().clear();
  const size_t estimate = EstimateFileSize(doc);
  // Reserves only when the reused capacity falls short of the estimate, then tells the platform
  // that the whole region is about to be filled.
  if (writer.buffer().capacity() < estimate) {
    writer.buffer().reserve(estimate);
    platform::AdviseLargeFill(writer.buffer().data(), estimate);
  }
  WriteDrawing(doc, version, writer);
  // Hands the written bytes and their buffer back to the caller.
  out.swap(writer.buffer());
}

bool FileOutTo(TJwwData& doc, platform::ReplacingFile& file, int32_t version) {
  // A file that failed to open gets nothing written.
  if (!file.ok()) return false;
  FileSink sink(file);
  // Each block the writer emits goes straight to the replacing file through the sink, so the
  // drawing is never held in memory whole.
  ArchiveWriter writer(UnicodeStrings(doc), sink);
  WriteDrawing(doc, version, writer);
  // Both must finish; && skips file.Finish when the writer has already failed.
  return writer.Finish() && file.Finish();
}

bool FileOut(TJwwData& doc, const std::u16string& path, int32_t version) {
  platform::ReplacingFile file(path);
  // Commit is reached only when writing and both finishes succeeded.
  return FileOutTo(doc, file, version) && file.Commit();
}

}  // namespace plandock
