// A drawing written as ASCII DXF, for programs that do not read JWW.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "platform/replacing_file.h"

namespace plandock::dxf {

// The DXF versions written, by their $ACADVER number (AC1018 is 1018).
enum class DxfVersion : int {
  kR12 = 1009,  // for old readers: no true colours, ellipses and filled circles as outlines
  kR2000 = 1015,
  kR2004 = 1018,
  kR2007 = 1021,
  kR2010 = 1024,
  kR2013 = 1027,
  kR2018 = 1032,
};

// R2004 is read the most widely: every AutoCAD-family program since 2004 and
// LibreCAD read it, and it is the last version whose texts are stored in the
// drawing's code page (Shift-JIS here), which the Japanese CAD programs that
// predate UTF-8 DXF read correctly; it is also the first with true colours.
inline constexpr DxfVersion kDefaultDxfVersion = DxfVersion::kR2004;

// "R2004", "2004" or "AC1018" (any case), "R12" or "AC1009"; nothing for a
// version not written.
std::optional<DxfVersion> ParseDxfVersion(std::string_view text);
// "R2004 (AC1018)".
std::string DxfVersionName(DxfVersion version);
// The accepted spellings, for messages: "R12, R2000, R2004, R2007, R2010, R2013, R2018".
std::string DxfVersionList();

// What the file holds, by DXF entity type; counts every entity written, in
// the model space and in block definitions alike.
struct DxfWriteCounts {
  size_t line = 0, arc = 0, circle = 0, ellipse = 0, point = 0, text = 0, solid = 0, hatch = 0,
         insert = 0;
  size_t polyline = 0;  // R12 only: ellipses as outlines
  size_t blocks = 0;    // block definitions
  // Block insertions left out: their definition is missing, or inserting it
  // would nest the block in itself.
  size_t dropped_inserts = 0;
};

// Writes `doc` as DXF to `path`, replacing an existing file only once the new
// one is complete. False, with *error set to the system's reason, on failure.
[[nodiscard]] bool WriteDxf(const TJwwData& doc, const std::u16string& path, DxfVersion version,
                            DxfWriteCounts* counts = nullptr, std::u16string* error = nullptr);
// The same into `file`, left for the caller to commit.
[[nodiscard]] bool WriteDxfTo(const TJwwData& doc, platform::ReplacingFile& file,
                              DxfVersion version, DxfWriteCounts* counts = nullptr);
// The whole file as text.
std::string WriteDxfToString(const TJwwData& doc, DxfVersion version,
                             DxfWriteCounts* counts = nullptr);

}  // namespace plandock::dxf
