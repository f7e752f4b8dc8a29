// Reading DXF drawings into the drawing model. The whole mapping between DXF
// and the drawing is written down here, in one place; dxf/aci_colors.h holds
// the code of its colour and line-type part, which writing uses backwards.
//
// Files: ASCII DXF from R12 (AC1009) to R2018 (AC1032). Binary DXF is refused.
// Texts of AC1021 (R2007) and later are UTF-8; earlier files are in the code
// page of $DWGCODEPAGE (ANSI_932 and the other ANSI_nnnn pages), read as 932
// when the header names none. \U+XXXX escapes are decoded, ^ carets (^I, ^J,
// ^ space) too.
//
// Units: $INSUNITS gives millimetres per drawing unit (inches, feet, metres,
// centimetres ...); unset or unitless is millimetres, which the report says.
// The drawing gets everything at real size in millimetres.
//
// Layers: DXF layers become the 16 layers of one layer group (options.layer_group,
// at scale 1:options.scale) in the order of first use by an entity, each named
// after its DXF layer. From the 17th on, DXF layers are folded onto the 16th
// layer, which keeps the name of the first layer it got; the report names each
// folded layer. A layer that is off (negative colour) or frozen is hidden.
//
// Entities (top level and in blocks):
//   LINE, POINT                 lines, points
//   CIRCLE, ARC, ELLIPSE        arcs (an ellipse with its flattening and tilt)
//   LWPOLYLINE, POLYLINE (2-D)  a line per straight segment, an arc per bulge
//   SPLINE                      lines within 0.01 drawing units of the curve
//                               (control points, else fit points)
//   SOLID, TRACE                solids (3 or 4 corners)
//   TEXT, ATTRIB                texts, placed by their alignment
//   MTEXT                       one text per line, formatting codes removed
//   HATCH                       solid fill: each boundary without holes as
//                               solids (triangles); a fill with holes and every
//                               pattern: its boundary as lines and arcs
//   INSERT                      block insertions with scale and rotation (one per
//                               cell of a column/row array); the BLOCK becomes
//                               a block definition of the same name
//   DIMENSION                   the lines, arcs, texts and solids of its
//                               geometry block, as plain entities
// Everything else (3DFACE, MESH, IMAGE, VIEWPORT, ATTDEF, meshes and polyface
// POLYLINEs, ...) is counted by type in the report and not read. Paper space
// entities are not read, and counted. The parts of a dimension on layer "0"
// take the dimension's layer, and BYBLOCK its colour and line type.
//
// Colours. A DXF colour is an AutoCAD Color Index (ACI 1..255, group 62) or a
// true colour (group 420, 0xRRGGBB, which wins when both are given). Either is
// taken as its RGB and put through the drawing's SXF colour table: an RGB equal
// to one of the 16 standard SXF colours is that colour (pen colour 100 + n);
// any other RGB gets a user colour (17..256) of its own, named "#RRGGBB", in
// order of first use; when all 240 are taken, the nearest colour already in
// the table is used. ACI 7 is the foreground colour: black, as the sheet is
// white. BYLAYER (256, or no colour) is the layer's colour; BYBLOCK (0) in a
// block definition is the foreground colour, as the insertion's colour cannot
// reach into a definition shared by every insertion. Writing goes backwards: a pen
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
//
// Texts: DXF heights are drawing units; a text gets the paper size that keeps
// its real height at the layer group's scale (height mm / scale), its width
// from the width factor. A text whose whole content is options.reference_text
// is a reference text: pen colour 9, its start the DXF insertion point (TEXT:
// the alignment point when aligned; MTEXT: its insertion point), whatever its
// colour or alignment; only texts of the model space count, and a text keeps
// its blanks (a reference text with a trailing blank is another text).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "document/document.h"

namespace plandock::dxf {

struct DxfReadOptions {
  int layer_group = 0;  // 0..15: where the entities go
  double scale = 1.0;   // the scale denominator that layer group gets
  std::u16string reference_text = u"【基準点】";
};

struct DxfReadReport {
  std::string version;             // $ACADVER, e.g. "AC1015"
  std::string code_page;           // the encoding the texts were read in: "UTF-8" or "ANSI_nnnn"
  bool code_page_assumed = false;  // the file named none (or an unknown one)
  std::string dwg_code_page;       // $DWGCODEPAGE upper-cased, empty when the file has none
  std::string units;               // e.g. "millimetres"
  bool units_assumed = false;      // $INSUNITS was unset or unitless
  double mm_per_unit = 1.0;
  std::map<std::string, int64_t> read;        // DXF entities read, by type
  std::map<std::string, int64_t> unread;      // DXF entities not read, by type
  std::vector<std::u16string> folded_layers;  // DXF layers put on the 16th layer
  int colors_folded = 0;                      // colours beyond the colour table's room
  std::vector<std::string> warnings;          // other things a user should know

  int64_t ReadCount() const;
  int64_t UnreadCount() const;
};

// Why a read failed, beside the message.
enum class DxfFailure { kNone, kCannotOpen, kNotRegularFile, kTooLarge, kBinary, kNotDxf, kBroken };

struct DxfReadResult {
  DxfFailure failure = DxfFailure::kNone;
  std::string message;  // one line in English, empty when the read succeeded
  bool ok() const { return failure == DxfFailure::kNone; }
};

// The largest DXF file read.
inline constexpr uint64_t kMaxDxfBytes = uint64_t{1} << 31;

// Reads the DXF file at `path` into `doc` (emptied first, then made a drawing
// with full tables). On failure `doc` holds an empty drawing.
DxfReadResult ReadDxf(const std::u16string& path, TJwwData& doc, DxfReadReport& report,
                      const DxfReadOptions& options = {});
// The same over bytes in memory.
DxfReadResult ReadDxfMemory(const uint8_t* data, size_t size, TJwwData& doc, DxfReadReport& report,
                            const DxfReadOptions& options = {});

// What a reader of the drawing loses against the DXF file, one line each:
// entities not read by type, layers folded, units and code page assumed,
// colours folded, and the other warnings. Empty when nothing was lost.
std::vector<std::string> LossLines(const DxfReadReport& report);

// True when the name ends in ".dxf", in any letter case.
bool IsDxfPath(const std::u16string& path);

}  // namespace plandock::dxf
