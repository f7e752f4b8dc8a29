// The reader's parts: geometry helpers, text decoding and the sink entities go into.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace plandock::dxf {

struct Vec2 {
  double x = 0, y = 0;
};

// (x, y) -> (a x + b y + e, c x + d y + f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Vec2 Map(double x, double y) const { return {a * x + b * y + e, c * x + d * y + f}; }
  Vec2 MapVec(double x, double y) const { return {a * x + b * y, c * x + d * y}; }
  double Det() const { return a * d - b * c; }
  // This map after `inner`: p -> this(inner(p)).
  Affine Then(const Affine& inner) const {
    return {a * inner.a + b * inner.c,     a * inner.b + b * inner.d,
            c * inner.a + d * inner.c,     c * inner.b + d * inner.d,
            a * inner.e + b * inner.f + e, c * inner.e + d * inner.f + f};
  }
  static Affine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine Rotate(double r) {
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
  }
};

// Where converted entities go: the drawing's top level or one block definition.
class Sink {
 public:
  Sink(TJwwData& doc, TEntJwwBlockDef* def) : doc_(doc), def_(def) {}
  void Line(const TEntJwwLine& e);
  void Enko(const TEntJwwEnko& e);
  void Ten(const TEntJwwTen& e);
  void Moji(TEntJwwMoji e);
  void Solid(const TEntJwwSolid& e);
  void Block(const TEntJwwBlock& e);
  bool top_level() const { return def_ == nullptr; }

 private:
  TJwwData& doc_;
  TEntJwwBlockDef* def_;
};

// The arc c + u cos t + v sin t, t from t0 over `sweep` (> 0; 2 pi or more is
// the whole curve), mapped by m and stored as the drawing's arc, which needs
// perpendicular axes with the longer first.
TEntJwwEnko MapArc(const Affine& m, Vec2 c, Vec2 u, Vec2 v, double t0, double sweep);
// The arc of a polyline segment from p to q with bulge b (tan of a quarter of
// the included angle), mapped by m.
TEntJwwEnko BulgeArc(const Affine& m, Vec2 p, Vec2 q, double bulge);

// Points of a B-spline (degree, knots, control points, weights may be empty)
// within `tolerance` of the curve; empty when the data do not make a curve.
std::vector<Vec2> FlattenSpline(int degree, std::span<const double> knots,
                                std::span<const Vec2> control, std::span<const double> weights,
                                double tolerance);

// Triangles (as index triples) covering the simple polygon `pts`; empty when
// it is not one the ear cutting can handle.
std::vector<int> Triangulate(std::span<const Vec2> pts);

// Text decoding: the raw bytes of a DXF string to text.
struct TextCodec {
  bool utf8 = false;
  unsigned code_page = 932;
  std::u16string Decode(std::string_view bytes) const;  // carets and \U+, \M+ decoded
};

// A TEXT's content with the %% codes resolved.
std::u16string ResolvePercentCodes(const std::u16string& s);
// An MTEXT's content without its formatting codes, split into its lines.
std::vector<std::u16string> MtextLines(const std::u16string& s);

}  // namespace plandock::dxf

#include <unordered_map>

#include "dxf/aci_colors.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_groups.h"

namespace plandock::dxf {

// One DXF record: its type (the value of its 0 group) and the groups after it.
struct Record {
  std::string_view type;
  std::vector<DxfGroup> groups;
};

// The first value of a group code in a record, or the fallback.
double Num(const Record& rec, int code, double fallback);
int64_t Int(const Record& rec, int code, int64_t fallback);
std::string_view Str(const Record& rec, int code);
bool Has(const Record& rec, int code);
// Counter-clockwise sweep from one angle to another in (0, 2 pi]; equal angles are a whole turn.
double Sweep(double from, double to);
// The type of the record that comes next, without taking it.
std::string_view PeekType(DxfGroupReader& r);
TEntJwwLine MakeLine(const Affine& m, Vec2 p, Vec2 q, const TEntJwwAttr& att);
inline constexpr double kDeg = 3.14159265358979323846 / 180;

// Reads the record starting at the next 0 group; false at the end or on an error.
bool NextRecord(DxfGroupReader& r, Record& rec);

// True when a text, layer or block name holds a character code page 932
// lacks: the drawing must then keep its strings in the Unicode form.
bool NeedsUnicodeStrings(const TJwwData& doc);

struct LayerRow {
  std::u16string name;
  uint32_t rgb = 0;
  uint8_t pen_style = 1;
  bool hidden = false;
  int group = 0;
  int index = -1;  // the drawing's layer, once an entity used it
};

struct BlockRange {
  std::string name;
  Vec2 base;
  size_t begin = 0, end = 0;  // offsets of its entities in the file
  int def = -1;               // index in EntBlockDef once built
  bool building = false;
};

// What an exploded block's entities inherit: layer "0" and BYBLOCK mean the parent's.
struct Parent {
  LayerRow* layer = nullptr;
  uint32_t rgb = 0;
  uint8_t pen_style = 1;
};

class DxfReader {
 public:
  DxfReader(const uint8_t* data, size_t size, TJwwData& doc, DxfReadReport& report,
            const DxfReadOptions& options);
  DxfReadResult Run();

