// What Debian's ezdxf finds in a DXF file: its audit and its entities.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/json.h"

namespace plandock::test {

// The JSON of ezdxf_check.py for `file`, or nothing when /usr/bin/python3
// has no ezdxf (the caller skips). `detail` lists every entity.
std::optional<Json> EzdxfCheck(const std::filesystem::path& file, bool detail = false);

// The message a test skips with when EzdxfCheck gives nothing.
inline constexpr char kNoEzdxf[] =
    "Debian's ezdxf is not installed (/usr/bin/python3 -m ezdxf; apt-get install python3-ezdxf)";

// "counts" of the JSON as a map, for comparisons that name every type.
std::map<std::string, int> EzdxfCounts(const Json& check);

}  // namespace plandock::test
