// The TABLES section: view, line types, layers, text style, application,
// dimension style and the block records.
#include <cmath>
#include <numeric>
#include <span>

#include "dxf/aci_colors.h"
#include "dxf/dxf_writer_internal.h"

namespace plandock::dxf {
namespace {

// Writes each table's head and records through out_, taking handles from plan_ unless one is
// given; R12 output leaves out handles, owners and subclass markers.
class Tables {
 public:
  Tables(WritePlan& plan, DxfEmitter& out) : plan_(plan), out_(out) {}

  // Returns the table's handle so that records name it as their owner (330); a zero handle means a
  // new one. Code 70 carries the entry count.
  uint64_t Open(std::string_view name, size_t entries, uint64_t handle = 0) {
    out_.Str(0, "TABLE");
    out_.Str(2, name);
    const uint64_t h = handle ? handle : plan_.NewHandle();
    if (!plan_.r12) {
      out_.Handle(5, h);
      out_.Handle(330, 0);
      out_.Str(100, "AcDbSymbolTable");
    }
    out_.Int(70, static_cast<int64_t>(entries));
    return h;
  }
  void Close() { out_.Str(0, "ENDTAB"); }

  // For R12 only the type is written. Otherwise the handle goes under handle_code (105 for
  // DIMSTYLE), then the owner table and both subclass markers; callers add name and flags
  // afterwards.
  void Entry(std::string_view type, uint64_t table, std::string_view subclass, uint64_t handle = 0,
             int handle_code = 5) {
    out_.Str(0, type);
    if (plan_.r12) return;
    out_.Handle(handle_code, handle ? handle : plan_.NewHandle());
    out_.Handle(330, table);
    out_.Str(100, "AcDbSymbolTableRecord");
    out_.Str(100, subclass);
  }

  void ViewPorts() {
    OnlyRecord("VPORT", "AcDbViewportTableRecord", "*Active");
    out_.Point(10, 0, 0);
    out_.Point(11, 1, 1);
    const double w = plan_.ext_x1 - plan_.ext_x0, h = plan_.ext_y1 - plan_.ext_y0;
    out_.Real(12, (plan_.ext_x0 + plan_.ext_x1) / 2);
    out_.Real(22, (plan_.ext_y0 + plan_.ext_y1) / 2);
    // The view height fits the extents at aspect 1.5 plus a 5% margin: w 300 and h 100 give
    // max(100, 200, 1) × 1.05 = 210.
    out_.Real(40, std::max({h, w / 1.5, 1.0}) * 1.05);
    out_.Real(41, 1.5);
    Close();
  }

  void LineTypes() {
    // R12 counts only Continuous of the three built-in types.
    size_t n = plan_.r12 ? 1 : 3;
    for (const std::string& name : plan_.ltype_names) n += name.empty() ? 0 : 1;
    const uint64_t t = Open("LTYPE", n);
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
      if (plan_.r12 && name[0] == 'B') continue;  // R12 knows them without entries
      // Only Continuous gets a description; the built-in types have no dashes.
      LineType(t, name, name[0] == 'C' ? "Solid line" : "", {});
    }
    for (size_t style = 0; style < plan_.ltype_names.size(); ++style) {
      if (plan_.ltype_names[style].empty()) continue;
      LineType(t, plan_.ltype_names[style], "JWW pen style " + std::to_string(style),
               DashesOfPenStyle(static_cast<uint8_t>(style)));
    }
    Close();
  }

  void Layers() {
    // Starts at 1 for layer "0", which is always written.
    size_t n = 1;
    for (bool used : plan_.layer_used) n += used ? 1 : 0;
    const uint64_t t = Open("LAYER", n);
    Layer(t, "0", 7, 0);
    const TJwwData& doc = plan_.doc;
    for (size_t row = 0; row < kLayerRows; ++row) {
      if (!plan_.layer_used[row]) continue;
      const size_t g = row / kLayersPerGroup;
      // Groups or layers beyond the document's arrays count as editable and unprotected.
      const int group_state = g < doc.EntLgrp.size() ? doc.EntLgrp[g].anGLay : kLayEditable;
      const int state = row < doc.EntLay.size() ? doc.EntLay[row].aanLay : kLayEditable;
      const bool group_protected = g < doc.EntLgrp.size() && doc.EntLgrp[g].anGLayProtect != 0;
      const bool layer_protected = row < doc.EntLay.size() && doc.EntLay[row].aanLayProtect != 0;
      // Hidden is off; display only or protected is locked.
      const bool off = group_state == kLayHidden || state == kLayHidden;
      const bool locked = group_state == kLayDisplayOnly || state == kLayDisplayOnly ||
                          group_protected || layer_protected;
      // A negative colour marks the layer off and flag 4 locks it; every layer uses colour 7.
      Layer(t, plan_.layer_names[row], off ? -7 : 7, locked ? 4 : 0);
    }
    Close();
  }