 private:
  // Sections.
  DxfReadResult ReadHeader(DxfGroupReader& r);
  void ChooseCodec();
  bool ReadTables(DxfGroupReader& r);
  bool ReadBlocks(DxfGroupReader& r);
  bool SkipSection(DxfGroupReader& r);

  // Entities, from the reader's position to ENDSEC/ENDBLK (true) or the end of data.
  bool ReadEntities(DxfGroupReader& r, Sink& sink, const Affine& m, const Parent* parent,
                    int depth);
  void Entity(DxfGroupReader& r, Record& rec, Sink& sink, const Affine& m, const Parent* parent,
              int depth);

  // The parts every entity shares.
  struct Common {
    std::string_view layer;
    int aci = 256;
    int64_t true_color = -1;
    std::string_view ltype;
    bool paper = false;
    bool mirrored = false;  // extrusion pointing down: OCS x runs the other way
  };
  static Common CommonOf(const Record& rec);
  TEntJwwAttr Attr(const Common& c, const Parent* parent);
  // The layer, colour and line type an entity ends with.
  Parent Resolve(const Common& c, const Parent* parent);
  LayerRow& Layer(std::string_view name);
  void PlaceLayer(LayerRow& row, std::string_view key);
  bool OwnLayerNames() const;
  void KeepPointSize();
  static Affine Ocs(const Affine& m, const Common& c);

  // Converters.
  void Line(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  void Point(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  void Circle(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att, bool arc);
  void Ellipse(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  void LwPolyline(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  bool Polyline(DxfGroupReader& r, const Record& rec, Sink& sink, const Affine& m,
                const TEntJwwAttr& att);
  void Spline(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  void SolidEntity(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  void Text(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att, bool top);
  void Mtext(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att, bool top);
  void Hatch(const Record& rec, Sink& sink, const Affine& m, const TEntJwwAttr& att);
  bool Insert(DxfGroupReader& r, const Record& rec, Sink& sink, const Affine& m,
              const TEntJwwAttr& att, const Parent* parent, int depth);
  bool Dimension(const Record& rec, Sink& sink, const Affine& m, const Parent& self, int depth);

  std::u16string DecodeText(std::string_view bytes);
  void Unread(std::string_view type, const char* why = nullptr);
  void EmitPath(Sink& sink, const Affine& m, const TEntJwwAttr& att, std::span<const Vec2> pts,
                std::span<const double> bulges, bool closed);
  void EmitText(Sink& sink, const Affine& m, TEntJwwAttr att, std::u16string text, Vec2 start,
                double angle, double height, double width_factor);
  int BuildBlock(BlockRange& block, int depth);

  const uint8_t* data_;
  size_t size_;
  TJwwData& doc_;
  DxfReadReport& report_;
  const DxfReadOptions& options_;
  TextCodec codec_;
  SxfColorMap colors_;
  std::string acadver_;
  std::string codepage_;
  int insunits_ = -1;
  double pdsize_ = 0;
  bool own_layers_ = false;  // every layer named as the writer names them: "C-3 name"
  std::unordered_map<std::string, LayerRow> layers_;               // by upper-cased name
  std::unordered_map<std::string_view, LayerRow*> layer_by_name_;  // by the file's own spelling
  std::unordered_map<std::string, uint8_t> ltypes_;                // pen style by upper-cased name
  std::unordered_map<std::string, BlockRange> blocks_;
  int next_layer_ = 0;
  uint32_t next_block_no_ = 1;
  int64_t bad_texts_ = 0;
  int exploding_ = 0;
  // Bytes of dimension blocks read again and cells of insertion arrays left:
  // bounds what a small file can make the reader build.
  uint64_t explode_budget_ = 0;
  int64_t cell_budget_ = 0;  // inside a dimension's block: its parts are not counted as read
  // Counts by type, keyed by views into the file, given to the report at the end.
  std::unordered_map<std::string_view, int64_t> read_, unread_;
  std::unordered_map<std::string, int64_t> unread_other_;  // composed keys
  std::string_view last_layer_name_;
  LayerRow* last_layer_ = nullptr;
};

std::string UpperAscii(std::string_view s);

}  // namespace plandock::dxf
