// What the writer decides before writing: layer, line-type and block names,
// the blocks that can be inserted without nesting in themselves, handles.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "document/paper_sizes.h"
#include "dxf/aci_colors.h"
#include "dxf/dxf_writer_internal.h"
#include "dxf/layer_names.h"
#include "platform/code_page.h"

namespace plandock::dxf {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Characters DXF does not allow in a table entry's name.
bool ForbiddenInName(char16_t c) {
  // Control characters below 0x20 and the listed punctuation are forbidden; everything else,
  // including non-ASCII, passes.
  return c < 0x20 || std::u16string_view(u"<>/\\\":;?*|=`,").find(c) != std::u16string_view::npos;
}

std::u16string CleanName(std::u16string name) {
  for (char16_t& c : name) {
    if (ForbiddenInName(c)) c = u'_';
  }
  // Blanks are the ASCII space and the ideographic space U+3000, trimmed from both ends after
  // replacement, so an all-blank name comes back empty, which callers treat as having no name.
  auto blank = [](char16_t c) { return c == u' ' || c == u'\u3000'; };
  while (!name.empty() && blank(name.back())) name.pop_back();
  size_t first = 0;
  while (first < name.size() && blank(name[first])) ++first;
  return name.substr(first);
}

// "C-3", or "C-3 壁" when the layer has a name.
void NameLayers(WritePlan& plan) {
  const TJwwData& doc = plan.doc;
  // Marks the rows used by any entity in the drawing order first, so only those layers get names
  // and table rows.
  const EntityArrays arrays = EntityArrays::Of(doc);
  for (const TEntJwwNo& e : arrays.order) {
    VisitEntry(arrays, e,
               [&](const auto& entity) { plan.layer_used[LayerRow(entity.att)] = true; });
  }
  for (size_t row = 0; row < kLayerRows; ++row) {
    if (!plan.layer_used[row]) continue;
    std::u16string name = OwnLayerPrefix(row);
    // EntLay may be shorter than kLayerRows; rows past its end keep the bare prefix, e.g. row 0xC3
    // gives "C-3".
    if (row < doc.EntLay.size()) {
      const std::u16string own = CleanName(doc.EntLay[row].aStrLayName);
      if (!own.empty()) name += u" " + own;
    }
    plan.layer_names[row] = plan.Encode(name);
  }
}

void NameLineTypes(WritePlan& plan) {
  // Styles 0 and 1 are skipped, and a style with no dashes keeps "" (continuous); e.g. style 5
  // with dashes becomes "JWW_5".
  for (size_t style = 2; style < plan.ltype_names.size(); ++style) {
    if (!DashesOfPenStyle(static_cast<uint8_t>(style)).empty()) {
      plan.ltype_names[style] = "JWW_" + std::to_string(style);
    }
  }
}

// Depth-first from the drawing's insertions: a definition reached is written;
// an insertion that leads back into a definition on the path is cut.
void ReachBlocks(WritePlan& plan, std::vector<bool>& reached) {
  const TJwwData& doc = plan.doc;
  enum : uint8_t { kNew, kOnPath, kDone };
  // kNew is unvisited, kOnPath is on the current depth-first stack, and kDone is finished.
  std::vector<uint8_t> state(doc.EntBlockDef.size(), kNew);
  struct Frame {
    size_t def;
    size_t next;  // member insertion to look at next
  };
  std::vector<Frame> stack;
  auto enter = [&](size_t d) {
    state[d] = kOnPath;
    stack.push_back({d, 0});
  };
  // The roots are the model-space insertions; numbers with no definition are skipped.
  for (const TEntJwwBlock& b : doc.EntBlock) {
    const auto found = plan.def_by_number.find(b.nNumber);
    if (found == plan.def_by_number.end() || state[found->second] != kNew) continue;
    enter(found->second);
    while (!stack.empty()) {
      Frame& f = stack.back();
      const TEntJwwBlockDef& def = doc.EntBlockDef[f.def];
      if (f.next >= def.mBlock.size()) {
        state[f.def] = kDone;
        stack.pop_back();
        continue;
      }
      // next is advanced before a possible push, so a resumed frame continues after member j.
      const size_t j = f.next++;
      const auto target = plan.def_by_number.find(def.mBlock[j].nNumber);
      if (target == plan.def_by_number.end()) continue;
      // A member that leads back to a definition still on the path would nest it in itself; only
      // that insertion is cut. A finished definition, with its cuts, cannot lead back onto the
      // path, so it may be inserted again.
      if (state[target->second] == kOnPath) {
        plan.cut_inserts[f.def][j] = true;
      } else if (state[target->second] == kNew) {
        enter(target->second);  // invalidates f
      }
    }
  }
  // Definitions never reached from model space keep an empty name and are not written.
  for (size_t d = 0; d < state.size(); ++d) reached[d] = state[d] != kNew;
}

void NameBlocks(WritePlan& plan) {
  const TJwwData& doc = plan.doc;
  const size_t n = doc.EntBlockDef.size();
  plan.block_names.assign(n, std::string());
  plan.cut_inserts.resize(n);
  for (size_t d = 0; d < n; ++d) {
    // try_emplace keeps the first definition when two share a number.
    plan.def_by_number.try_emplace(doc.EntBlockDef[d].nNumber, d);
    plan.cut_inserts[d].assign(doc.EntBlockDef[d].mBlock.size(), false);
  }
  std::vector<bool> reached(n, false);
  ReachBlocks(plan, reached);
  std::vector<std::string> taken;  // upper-cased: DXF names ignore letter case
  auto upper = [](std::string s) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
  };
  for (size_t d = 0; d < n; ++d) {
    if (!reached[d]) continue;
    const TEntJwwBlockDef& def = doc.EntBlockDef[d];
    std::u16string clean = CleanName(def.strName);
    // A leading '*' would make it an anonymous block.
    if (!clean.empty() && clean[0] == u'*') clean[0] = u'_';
    // A name left empty by cleaning becomes "JWW_BLOCK_" plus nNumber.
    std::string name =
        clean.empty() ? "JWW_BLOCK_" + std::to_string(def.nNumber) : plan.Encode(clean);
    // A case-insensitive clash gets "_" and the 1-based index added, e.g. a second "Door" at index
    // 4 becomes "Door_5".
    if (std::find(taken.begin(), taken.end(), upper(name)) != taken.end()) {
      name += "_" + std::to_string(d + 1);
    }
    taken.push_back(upper(name));
    plan.block_names[d] = std::move(name);
  }
}

