// How DXF colours, line types and line weights meet the drawing's own: the one
// place both directions of the DXF conversion take them from.
//
// Colours. A DXF colour is an AutoCAD Color Index (ACI 1..255, group 62) or a
// true colour (group 420, 0xRRGGBB, which wins when both are given). Either is
// taken as its RGB and put through the drawing's SXF colour table: an RGB equal
// to one of the 16 standard SXF colours is that colour (pen colour 100 + n);
// any other RGB gets a user colour (17..256) of its own, named "#RRGGBB", in
// order of first use; when all 240 are taken, the nearest colour already in
// the table is used. ACI 7 is the foreground colour: black, as the sheet is
// white. BYLAYER (256, or no colour) is the layer's colour; BYBLOCK (0) inside
// a block is the foreground colour, as the insertion's colour cannot reach
// into a definition shared by every insertion. Writing goes backwards: a pen
// colour's RGB is written as true colour with the nearest ACI beside it, black
// as ACI 7.
//
// Line types, by the DXF line type's dash pattern (group 49 of its LTYPE row;
// positive a dash, negative a gap, zero a dot): no dashes is solid (pen style
// 1); dashes only is dashed (2); dots only is dotted (4); a dash with one dot
// is one-dot chain (5); a dash with two or more dots is two-dot chain (7).
// BYLAYER takes the layer's line type, BYBLOCK is solid. The writer writes the
// standard pen styles as LTYPE rows of these shapes.
//
// Line weights (group 370) are not kept: the drawing holds widths per pen
// colour, not per entity, and the merge keeps the base drawing's pen table.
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
