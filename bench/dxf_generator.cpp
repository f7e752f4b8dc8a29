/*
 * Builds the whole benchmark DXF text in one string: a header section, a layer table of four
 * layers, then an entities section where entity i is a line, circle, arc or text as i % 4 picks.
 * Each entity sits on a grid of 1000 columns of 10-unit cells, with its own hexadecimal handle and
 * layer i % 4.
 */
#include "dxf_generator.h"

#include <cstdio>

namespace plandock {
namespace {

// Formats into a 512-byte stack buffer and appends only when snprintf reports a positive length,
// so a failed format adds nothing.
void Append(std::string& out, const char* format, auto... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n > 0) out.append(buffer, static_cast<size_t>(n));
}

}  // namespace

std::string MakeBenchDxf(int entities) {
  std::string s;
  // About 160 bytes per entity plus 4096 for the sections, so the appends below seldom reallocate.
  s.reserve(static_cast<size_t>(entities) * 160 + 4096);
  s += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n"
       "  9\n$INSUNITS\n 70\n     4\n  0\nENDSEC\n";
  s += "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n100\nAcDbSymbolTable\n 70\n4\n";
  for (int l = 0; l < 4; ++l) {
    // Layers get handles 0x10 to 0x13, names LAYER0 to LAYER3 and colours 1 to 4.
    Append(s,
           "  0\nLAYER\n  5\n%X\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n"
           "LAYER%d\n 70\n     0\n 62\n     %d\n  6\nCONTINUOUS\n",
           0x10 + l, l, l + 1);
  }
  s += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < entities; ++i) {
    // Example: i = 2503 gives x = 5030 and y = 20.
    const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
    // Handles start at 0x100, clear of the layer handles; layer and kind both follow i % 4, so
    // each layer holds one kind.
    const int handle = 0x100 + i, layer = i % 4;
    switch (i % 4) {
      case 0:
        Append(s,
               "  0\nLINE\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nLAYER%d\n100\nAcDbLine\n"
               " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
               handle, layer, x, y, x + 7.5, y + 2.5);
        break;
      case 1:
        Append(s,
               "  0\nCIRCLE\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nLAYER%d\n100\nAcDbCircle\n"
               " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n%.4f\n",
               handle, layer, x, y, 2.5 + (i % 7));
        break;
      case 2:
        // The start angle steps by 15 through 24 values and the end is 90 later: i = 26 gives 30
        // and 120.
        Append(s,
               "  0\nARC\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nLAYER%d\n100\nAcDbCircle\n"
               " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n%.4f\n100\nAcDbArc\n 50\n%.4f\n 51\n%.4f\n",
               handle, layer, x, y, 3.0, 15.0 * (i % 24), 15.0 * (i % 24) + 90);
        break;
      default:
        Append(s,
               "  0\nTEXT\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nLAYER%d\n100\nAcDbText\n"
               " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n2.5\n  1\nROOM %d\n100\nAcDbText\n",
               handle, layer, x, y, i);
        break;
    }
  }
  s += "  0\nENDSEC\n  0\nEOF\n";
  return s;
}

}  // namespace plandock
