#include "document/empty_drawing.h"
#include "dxf/dxf_file.h"
#include "platform/mapped_file.h"
#include "util/path.h"

namespace plandock::dxf {

int64_t DxfReadReport::ReadCount() const {
  int64_t n = 0;
  for (const auto& [type, count] : read) n += count;
  return n;
}

int64_t DxfReadReport::UnreadCount() const {
  int64_t n = 0;
  for (const auto& [type, count] : unread) n += count;
  return n;
}

bool IsDxfPath(const std::u16string& path) { return PathExtLower(path) == u".dxf"; }

DxfReadResult ReadDxfMemory(const uint8_t* data, size_t size, TJwwData& doc, DxfReadReport& report,
                            const DxfReadOptions& options) {
  (void)data, (void)size, (void)options;
  report = {};
  MakeEmptyDrawing(doc, 700);
  return {DxfFailure::kNotDxf, "not yet read"};
}

DxfReadResult ReadDxf(const std::u16string& path, TJwwData& doc, DxfReadReport& report,
                      const DxfReadOptions& options) {
  platform::MappedFile file;
  switch (file.Open(path, kMaxDxfBytes)) {
    case platform::MapResult::kOk:
      break;
    case platform::MapResult::kCannotOpen:
      report = {};
      MakeEmptyDrawing(doc, 700);
      return {DxfFailure::kCannotOpen, "the file cannot be opened"};
    case platform::MapResult::kNotRegularFile:
      report = {};
      MakeEmptyDrawing(doc, 700);
      return {DxfFailure::kNotRegularFile, "not a regular file"};
    case platform::MapResult::kTooLarge:
      report = {};
      MakeEmptyDrawing(doc, 700);
      return {DxfFailure::kTooLarge, "the file is larger than 2 GiB"};
  }
  return ReadDxfMemory(file.data(), file.size(), doc, report, options);
}

}  // namespace plandock::dxf
