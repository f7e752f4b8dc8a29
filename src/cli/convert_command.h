// The `plandock convert` command: a JWW drawing as DXF, or a DXF file as a JWW drawing.
#pragma once

#include <string>
#include <vector>

namespace plandock {

// args: the words after "convert" (UTF-8). Errors go to stderr; returns the
// exit status (0 written, 1 unreadable input or unwritable output, 2 usage error).
int RunConvertCommand(const std::vector<std::string>& args);

extern const char kConvertUsage[];

}  // namespace plandock
