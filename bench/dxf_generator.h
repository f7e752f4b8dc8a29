// A generated ASCII DXF drawing (R2000, millimetres) for the reading benchmarks:
// lines, circles, arcs and texts in turn, with handles and subclass markers as
// drawing programs write them.
#pragma once

#include <string>

namespace plandock {

std::string MakeBenchDxf(int entities);

}  // namespace plandock
