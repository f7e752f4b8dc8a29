/*
 * Reads an ASCII DXF buffer into a TJwwData drawing. Run checks the file's start, then walks its
 * sections. HEADER stores the version, code page, units and point size. ChooseCodec runs before
 * the first other section and fixes the text decoding and unit scale for everything after it.
 * TABLES fills the line types and layer rows, and BLOCKS records only each block's byte range.
 * ENTITIES reads into a Sink that adds entities to the drawing or to a block definition.
 * BuildBlock builds a definition on demand by re-reading its range with a second reader. At the
 * end, counts and warnings go into the report and the block tree is built.
 */
#include <algorithm>
#include <cstring>

#include "document/block_tree.h"
#include "document/empty_drawing.h"
#include "document/header_io.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_reader_internal.h"
#include "dxf/layer_names.h"
#include "platform/code_page.h"
#include "platform/mapped_file.h"
#include "util/path.h"

namespace plandock::dxf {
namespace {

// The version the drawing gets; what the writer of the drawing writes by default.
constexpr int32_t kDrawingVersion = 700;

// Run refuses files starting with this text before any line is parsed.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

// A unit's name for the report and its length in millimetres.
struct Unit {
  const char* name;
  double mm;
};

// $INSUNITS 0..24.
constexpr Unit kUnits[] = {
    {"unitless", 1},
    {"inches", 25.4},
    {"feet", 304.8},
    {"miles", 1609344},
    {"millimetres", 1},
    {"centimetres", 10},
    {"metres", 1000},
    {"kilometres", 1e6},
    {"microinches", 2.54e-5},
    {"mils", 0.0254},
    {"yards", 914.4},
    {"angstroms", 1e-7},
    {"nanometres", 1e-6},
    {"microns", 1e-3},
    {"decimetres", 100},
    {"decametres", 1e4},
    {"hectometres", 1e5},
    {"gigametres", 1e12},
    {"astronomical units", 1.495978707e14},
    {"light years", 9.4607304725808e18},
    {"parsecs", 3.0856775814913673e19},
    {"US survey feet", 1200.0 / 3937 * 1000},
    {"US survey inches", 100.0 / 3937 * 1000},
    {"US survey yards", 3600.0 / 3937 * 1000},
    {"US survey miles", 6336000.0 / 3937 * 1000},
};

// Compares after trimming, so " ENDSEC " matches.
bool Is(std::string_view value, std::string_view word) { return TrimValue(value) == word; }

DxfReadResult Fail(DxfFailure f, std::string message) { return {f, std::move(message)}; }

// Messages name the code line of the pair read last, where reading stopped.
std::string LineText(const DxfGroupReader& r) { return "line " + std::to_string(r.line()); }

}  // namespace

// Only ASCII a–z change; every other byte passes through, so multi-byte names stay byte-for-byte
// comparable as keys.
std::string UpperAscii(std::string_view s) {
  s = TrimValue(s);
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// A record is a code-0 group plus the nonzero groups after it. The next code 0 is unread, so the
// following call starts on it. rec.type and the group values are views into the reader's buffer.
bool NextRecord(DxfGroupReader& r, Record& rec) {
  DxfGroup g;
  if (!r.Next(g)) return false;
  while (g.code != 0) {  // stray groups before a record are stepped over
    if (!r.Next(g)) return false;
  }
  rec.type = TrimValue(g.value);
  rec.groups.clear();
  // When Next fails mid-record, the record is returned with the groups read so far; the reader's
  // error is left for Run to report.
  while (r.Next(g)) {
    if (g.code == 0) {
      r.Unread();
      break;
    }
    rec.groups.push_back(g);
  }
  return true;
}

// --- Sink --------------------------------------------------------------------

void Sink::Line(const TEntJwwLine& e) {
  // With a definition set, the entity goes into the block's own list and mNo records its kind and
  // index there; otherwise it goes into the drawing's list through AddEntNo. The other Sink
  // methods follow the same rule.
  if (def_) {
    def_->mLine.push_back(e);
    def_->mNo.push_back({kEntLine, def_->mLineN() - 1});
  } else {
    doc_.EntLine.push_back(e);
    doc_.AddEntNo(kEntLine, doc_.EntLineN() - 1);
  }
}

void Sink::Enko(const TEntJwwEnko& e) {
  if (def_) {
    def_->mEnko.push_back(e);
    def_->mNo.push_back({kEntEnko, def_->mEnkoN() - 1});
  } else {
    doc_.EntEnko.push_back(e);
    doc_.AddEntNo(kEntEnko, doc_.EntEnkoN() - 1);
  }
}

void Sink::Ten(const TEntJwwTen& e) {
  if (def_) {
    def_->mTen.push_back(e);
    def_->mNo.push_back({kEntTen, def_->mTenN() - 1});
  } else {
    doc_.EntTen.push_back(e);
    doc_.AddEntNo(kEntTen, doc_.EntTenN() - 1);
  }
}

void Sink::Moji(TEntJwwMoji e) {
  if (def_) {
    def_->mMoji.push_back(std::move(e));
    def_->mNo.push_back({kEntMoji, def_->mMojiN() - 1});
  } else {
    doc_.EntMoji.push_back(std::move(e));
    doc_.AddEntNo(kEntMoji, doc_.EntMojiN() - 1);
  }
}

void Sink::Solid(const TEntJwwSolid& e) {
  if (def_) {
    def_->mSolid.push_back(e);
    def_->mNo.push_back({kEntSolid, def_->mSolidN() - 1});
  } else {
    doc_.EntSolid.push_back(e);
    doc_.AddEntNo(kEntSolid, doc_.EntSolidN() - 1);
  }
}

void Sink::Block(const TEntJwwBlock& e) {
  if (def_) {
    def_->mBlock.push_back(e);
    def_->mNo.push_back({kEntBlock, def_->mBlockN() - 1});
  } else {
    doc_.EntBlock.push_back(e);
    doc_.AddEntNo(kEntBlock, doc_.EntBlockN() - 1);
  }
}

// --- Reader ------------------------------------------------------------------

DxfReader::DxfReader(const uint8_t* data, size_t size, TJwwData& doc, DxfReadReport& report,
                     const DxfReadOptions& options)
    : data_(data),
      size_(size),
      doc_(doc),
      report_(report),
      options_(options),
      colors_(doc),
      explode_budget_(uint64_t{16} * size + (uint64_t{1} << 24)),
      cell_budget_(static_cast<int64_t>(size / 4) + 100000) {}

// var holds the last $ name seen, and only the listed variables with their matching code are used.
// It returns success at ENDSEC; running out of data gives kBroken, and Run builds that message
// itself.
DxfReadResult DxfReader::ReadHeader(DxfGroupReader& r) {
  DxfGroup g;
  std::string_view var;
  while (r.Next(g)) {
    if (g.code == 0) {
      if (Is(g.value, "ENDSEC")) return {};
      continue;
    }
    if (g.code == 9) {
      var = TrimValue(g.value);
    } else if (var == "$ACADVER" && g.code == 1) {
      acadver_ = std::string(TrimValue(g.value));
    } else if (var == "$DWGCODEPAGE" && g.code == 3) {
      codepage_ = UpperAscii(g.value);
    } else if (var == "$INSUNITS" && g.code == 70) {
      int64_t u = -1;
      // The clamp keeps huge values inside int; values outside 0..24 count as 0 in ChooseCodec, so
      // 1e12 becomes 1000 and then unitless.
      if (ParseInt(g.value, &u)) insunits_ = static_cast<int>(std::clamp<int64_t>(u, -1, 1000));
    } else if (var == "$PDSIZE" && g.code == 40) {
      ParseDouble(g.value, &pdsize_);
    }
  }
  return {DxfFailure::kBroken, ""};
}

void DxfReader::ChooseCodec() {
  // A file with no $ACADVER is reported as AC1009.
  report_.version = acadver_.empty() ? "AC1009" : acadver_;
  report_.dwg_code_page = codepage_;
  // "AC1021" and later compare greater as text, as every version is "AC" and four digits.
  if (acadver_.size() == 6 && acadver_ >= "AC1021") {
    codec_.utf8 = true;
    report_.code_page = "UTF-8";
  } else {
    unsigned page = 0;
    const size_t digits = codepage_.find_first_of("0123456789");
    // "ANSI_1252" yields 1252 from its first digit. Anything else, or a zero, falls back to 932
    // and is marked as assumed.
    if (codepage_.starts_with("ANSI_") && digits != std::string::npos) {
      page = static_cast<unsigned>(std::strtoul(codepage_.c_str() + digits, nullptr, 10));
    }
    report_.code_page_assumed = page == 0;
    codec_.code_page = page == 0 ? 932 : page;
    report_.code_page = "ANSI_" + std::to_string(codec_.code_page);
  }
  // An unknown or missing unit is reported by the millimetres name, with kUnits[0]'s factor of 1.
  // $INSUNITS 6 gives metres at 1000 mm per unit.
  const int u = insunits_ >= 0 && insunits_ <= 24 ? insunits_ : 0;
  report_.units_assumed = u == 0;
  report_.units = kUnits[u == 0 ? 4 : u].name;
  report_.mm_per_unit = kUnits[u].mm;
}

// Returns false when the data ends before ENDSEC.
bool DxfReader::SkipSection(DxfGroupReader& r) {
  DxfGroup g;
  while (r.Next(g)) {
    if (g.code == 0 && Is(g.value, "ENDSEC")) return true;
  }
  return false;
}

// Line types must come before the layers that name them, since each layer looks up the types read
// so far. own_layers_ is decided at ENDSEC, once every layer row exists.
bool DxfReader::ReadTables(DxfGroupReader& r) {
  Record rec;
  while (NextRecord(r, rec)) {
    if (rec.type == "ENDSEC") {
      own_layers_ = OwnLayerNames();
      return true;
    }
    if (rec.type == "LTYPE") {
      std::string name;
      std::vector<double> pattern;
      for (const DxfGroup& g : rec.groups) {
        double v = 0;
        if (g.code == 2) name = UpperAscii(g.value);
        // A line type keeps at most 64 dash lengths.
        if (g.code == 49 && ParseDouble(g.value, &v) && pattern.size() < 64) pattern.push_back(v);
      }
      if (!name.empty()) ltypes_[name] = PenStyleForDashes(pattern);
    } else if (rec.type == "LAYER") {
      std::string_view name;
      int64_t aci = 7, flags = 0, true_color = -1;
      std::string ltype;
      for (const DxfGroup& g : rec.groups) {
        if (g.code == 2) name = TrimValue(g.value);
        if (g.code == 62) ParseInt(g.value, &aci);
        if (g.code == 70) ParseInt(g.value, &flags);
        if (g.code == 420) ParseInt(g.value, &true_color);
        if (g.code == 6) ltype = UpperAscii(g.value);
      }
      if (name.empty()) continue;
      // Rows are keyed by the upper-cased name, so "Walls" and "WALLS" share a row and the later
      // record overwrites it. pen_style changes only when the line type is known.
      LayerRow& row = layers_[UpperAscii(name)];
      row.name = codec_.Decode(name);
      // A negative colour number or flag bit 1 hides the layer. The absolute value still sets the
      // colour: 62 = -3 is hidden and gets AciToRgb(3).
      row.hidden = aci < 0 || (flags & 1) != 0;
      row.rgb = true_color >= 0 ? static_cast<uint32_t>(true_color) & 0xFFFFFF
                                : AciToRgb(static_cast<int>(aci < 0 ? -aci : aci));
      if (auto it = ltypes_.find(ltype); it != ltypes_.end()) row.pen_style = it->second;
    }
  }
  return false;
}

// Stores ranges only. begin is the offset just after the BLOCK record, end is the offset of the
// closing code line, and the entities are parsed later in BuildBlock. The first definition of a
// name wins.
bool DxfReader::ReadBlocks(DxfGroupReader& r) {
  Record rec;
  while (NextRecord(r, rec)) {
    if (rec.type == "ENDSEC") return true;
    if (rec.type != "BLOCK") continue;
    BlockRange block;
    for (const DxfGroup& g : rec.groups) {
      if (g.code == 2) block.name = UpperAscii(g.value);
      if (g.code == 10) ParseDouble(g.value, &block.base.x);
      if (g.code == 20) ParseDouble(g.value, &block.base.y);
    }
    block.begin = r.offset();
    DxfGroup g;
    bool ended = false;
    while (r.Next(g)) {
      if (g.code == 0 && (Is(g.value, "ENDBLK") || Is(g.value, "ENDSEC"))) {
        // Unreading leaves end at the ENDBLK or ENDSEC code line. That line is then the next
        // record: ENDBLK is skipped as no BLOCK, and ENDSEC ends the section.
        r.Unread();
        block.end = r.offset();
        ended = true;
        break;
      }
    }
    if (!ended) return false;
    if (!block.name.empty() && !blocks_.contains(block.name)) {
      blocks_.emplace(block.name, std::move(block));
    }
  }
  return false;
}

LayerRow& DxfReader::Layer(std::string_view name) {
  // Consecutive entities on the same layer hit this cache without any map lookup.
  if (last_layer_ && name == last_layer_name_) return *last_layer_;
  // Names as the file spells them find their row without an upper-cased copy.
  if (auto raw = layer_by_name_.find(name); raw != layer_by_name_.end()) {
    last_layer_name_ = name;
    last_layer_ = raw->second;
    return *raw->second;
  }
  // An empty layer name means layer "0". A name not yet in the table gets a new row with the
  // default colour and style.
  const std::string key = UpperAscii(name.empty() ? std::string_view("0") : name);
  auto it = layers_.find(key);
  if (it == layers_.end()) {
    LayerRow row;
    row.name = codec_.Decode(TrimValue(name.empty() ? std::string_view("0") : name));
    it = layers_.emplace(key, std::move(row)).first;
  }
  LayerRow& row = it->second;
  // A negative index marks a row not yet placed on a drawing layer.
  if (row.index < 0) PlaceLayer(row, key);
  last_layer_name_ = name;
  last_layer_ = &row;
  // The raw-name cache stops growing at 4096 names; later names still resolve through the
  // upper-cased key.
  if (layer_by_name_.size() < 4096) layer_by_name_.emplace(name, &row);
  return row;
}

// A drawing written by us reads back onto its own layer groups and layers;
// any other file's layers take the layers of one group in the order first used.
void DxfReader::PlaceLayer(LayerRow& row, std::string_view key) {
  // With own names, the key gives the group and layer, and the layer name drops its first four
  // characters. Otherwise the first 16 distinct layers get indices 0..15 in the order first used,
  // and a 17th shares index 15 and is listed in folded_layers.
  row.group = options_.layer_group;
  if (own_layers_) {
    const std::optional<OwnLayerName> own = ParseOwnLayerName(key);
    if (!own) {
      row.index = 0;  // "0", or a name not in the table
      return;
    }
    row.group = own->group;
    row.index = own->layer;
    TEntJwwLayer& lay = doc_.EntLay[static_cast<size_t>(row.group * kLayersPerGroup + row.index)];
    lay.aStrLayName = row.name.size() > 4 ? row.name.substr(4) : std::u16string();
    lay.aanLay = row.hidden ? kLayHidden : kLayEditable;
    return;
  }
  if (next_layer_ < 16) {
    row.index = next_layer_++;
    TEntJwwLayer& lay = doc_.EntLay[static_cast<size_t>(row.group * kLayersPerGroup + row.index)];
    lay.aStrLayName = row.name;
    lay.aanLay = row.hidden ? kLayHidden : kLayEditable;
  } else {
    row.index = 15;
    report_.folded_layers.push_back(row.name);
  }
}

// True only when at least one layer besides "0" exists and every such key parses as an own name.
bool DxfReader::OwnLayerNames() const {
  bool any = false;
  for (const auto& [key, row] : layers_) {
    if (key == "0") continue;
    if (!ParseOwnLayerName(key)) return false;
    any = true;
  }
  return any;
}

// A size in drawing units the points are shown with; each pen colour's
// printed radius gets it, as DXF has one size for every point.
void DxfReader::KeepPointSize() {
  // $PDSIZE 2 at 1 mm per unit and scale 100 gives a radius of 0.01. A zero, negative or NaN size
  // leaves the radii as they are.
  const double radius = pdsize_ / 2 * report_.mm_per_unit / options_.scale;
  if (!(radius > 0) || !std::isfinite(radius)) return;
  for (TEntJwwColorNo& row : doc_.EntCol) row.adPrtTenHankei = radius;
  for (TEntJwwColorExNo& row : doc_.EntColS) row.adPrtTenHankei = radius;
}

DxfReader::Common DxfReader::CommonOf(const Record& rec) {
  Common c;
  // Where a code repeats, its last group wins.
  for (const DxfGroup& g : rec.groups) {
    switch (g.code) {
      case 8:
        c.layer = TrimValue(g.value);
        break;
      case 62: {
        int64_t v = 256;
        // Colour numbers are clamped to -256..257; an unparsable value leaves the default.
        if (ParseInt(g.value, &v)) c.aci = static_cast<int>(std::clamp<int64_t>(v, -256, 257));
        break;
      }
      case 420: {
        int64_t v = -1;
        // A true colour is masked to 24 bits; negative values are ignored.
        if (ParseInt(g.value, &v) && v >= 0) c.true_color = v & 0xFFFFFF;
        break;
      }
      case 6:
        c.ltype = TrimValue(g.value);
        break;
      case 67:
        c.paper = TrimValue(g.value) == "1";
        break;
      case 230: {
        double z = 1;
        // A negative extrusion z marks the entity as mirrored, and Ocs then mirrors x.
        if (ParseDouble(g.value, &z)) c.mirrored = z < 0;
        break;
      }
      default:
        break;
    }
  }
  return c;
}

Affine DxfReader::Ocs(const Affine& m, const Common& c) {
  return c.mirrored ? m.Then(Affine::Scale(-1, 1)) : m;
}

Parent DxfReader::Resolve(const Common& c, const Parent* parent) {
  Parent out;
  // An entity on layer "0" inside a block takes its parent's layer.
  out.layer = parent && parent->layer && c.layer == "0" ? parent->layer : &Layer(c.layer);
  // Colour precedence: a true colour first, then 0 for the parent's colour (0 at top level). 256
  // and 257 keep the layer colour, and any other number goes through AciToRgb of its absolute
  // value.
  out.rgb = out.layer->rgb;
  if (c.true_color >= 0) {
    out.rgb = static_cast<uint32_t>(c.true_color);
  } else if (c.aci == 0) {
    out.rgb = parent ? parent->rgb : 0;
  } else if (c.aci != 256 && c.aci != 257) {
    out.rgb = AciToRgb(c.aci < 0 ? -c.aci : c.aci);
  }
  // An empty name or BYLAYER takes the layer's style, BYBLOCK takes the parent's (1 at top level),
  // and an unknown name gives 1.
  const std::string lt = c.ltype.empty() ? std::string() : UpperAscii(c.ltype);
  if (lt.empty() || lt == "BYLAYER") {
    out.pen_style = out.layer->pen_style;
  } else if (lt == "BYBLOCK") {
    out.pen_style = parent ? parent->pen_style : 1;
  } else {
    auto it = ltypes_.find(lt);
    out.pen_style = it == ltypes_.end() ? 1 : it->second;
  }
  return out;
}

TEntJwwAttr DxfReader::Attr(const Common& c, const Parent* parent) {
  const Parent p = Resolve(c, parent);
  TEntJwwAttr att;
  att.nGLayer = static_cast<uint16_t>(p.layer->group);
  att.nLayer = static_cast<uint16_t>(p.layer->index);
  att.nPenColor = colors_.PenColor(p.rgb);
  att.nPenStyle = p.pen_style;
  return att;
}

bool DxfReader::ReadEntities(DxfGroupReader& r, Sink& sink, const Affine& m, const Parent* parent,
                             int depth) {
  Record rec;
  rec.groups.reserve(32);
  while (NextRecord(r, rec)) {
    // Returns false only when the data runs out before ENDSEC or ENDBLK.
    if (rec.type == "ENDSEC" || rec.type == "ENDBLK") return true;
    Entity(r, rec, sink, m, parent, depth);
  }
  return false;
}

int DxfReader::BuildBlock(BlockRange& block, int depth) {
  // A built block returns its cached index. building catches a block that contains itself, and
  // depth beyond 16 also gives -1.
  if (block.def >= 0) return block.def;
  if (block.building || depth > 16) return -1;
  block.building = true;
  TEntJwwBlockDef def;
  def.nNumber = next_block_no_++;
  def.strName = codec_.Decode(block.name);
  def.att.nGLayer = static_cast<uint16_t>(options_.layer_group);
  // The definition is built aside and added after its own nested definitions.
  DxfGroupReader r(data_ + block.begin, block.end - block.begin);
  const double mm = report_.mm_per_unit;
  // Combines scaling by millimetres per unit with a shift by the negated base point.
  const Affine m = Affine::Scale(mm, mm).Then(Affine::Translate(-block.base.x, -block.base.y));
  Sink sink(doc_, &def);
  ReadEntities(r, sink, m, nullptr, depth + 1);
  block.building = false;
  doc_.AddBlockDef(std::move(def));
  // Read right after AddBlockDef, so this is the position of this very definition.
  block.def = doc_.EntBlockDefN() - 1;
  return block.def;
}

DxfReadResult DxfReader::Run() {
  // The drawing starts empty, so every early failure returns a blank drawing.
  MakeEmptyDrawing(doc_, kDrawingVersion);
  const int g = options_.layer_group;
  doc_.EntLgrp[static_cast<size_t>(g)].adScale = options_.scale;
  doc_.Enthd.nWriteGLay = g;
  doc_.EntLgrp[static_cast<size_t>(g)].anGLay = kLayCurrent;
  if (size_ >= kBinarySentinel.size() &&
      std::memcmp(data_, kBinarySentinel.data(), kBinarySentinel.size()) == 0) {
    return Fail(DxfFailure::kBinary, "a binary DXF file, which is not read: save it as ASCII DXF");
  }
  // Three marker bytes at the very start are skipped so that the first code line parses.
  size_t skip = size_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  DxfGroupReader r(data_ + skip, size_ - skip);
  DxfGroup first;
  // Comment groups (999) before the first section are stepped over.
  while (r.Next(first) && first.code == 999) {
  }
  if (!r.error().empty() || first.code != 0 || !Is(first.value, "SECTION")) {
    return Fail(DxfFailure::kNotDxf, "not a DXF file: it does not begin with a SECTION");
  }
  // Unread so that the section loop sees this SECTION again.
  r.Unread();
  bool codec_chosen = false, ended = false;
  DxfGroup gr;
  while (r.Next(gr)) {
    if (gr.code != 0) continue;
    if (Is(gr.value, "EOF")) {
      ended = true;
      break;
    }
    if (!Is(gr.value, "SECTION")) continue;
    DxfGroup name;
    if (!r.Next(name) || name.code != 2) {
      // A reader error breaks out to the shared error report after the loop.
      if (!r.error().empty()) break;
      return Fail(DxfFailure::kBroken, "the file ends at the start of a section: it was cut short");
    }
    const std::string_view section = TrimValue(name.value);
    bool complete = true;
    if (section == "HEADER") {
      complete = ReadHeader(r).ok();
    } else {
      // A HEADER placed after another section still stores its variables, but the codec and units
      // are already fixed.
      if (!codec_chosen) ChooseCodec(), codec_chosen = true;
      if (section == "TABLES") {
        complete = ReadTables(r);
      } else if (section == "BLOCKS") {
        complete = ReadBlocks(r);
      } else if (section == "ENTITIES") {
        const double mm = report_.mm_per_unit;
        Sink sink(doc_, nullptr);
        complete = ReadEntities(r, sink, Affine::Scale(mm, mm), nullptr, 0);
      } else {
        complete = SkipSection(r);
      }
    }
    // A reader error is reported before a section merely being cut short.
    if (!r.error().empty()) {
      return Fail(DxfFailure::kBroken, LineText(r) + ": " + std::string(r.error()));
    }
    if (!complete) {
      return Fail(DxfFailure::kBroken, "the file ends inside its " + std::string(section) +
                                           " section: it was cut short");
    }
  }
  if (!r.error().empty()) {
    return Fail(DxfFailure::kBroken, LineText(r) + ": " + std::string(r.error()));
  }
  // A file with only a HEADER, or no sections at all, still gets its codec and units.
  if (!codec_chosen) ChooseCodec();
  if (!ended) report_.warnings.push_back("the file has no EOF marker at its end");
  if (report_.units_assumed) {
    report_.warnings.push_back("no drawing units ($INSUNITS): read as millimetres");
  }
  if (bad_texts_ > 0) {
    report_.warnings.push_back(std::to_string(bad_texts_) + " texts hold bytes invalid in " +
                               report_.code_page + ", shown as U+FFFD");
  }
  report_.colors_folded = colors_.folded();
  KeepPointSize();
  if (own_layers_) {
    // Own-layer files use every group, so each group gets the scale, not only the chosen one.
    for (TEntJwwLayerGroup& group : doc_.EntLgrp) group.adScale = options_.scale;
  }
  for (const auto& [type, n] : read_) report_.read[std::string(type)] += n;
  for (const auto& [type, n] : unread_) report_.unread[std::string(type)] += n;
  for (const auto& [type, n] : unread_other_) report_.unread[type] += n;
  // Turns on MojiEncode when NeedsUnicodeStrings reports that the texts require it.
  if (NeedsUnicodeStrings(doc_)) doc_.MojiEncode = true;
  MakeBlockTree(doc_);
  return {};
}

DxfReadResult ReadDxfMemory(const uint8_t* data, size_t size, TJwwData& doc, DxfReadReport& report,
                            const DxfReadOptions& options) {
  report = {};
  DxfReadOptions checked = options;
  // The layer group is clamped to 0..15, and a non-positive, NaN or infinite scale becomes 1.
  checked.layer_group = std::clamp(checked.layer_group, 0, 15);
  if (!(checked.scale > 0) || !std::isfinite(checked.scale)) checked.scale = 1;
  DxfReader reader(data, size, doc, report, checked);
  DxfReadResult result = reader.Run();
  // On failure the drawing is reset, so no partly read content remains.
  if (!result.ok()) MakeEmptyDrawing(doc, kDrawingVersion);
  return result;
}

DxfReadResult ReadDxf(const std::u16string& path, TJwwData& doc, DxfReadReport& report,
                      const DxfReadOptions& options) {
  platform::MappedFile file;
  // Files beyond kMaxDxfBytes are refused as too large.
  const platform::MapResult opened = file.Open(path, kMaxDxfBytes);
  if (opened != platform::MapResult::kOk) {
    report = {};
    MakeEmptyDrawing(doc, kDrawingVersion);
    if (opened == platform::MapResult::kNotRegularFile) {
      return Fail(DxfFailure::kNotRegularFile, "not a regular file");
    }
    if (opened == platform::MapResult::kTooLarge) {
      return Fail(DxfFailure::kTooLarge, "the file is larger than 2 GiB");
    }
    return Fail(DxfFailure::kCannotOpen, "the file cannot be opened");
  }
  return ReadDxfMemory(file.data(), file.size(), doc, report, options);
}

int64_t DxfReadReport::ReadCount() const {
  int64_t n = 0;
  for (const auto& [type, count] : read) n += count;
  return n;
}

int64_t DxfReadReport::UnreadCount() const {
  int64_t n = 0;
  for (const auto& [type, count] : unread) n += count;
  return n;
}

// Lines come in this order: unread types, folded layers, the assumed code page, folded colours,
// then the warnings. pop_back removes the trailing comma, which always exists because each list is
// non-empty.
std::vector<std::string> LossLines(const DxfReadReport& report) {
  std::vector<std::string> lines;
  if (!report.unread.empty()) {
    std::string s = "DXF entities not read:";
    for (const auto& [type, n] : report.unread) s += " " + type + " " + std::to_string(n) + ",";
    s.pop_back();
    lines.push_back(s);
  }
  if (!report.folded_layers.empty()) {
    std::string s = "more than 16 DXF layers; put on the 16th layer:";
    for (const std::u16string& name : report.folded_layers) {
      s += " " + platform::Utf16ToUtf8(name) + ",";
    }
    s.pop_back();
    lines.push_back(s);
  }
  if (report.code_page_assumed)
    lines.push_back("no code page ($DWGCODEPAGE): texts read as ANSI_932");
  if (report.colors_folded > 0) {
    lines.push_back(std::to_string(report.colors_folded) +
                    " colours beyond the 240 user colours: the nearest colour taken");
  }
  lines.insert(lines.end(), report.warnings.begin(), report.warnings.end());
  return lines;
}

// Compares the lower-cased extension, so "PLAN.DXF" matches.
bool IsDxfPath(const std::u16string& path) { return PathExtLower(path) == u".dxf"; }

}  // namespace plandock::dxf