void Grow(WritePlan& p, double x, double y, double r = 0) {
  // Non-finite coordinates or radii leave the extents unchanged.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  p.ext_x0 = std::min(p.ext_x0, x - r);
  p.ext_y0 = std::min(p.ext_y0, y - r);
  p.ext_x1 = std::max(p.ext_x1, x + r);
  p.ext_y1 = std::max(p.ext_y1, y + r);
}

// Rough model-space extents for the first view: insertions by their points.
void MeasureExtents(WritePlan& p) {
  const TJwwData& d = p.doc;
  // Inverted starting bounds let the first Grow set both sides.
  p.ext_x0 = p.ext_y0 = HUGE_VAL;
  p.ext_x1 = p.ext_y1 = -HUGE_VAL;
  for (const auto& l : d.EntLine) Grow(p, l.start_x, l.start_y), Grow(p, l.end_x, l.end_y);
  for (const auto& a : d.EntEnko) {
    // The radius is widened by max(1, |dHenpeiRitsu|): dHankei 10 with 0.5 grows by 10, with 2 by
    // 20.
    Grow(p, a.start_x, a.start_y, std::fabs(a.dHankei) * std::max(1.0, std::fabs(a.dHenpeiRitsu)));
  }
  for (const auto& t : d.EntTen) Grow(p, t.start_x, t.start_y);
  for (const auto& m : d.EntMoji) Grow(p, m.start_x, m.start_y), Grow(p, m.end_x, m.end_y);
  for (const auto& s : d.EntSunpo)
    Grow(p, s.Sen.start_x, s.Sen.start_y), Grow(p, s.Sen.end_x, s.Sen.end_y);
  for (const auto& s : d.EntSolid) Grow(p, s.start_x, s.start_y);
  for (const auto& b : d.EntBlock) Grow(p, b.DPKijunTen_x, b.DPKijunTen_y);
  // When nothing was grown, the view falls back to a 0..100 square.
  if (p.ext_x0 > p.ext_x1) p.ext_x0 = p.ext_y0 = 0, p.ext_x1 = p.ext_y1 = 100;
}