  void Styles() {
    OnlyRecord("STYLE", "AcDbTextStyleTableRecord", "Standard");
    out_.Real(40, 0);
    out_.Real(41, 1);
    out_.Real(50, 0);
    out_.Int(71, 0);
    out_.Real(42, 2.5);
    // A font every Japanese system has, so that the texts show.
    out_.Str(3, "msgothic.ttc");
    out_.Str(4, "");
    Close();
  }

  void Empty(std::string_view name) {
    Open(name, 0);
    Close();
  }

  void Applications() {
    OnlyRecord("APPID", "AcDbRegAppTableRecord", "ACAD");
    Close();
  }

  void DimensionStyles() {
    const uint64_t t = Open("DIMSTYLE", 1);
    // Outside R12 the DIMSTYLE table carries its own subclass marker and a 71 value after the
    // common head.
    if (!plan_.r12) {
      out_.Str(100, "AcDbDimStyleTable");
      out_.Int(71, 0);
    }
    Entry("DIMSTYLE", t, "AcDbDimStyleTableRecord", 0, 105);
    out_.Str(2, "Standard");
    out_.Int(70, 0);
    Close();
  }

  void BlockRecords() {
    // The 2 is for the model and paper space records.
    size_t n = 2;
    for (const std::string& name : plan_.block_names) n += name.empty() ? 0 : 1;
    const uint64_t t = Open("BLOCK_RECORD", n, plan_.h_record_table);
    // Model and paper space records point to their layouts through 340; block records point to
    // handle 0.
    Record(t, plan_.h_model, "*Model_Space", plan_.h_layout_model);
    Record(t, plan_.h_paper, "*Paper_Space", plan_.h_layout_paper);
    for (size_t d = 0; d < plan_.block_names.size(); ++d) {
      if (!plan_.block_names[d].empty()) {
        Record(t, plan_.h_block_records[d], plan_.block_names[d], 0);
      }
    }
    Close();
  }

 private:
  // Opens a table of one record and starts that record.
  void OnlyRecord(std::string_view type, std::string_view subclass, std::string_view name) {
    Entry(type, Open(type, 1), subclass);
    out_.Str(2, name);
    out_.Int(70, 0);
  }

  void LineType(uint64_t table, std::string_view name, std::string_view description,
                std::span<const double> dashes) {
    Entry("LTYPE", table, "AcDbLinetypeTableRecord");
    out_.Str(2, name);
    out_.Int(70, 0);
    out_.Str(3, description);
    // 72 is the alignment code 65; 73 counts the dashes.
    out_.Int(72, 65);
    out_.Int(73, static_cast<int64_t>(dashes.size()));
    // The pattern length is the sum of absolute dash lengths: {6, -2, 1, -2} gives 11.
    double total = 0;
    for (double d : dashes) total += std::fabs(d);
    out_.Real(40, total);
    for (double d : dashes) {
      out_.Real(49, d);
      if (!plan_.r12) out_.Int(74, 0);
    }
  }

  void Layer(uint64_t table, std::string_view name, int color, int flags) {
    Entry("LAYER", table, "AcDbLayerTableRecord");
    out_.Str(2, name);
    out_.Int(70, flags);
    out_.Int(62, color);
    out_.Str(6, "Continuous");
    // 390, the plot style, is left for the reading program to fill.
  }

  void Record(uint64_t table, uint64_t handle, std::string_view name, uint64_t layout) {
    Entry("BLOCK_RECORD", table, "AcDbBlockTableRecord", handle);
    out_.Str(2, name);
    out_.Handle(340, layout);
  }

  WritePlan& plan_;
  DxfEmitter& out_;
};

}  // namespace

void WriteTables(WritePlan& plan, DxfEmitter& out) {
  Tables t(plan, out);
  out.Str(0, "SECTION");
  out.Str(2, "TABLES");
  t.ViewPorts();
  t.LineTypes();
  t.Layers();
  t.Styles();
  t.Empty("VIEW");
  t.Empty("UCS");
  t.Applications();
  t.DimensionStyles();
  // BLOCK_RECORD is written only outside R12, since that table needs handles.
  if (!plan.r12) t.BlockRecords();
  out.Str(0, "ENDSEC");
}

}  // namespace plandock::dxf
