/*
 * Builds DXF texts for tests and reads them back. Groups turns a bar-separated list into
 * alternating code and value lines, DxfFile wraps the parts in sections behind a header carrying
 * $ACADVER, and ReadText passes the bytes to ReadDxfMemory.
 */
#include "dxf/dxf_fixture.h"

namespace plandock::dxf::test {

std::string Groups(std::string_view bars) {
  std::string out;
  size_t start = 0;
  // Using "<=" lets a trailing bar produce an empty last value. "a|" gives "a\n\n", and an empty
  // list gives the single line "\n".
  while (start <= bars.size()) {
    const size_t bar = bars.find('|', start);
    const size_t end = bar == std::string_view::npos ? bars.size() : bar;
    out.append(bars.substr(start, end - start));
    out += '\n';
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

std::string DxfFile(const DxfParts& parts, std::string_view version) {
  std::string s = Groups("0|SECTION|2|HEADER|9|$ACADVER|1|" + std::string(version)) + parts.header +
                  Groups("0|ENDSEC");
  if (!parts.tables.empty()) s += Groups("0|SECTION|2|TABLES") + parts.tables + Groups("0|ENDSEC");
  if (!parts.blocks.empty()) s += Groups("0|SECTION|2|BLOCKS") + parts.blocks + Groups("0|ENDSEC");
  // ENTITIES is written even when it is empty, so every file has an entities section and an EOF.
  s += Groups("0|SECTION|2|ENTITIES") + parts.entities + Groups("0|ENDSEC|0|EOF");
  return s;
}

Read ReadText(const std::string& text, TJwwData& doc, const DxfReadOptions& options) {
  Read r;
  r.result = ReadDxfMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), doc,
                           r.report, options);
  return r;
}

}  // namespace plandock::dxf::test
