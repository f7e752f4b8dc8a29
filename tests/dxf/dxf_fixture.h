// Small DXF files written in the tests: a header, tables, blocks and
// entities given as group lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"
#include "dxf/dxf_file.h"

namespace plandock::dxf::test {

// "code\nvalue\n" for each pair of a list written "0|LINE|8|A|10|1.5".
std::string Groups(std::string_view bars);

struct DxfParts {
  std::string header;    // groups after "2|HEADER", e.g. Groups("9|$INSUNITS|70|4")
  std::string tables;    // whole TABLE ... ENDTAB blocks
  std::string blocks;    // whole BLOCK ... ENDBLK blocks
  std::string entities;  // the entities
};

// A whole file of the parts, each section written only when it has content
// (the header always, for its $ACADVER).
std::string DxfFile(const DxfParts& parts, std::string_view version = "AC1015");

struct Read {
  DxfReadResult result;
  DxfReadReport report;
};

// Reads `text` into `doc` with `options`.
Read ReadText(const std::string& text, TJwwData& doc, const DxfReadOptions& options = {});

}  // namespace plandock::dxf::test
