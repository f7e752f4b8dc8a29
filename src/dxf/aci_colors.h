// The ACI palette and the one mapping of DXF colours and line types to the
// drawing's own, which the reader and the writer both use; the rules are
// written down with the rest of the DXF mapping in dxf/dxf_file.h.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "document/document.h"

namespace plandock::dxf {

// RGB of ACI 1..255 (0xRRGGBB); any other index gives the foreground, black.
uint32_t AciToRgb(int aci);
// The ACI (1..255) whose RGB is nearest `rgb`; black gives 7.
int NearestAci(uint32_t rgb);

// The drawing stores colours as 0x00BBGGRR.
inline uint32_t RgbFromColorRef(int32_t c) {
  const auto u = static_cast<uint32_t>(c);
  return ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}
inline int32_t ColorRefFromRgb(uint32_t rgb) {
  return static_cast<int32_t>(RgbFromColorRef(static_cast<int32_t>(rgb)));
}

// RGB of standard SXF colour n (1..16); 0 outside.
uint32_t SxfStandardRgb(int n);

// Gives RGB colours their pen colours in one drawing, filling its SXF colour
// table (EntColS, made 257 rows long) with the user colours it needs.
class SxfColorMap {
 public:
  explicit SxfColorMap(TJwwData& doc);
  // Pen colour 101..356 for `rgb`.
  uint16_t PenColor(uint32_t rgb);
  // User colours that fell back to the nearest colour because the table was full.
  int folded() const { return folded_; }

 private:
  uint16_t Lookup(uint32_t rgb);

  TJwwData& doc_;
  std::unordered_map<uint32_t, uint16_t> known_;
  uint32_t last_rgb_ = 0xFFFFFFFF;  // no colour yet
  uint16_t last_pen_ = 0;
  int next_user_ = 17;
  int folded_ = 0;
};

// RGB of an entity's pen colour in `doc`: standard colours 1..9 through the
// drawing's pen table (with the usual screen colours when it has none), SXF
// colours through EntColS (standard SXF colours when the row is empty).
uint32_t RgbOfPenColor(const TJwwData& doc, uint16_t pen_color);

// Pen style (1, 2, 4, 5 or 7) for a DXF dash pattern.
uint8_t PenStyleForDashes(std::span<const double> pattern);
// The writer's side: the dash pattern of a standard pen style, in drawing
// millimetres at 1:1, empty for solid.
std::span<const double> DashesOfPenStyle(uint8_t pen_style);

}  // namespace plandock::dxf
