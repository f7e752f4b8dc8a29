// The sections of a DXF file in order, streamed through one buffer.
#include "dxf/dxf_writer.h"

#include <array>
#include <utility>

#include "dxf/dxf_emit.h"
#include "dxf/dxf_writer_internal.h"

namespace plandock::dxf {
namespace {

// Pairs each written version with its short name. The array's order sets DxfVersionList's order
// and the order in which ParseDxfVersion tries the names.
struct VersionName {
  DxfVersion version;
  const char* name;
};
constexpr std::array<VersionName, 7> kVersions{{{DxfVersion::kR12, "R12"},
                                                {DxfVersion::kR2000, "R2000"},
                                                {DxfVersion::kR2004, "R2004"},
                                                {DxfVersion::kR2007, "R2007"},
                                                {DxfVersion::kR2010, "R2010"},
                                                {DxfVersion::kR2013, "R2013"},
                                                {DxfVersion::kR2018, "R2018"}}};

// Upper-cases ASCII letters only and leaves all other bytes as they are.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

void Header(const WritePlan& plan, DxfEmitter& out) {
  out.Str(0, "SECTION");
  out.Str(2, "HEADER");
  out.Str(9, "$ACADVER");
  // The $ACADVER value is "AC" plus the enum's number; for example, R2004 writes AC1018.
  out.Str(1, "AC" + std::to_string(plan.version));
  // From R2007 on the file is UTF-8 whatever this says; it still names the
  // drawing's language, which programs use for their own conversions.
  out.Str(9, "$DWGCODEPAGE");
  out.Str(3, "ANSI_932");
  out.Str(9, "$INSBASE");
  out.Point(10, 0, 0);
  out.Str(9, "$EXTMIN");
  out.Point(10, plan.ext_x0, plan.ext_y0);
  out.Str(9, "$EXTMAX");
  out.Point(10, plan.ext_x1, plan.ext_y1);
  out.Str(9, "$LTSCALE");
  out.Real(40, 1);
  // Point mode and size are written only when the plan holds a positive point size; otherwise
  // neither variable appears.
  if (plan.point_size > 0) {
    // A dot, as the drawing prints points; the size is what its pens give them.
    out.Str(9, "$PDMODE");
    out.Int(70, 0);
    out.Str(9, "$PDSIZE");
    out.Real(40, plan.point_size);
  }
  // R12 output gets none of these variables; it also writes no handles, since BlockMark and the
  // entity starts skip group 5 for R12.
  if (!plan.r12) {
    // Coordinates are millimetres at real size.
    out.Str(9, "$INSUNITS");
    out.Int(70, 4);
    out.Str(9, "$MEASUREMENT");
    out.Int(70, 1);
    out.Str(9, "$PSLTSCALE");
    out.Int(70, 0);
    out.Str(9, "$HANDSEED");
    out.Handle(5, plan.handle_seed);
  }
  out.Str(0, "ENDSEC");
}

// BLOCK or ENDBLK of the block record `record`, with its subclass.
void BlockMark(WritePlan& plan, DxfEmitter& out, std::string_view type, uint64_t record, bool paper,
               std::string_view subclass) {
  // BLOCK and ENDBLK share this start: for versions after R12, a new handle, the owning block
  // record and AcDbEntity; then layer 0 and, after R12, the subclass.
  out.Str(0, type);
  if (!plan.r12) {
    out.Handle(5, plan.NewHandle());
    out.Handle(330, record);
    out.Str(100, "AcDbEntity");
  }
  // Group 67 = 1 puts the marker in paper space; only the *Paper_Space block passes true.
  if (paper) out.Int(67, 1);
  out.Str(8, "0");
  if (!plan.r12) out.Str(100, subclass);
}

void BlockBegin(WritePlan& plan, DxfEmitter& out, uint64_t record, std::string_view name,
                bool paper) {
  BlockMark(plan, out, "BLOCK", record, paper, "AcDbBlockBegin");
  out.Str(2, name);
  out.Int(70, 0);
  // The base point is the origin, so a definition's entities are written at their stored
  // coordinates and an INSERT's point 10 moves them.
  out.Point(10, 0, 0);
  out.Str(3, name);
  out.Str(1, "");
}

void BlockEnd(WritePlan& plan, DxfEmitter& out, uint64_t record, bool paper) {
  BlockMark(plan, out, "ENDBLK", record, paper, "AcDbBlockEnd");
}

void Entities(WritePlan& plan, DxfEmitter& out, const EntityScope& scope, const EntityArrays& a,
              DxfWriteCounts& counts) {
  // Follows the arrays' order list; WriteEntity picks the converter for each entry's type.
  for (const TEntJwwNo& e : a.order) WriteEntity(plan, out, scope, a, e, counts);
}

void Blocks(WritePlan& plan, DxfEmitter& out, DxfWriteCounts& counts) {
  out.Str(0, "SECTION");
  out.Str(2, "BLOCKS");
  if (!plan.r12) {  // R12 has no layouts
    // The model and paper space blocks are written empty, each owned by its own block record; the
    // model's entities go in the ENTITIES section.
    BlockBegin(plan, out, plan.h_model, "*Model_Space", false);
    BlockEnd(plan, out, plan.h_model, false);
    BlockBegin(plan, out, plan.h_paper, "*Paper_Space", true);
    BlockEnd(plan, out, plan.h_paper, true);
  }
  // Indices match the drawing's EntBlockDef. An empty name marks a definition left out; the entity
  // writer drops any INSERT of it.
  for (size_t d = 0; d < plan.block_names.size(); ++d) {
    if (plan.block_names[d].empty()) continue;
    const uint64_t record = plan.h_block_records[d];
    BlockBegin(plan, out, record, plan.block_names[d], false);
    const TEntJwwBlockDef& def = plan.doc.EntBlockDef[d];
    // Inside a definition, in_block puts every entity on layer 0. cut_inserts[d] marks the
    // insertions that would nest the block in itself.
    Entities(plan, out, {record, true, &plan.cut_inserts[d]}, EntityArrays::Of(def), counts);
    BlockEnd(plan, out, record, false);
    ++counts.blocks;
  }
  out.Str(0, "ENDSEC");
}

void Dictionary(DxfEmitter& out, uint64_t handle, uint64_t owner,
                std::initializer_list<std::pair<const char*, uint64_t>> entries) {
  out.Str(0, "DICTIONARY");
  out.Handle(5, handle);
  // The root dictionary passes owner 0: it gets no reactor group, and its 330 carries 0.
  if (owner) {
    out.Str(102, "{ACAD_REACTORS");
    out.Handle(330, owner);
    out.Str(102, "}");
  }
  out.Handle(330, owner);
  out.Str(100, "AcDbDictionary");
  out.Int(281, 1);
  for (const auto& [name, h] : entries) {
    out.Str(3, name);
    out.Handle(350, h);
  }
}

void Layout(const WritePlan& plan, DxfEmitter& out, uint64_t handle, const char* name, int order,
            uint64_t record) {
  out.Str(0, "LAYOUT");
  out.Handle(5, handle);
  out.Str(102, "{ACAD_REACTORS");
  out.Handle(330, plan.h_layouts);
  out.Str(102, "}");
  out.Handle(330, plan.h_layouts);
  out.Str(100, "AcDbPlotSettings");
  out.Str(1, "");
  out.Str(2, "none_device");
  out.Str(4, "");
  out.Str(6, "");
  for (int code = 40; code <= 49; ++code) out.Real(code, 0);
  out.Real(140, 0);
  out.Real(141, 0);
  out.Real(142, 1);
  out.Real(143, 1);
  out.Int(70, order == 0 ? 1712 : 688);
  out.Int(72, 1);  // millimetres
  out.Int(73, 0);
  out.Int(74, 5);
  out.Str(7, "");
  out.Int(75, 16);
  out.Real(147, 1);
  out.Real(148, 0);
  out.Real(149, 0);
  out.Str(100, "AcDbLayout");
  out.Str(1, name);
  out.Int(70, 1);
  out.Int(71, order);
  out.Real(10, 0);
  out.Real(20, 0);
  // Paper limits of 420 by 297 millimetres, an A3 sheet in landscape.
  out.Real(11, 420);
  out.Real(21, 297);
  out.Point(12, 0, 0);
  // The layout's extents repeat the header's $EXTMIN and $EXTMAX.
  out.Point(14, plan.ext_x0, plan.ext_y0);
  out.Point(15, plan.ext_x1, plan.ext_y1);
  out.Real(146, 0);
  out.Point(13, 0, 0);
  out.Point(16, 1, 0);
  out.Point(17, 0, 1);
  out.Int(76, 0);
  out.Handle(330, record);
}

void Objects(const WritePlan& plan, DxfEmitter& out) {
  out.Str(0, "SECTION");
  out.Str(2, "OBJECTS");
  // The root names the group and layout dictionaries. Each LAYOUT then points back at the block
  // record of its space, the same h_model and h_paper that Blocks gave *Model_Space and
  // *Paper_Space.
  Dictionary(out, plan.h_root, 0, {{"ACAD_GROUP", plan.h_groups}, {"ACAD_LAYOUT", plan.h_layouts}});
  Dictionary(out, plan.h_groups, plan.h_root, {});
  Dictionary(out, plan.h_layouts, plan.h_root,
             {{"Layout1", plan.h_layout_paper}, {"Model", plan.h_layout_model}});
  Layout(plan, out, plan.h_layout_model, "Model", 0, plan.h_model);
  Layout(plan, out, plan.h_layout_paper, "Layout1", 1, plan.h_paper);
  out.Str(0, "ENDSEC");
}

void WriteAll(const TJwwData& doc, DxfVersion version, DxfEmitter& out, DxfWriteCounts* counts) {
  WritePlan plan(doc);
  // The version is stored before MakePlan runs, so the plan is made with it.
  plan.version = static_cast<int>(version);
  MakePlan(plan);
  DxfWriteCounts local;
  // Counts go to the caller's struct when one is given, else to a local one. They are reset either
  // way, so a reused struct starts from zero.
  DxfWriteCounts& c = counts ? *counts : local;
  c = DxfWriteCounts();
  // Sections in DXF order: HEADER, TABLES, BLOCKS, ENTITIES, then OBJECTS for versions after R12,
  // and finally EOF.
  Header(plan, out);
  WriteTables(plan, out);
  Blocks(plan, out, c);
  out.Str(0, "SECTION");
  out.Str(2, "ENTITIES");
  // Top-level entities are owned by the model space record and keep their own layers; with no cut
  // list, no insertion is cut here.
  Entities(plan, out, {plan.h_model, false}, EntityArrays::Of(doc), c);
  out.Str(0, "ENDSEC");
  if (!plan.r12) Objects(plan, out);
  out.Str(0, "EOF");
}

}  // namespace

std::optional<DxfVersion> ParseDxfVersion(std::string_view text) {
  const std::string u = Upper(text);
  for (const VersionName& v : kVersions) {
    const std::string name = v.name;
    // Matches the short name, the year alone for five-character names ("2004" from "R2004"), or
    // the AC number. R12 has no bare "12" form.
    if (u == name || (name.size() == 5 && u == name.substr(1)) ||
        u == "AC" + std::to_string(static_cast<int>(v.version))) {
      return v.version;
    }
  }
  return std::nullopt;
}

std::string DxfVersionName(DxfVersion version) {
  for (const VersionName& v : kVersions) {
    if (v.version == version) {
      return std::string(v.name) + " (AC" + std::to_string(static_cast<int>(version)) + ")";
    }
  }
  // A version missing from the table is named by its number alone.
  return "AC" + std::to_string(static_cast<int>(version));
}

std::string DxfVersionList() {
  std::string list;
  for (const VersionName& v : kVersions) list += (list.empty() ? "" : ", ") + std::string(v.name);
  return list;
}

std::string WriteDxfToString(const TJwwData& doc, DxfVersion version, DxfWriteCounts* counts) {
  DxfEmitter out;
  WriteAll(doc, version, out, counts);
  // Built without a write callback, the emitter holds the whole file, which is returned as one
  // string.
  return std::string(out.text());
}

bool WriteDxfTo(const TJwwData& doc, platform::ReplacingFile& file, DxfVersion version,
                DxfWriteCounts* counts) {
  // A file that failed to open is not written to.
  if (!file.ok()) return false;
  // Each chunk the emitter passes on goes to the file as bytes.
  DxfEmitter out([&file](const char* data, size_t size) {
    return file.Write(reinterpret_cast<const uint8_t*>(data), size);
  });
  WriteAll(doc, version, out, counts);
  // Both the emitter's last flush and the file's finish must succeed; the caller still commits.
  return out.Finish() && file.Finish();
}

bool WriteDxf(const TJwwData& doc, const std::u16string& path, DxfVersion version,
              DxfWriteCounts* counts, std::u16string* error) {
  platform::ReplacingFile file(path);
  // Commit is skipped when writing fails. On failure, the error text comes from the file.
  const bool ok = WriteDxfTo(doc, file, version, counts) && file.Commit();
  if (!ok && error) *error = file.error();
  return ok;
}

}  // namespace plandock::dxf
