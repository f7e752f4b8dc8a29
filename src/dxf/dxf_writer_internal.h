// What the parts of the DXF writer share: the plan made before the first
// byte (names and handles) and the entity writers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/document.h"
#include "document/entity_arrays.h"
#include "document/header_io.h"
#include "dxf/dxf_emit.h"
#include "dxf/dxf_writer.h"

namespace plandock::dxf {

// Rows of the layer table: one for each layer of each group.
inline constexpr size_t kLayerRows = kLayerGroupCount * kLayersPerGroup;

// An entity's layer as its row of the layer table.
inline size_t LayerRow(const TEntJwwAttr& att) {
  return static_cast<size_t>(LayerIndex(att.nGLayer) * kLayersPerGroup + LayerIndex(att.nLayer));
}

// Everything decided before writing, so that each section streams in one pass.
struct WritePlan {
  const TJwwData& doc;
  int version = 0;  // 1015, 1018...
  bool utf8 = false;
  bool r12 = false;  // no handles, subclasses, layouts, true colours, ellipses or hatches

  std::array<std::string, kLayerRows> layer_names;  // by LayerRow; "" when unused
  std::array<bool, kLayerRows> layer_used{};
  std::array<std::string, 64> ltype_names;  // by pen style; "" for continuous lines
  std::vector<std::string> block_names;     // by definition; "" when not written
  // Per definition, its members' block insertions left out to keep blocks
  // from nesting in themselves (by index in mBlock).
  std::vector<std::vector<bool>> cut_inserts;
  std::unordered_map<uint32_t, size_t> def_by_number;  // the first definition of a number

  // Fixed handles; entities take theirs from next_handle.
  uint64_t h_root = 0, h_groups = 0, h_layouts = 0, h_layout_model = 0, h_layout_paper = 0;
  uint64_t h_record_table = 0, h_model = 0, h_paper = 0;
  std::vector<uint64_t> h_block_records;  // by definition
  uint64_t next_handle = 0;
  uint64_t handle_seed = 0;  // above every handle the file uses

  // RGB and nearest ACI of every pen colour number, found once.
  struct Pen {
    uint32_t rgb = 0;
    int aci = 7;
  };
  std::vector<Pen> pens;  // by nPenColor 0..kPenColorLastSxf
  Pen own_color;          // the last own colour of a solid, and its ACI

  double ext_x0 = 0, ext_y0 = 0, ext_x1 = 0, ext_y1 = 0;  // model-space extents, roughly
  std::array<double, 16> group_units{};  // drawing units per paper mm, by layer group
  double point_size = 0;                 // $PDSIZE: what most points are shown with; 0 none

  explicit WritePlan(const TJwwData& d) : doc(d) {}
  uint64_t NewHandle() { return next_handle++; }
  // A text as the file stores it: UTF-8, or the code page with \U+XXXX for
  // what it cannot hold. Line breaks and other control characters are dropped.
  std::string Encode(std::u16string_view text) const;
};

void MakePlan(WritePlan& plan);

// The TABLES section.
void WriteTables(WritePlan& plan, DxfEmitter& out);

// Where entities go: the model space or a block definition.
struct EntityScope {
  uint64_t owner = 0;
  bool in_block = false;  // members are on layer "0" and take the insertion's layer
  const std::vector<bool>* cut = nullptr;  // the definition's insertions left out, by index
};

// Layer group g's scale denominator; 1 when the drawing has none.
double GroupScale(const TJwwData& doc, int g);

// Writes one drawing-order entry (a dimension as its parts); counts what it wrote.
void WriteEntity(WritePlan& plan, DxfEmitter& out, const EntityScope& scope,
                 const EntityArrays& arrays, const TEntJwwNo& entry, DxfWriteCounts& counts);

}  // namespace plandock::dxf