// DXF shows every point at one size: the diameter most of the drawing's
// points have (the larger on a tie).
double PointSize(const TJwwData& doc, const std::array<double, 16>& units) {
  // Counts by diameter; the map keeps diameters in ascending order.
  std::map<double, int> seen;
  auto add = [&](const TEntJwwTen& t, uint16_t group) {
    ++seen[2 * PointRadius(doc, t, units[static_cast<size_t>(LayerIndex(group))])];
  };
  for (const TEntJwwTen& t : doc.EntTen) add(t, t.att.nGLayer);
  for (const TEntJwwSunpo& d : doc.EntSunpo) {
    // A dimension's Te1 and Te2 count only when bSxfMode is set.
    if (d.bSxfMode) add(d.Te1, d.att.nGLayer), add(d.Te2, d.att.nGLayer);
  }
  double size = 0;
  int most = 0;
  for (const auto& [diameter, n] : seen) {
    // Ascending order with >= lets a later, larger diameter win a tie: counts {1: 3, 2: 3} give 2.
    if (n >= most) size = diameter, most = n;
  }
  // With no points the size stays 0, meaning no $PDSIZE.
  return std::isfinite(size) ? size : 0;
}

size_t HandlesOf(const EntityArrays& a) {
  // One each, but up to six for a dimension.
  return a.Total() + 5 * a.sunpo.size();
}

}  // namespace

std::string WritePlan::Encode(std::u16string_view text) const {
  std::u16string clean;
  clean.reserve(text.size());
  bool ascii = true;
  for (char16_t c : text) {
    // Control characters and DEL are dropped.
    if (c < 0x20 || c == 0x7F) continue;
    ascii = ascii && c < 0x80;
    clean += c;
  }
  // Pure ASCII is copied one byte per character in any encoding.
  if (ascii) return std::string(clean.begin(), clean.end());
  if (utf8) return platform::Utf16ToUtf8(clean);
  std::string bytes = platform::Utf16ToCp932(clean);
  // The converter writes '?' for what it cannot map, so equal '?' counts in output and input mean
  // every character fit.
  if (std::count(bytes.begin(), bytes.end(), '?') == std::count(clean.begin(), clean.end(), u'?')) {
    return bytes;
  }
  // Some characters are not in the code page: those go as \U+XXXX.
  bytes.clear();
  // Per character: ASCII goes as is, a mappable character as its code-page bytes, anything else as
  // \U+ and four hex digits, e.g. 0x1234 gives "\U+1234".
  for (size_t i = 0; i < clean.size(); ++i) {
    const char16_t c = clean[i];
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    const std::string one = platform::Utf16ToCp932(std::u16string_view(&clean[i], 1));
    if (one != "?") {
      bytes += one;
      continue;
    }
    char escape[8];
    bytes += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
      escape[3 - shift / 4] = kHexDigits[(c >> shift) & 0xF];
    bytes.append(escape, 4);
  }
  return bytes;
}

void MakePlan(WritePlan& plan) {
  plan.utf8 = plan.version >= static_cast<int>(DxfVersion::kR2007);
  plan.r12 = plan.version < static_cast<int>(DxfVersion::kR2000);
  NameLayers(plan);
  NameLineTypes(plan);
  plan.pens.resize(kPenColorLastSxf + 1);
  for (uint16_t n = 0; n < plan.pens.size(); ++n) {
    plan.pens[n].rgb = RgbOfPenColor(plan.doc, n);
    plan.pens[n].aci = NearestAci(plan.pens[n].rgb);
  }
  plan.own_color = {0, NearestAci(0)};
  NameBlocks(plan);
  MeasureExtents(plan);
  plan.group_units = GroupUnits(plan.doc);
  plan.point_size = PointSize(plan.doc, plan.group_units);
  // Handles start at 1: the eight fixed ones in this order, then one block record per definition
  // (unwritten ones included), then entities from next_handle.
  uint64_t h = 1;
  for (uint64_t* fixed :
       {&plan.h_root, &plan.h_groups, &plan.h_layouts, &plan.h_layout_model, &plan.h_layout_paper,
        &plan.h_record_table, &plan.h_model, &plan.h_paper}) {
    *fixed = h++;
  }
  plan.h_block_records.resize(plan.block_names.size());
  for (uint64_t& record : plan.h_block_records) record = h++;
  plan.next_handle = h;
  // The bound is 1000 spare handles, each entity's count (six per dimension), and 2 more per block
  // definition; handle_seed lies above all of them.
  size_t bound = 1000 + HandlesOf(EntityArrays::Of(plan.doc));
  for (size_t d = 0; d < plan.doc.EntBlockDef.size(); ++d) {
    bound += 2 + HandlesOf(EntityArrays::Of(plan.doc.EntBlockDef[d]));
  }
  plan.handle_seed = h + bound;
}

}  // namespace plandock::dxf
