/*
 * Turns DXF INSERT and DIMENSION records into drawing entities. An INSERT becomes one block
 * reference per cell of its column/row array, pointing at a definition that BuildBlock makes from
 * the named block; position, scale and angle are carried through the current map. A DIMENSION
 * instead re-reads the entities of its geometry block inline through the map. Both give up past a
 * nesting depth of 16. Both also draw on budgets that shrink with each use: cell_budget_ for array
 * cells and explode_budget_ for re-read bytes.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxf/dxf_reader_internal.h"

namespace plandock::dxf {
namespace {

// Most cells of one INSERT's column/row array.
constexpr int64_t kMaxArrayCells = 10000;
// Deepest nesting of blocks followed.
constexpr int kMaxDepth = 16;

// fmod keeps the sign, so a negative remainder is lifted into [0, 2π); for example, −π/2 becomes
// 3π/2.
double WrapAngle(double a) {
  a = std::fmod(a, 2 * std::numbers::pi);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

}  // namespace

bool DxfReader::Insert(DxfGroupReader& r, const Record& rec, Sink& sink, const Affine& m,
                       const TEntJwwAttr& att, const Parent* parent, int depth) {
  (void)r, (void)parent;
  const std::string name = UpperAscii(Str(rec, 2));
  auto it = blocks_.find(name);
  // The model-space and paper-space layout blocks are never inserted.
  if (it == blocks_.end() || name.starts_with("*MODEL_SPACE") || name.starts_with("*PAPER_SPACE")) {
    Unread("INSERT", "no such block");
    return false;
  }
  // Past the depth limit no definition is built; in either case a negative result rejects the
  // insert.
  const int def = depth > kMaxDepth ? -1 : BuildBlock(it->second, depth);
  if (def < 0) {
    Unread("INSERT", "block inserts itself");
    return false;
  }
  const int64_t cols = std::max<int64_t>(1, Int(rec, 70, 1));
  const int64_t rows = std::max<int64_t>(1, Int(rec, 71, 1));
  // Dividing before multiplying keeps cols × rows from overflowing: 100 × 100 passes, while 100 ×
  // 101 fails because 101 > 10000 / 100.
  if (cols > kMaxArrayCells || rows > kMaxArrayCells / cols || cols * rows > cell_budget_) {
    Unread("INSERT", "array of more than 10000 cells");
    return false;
  }
  // A plain single insert costs no budget.
  if (cols * rows > 1) cell_budget_ -= cols * rows;
  const Vec2 p{Num(rec, 10, 0), Num(rec, 20, 0)};
  const double sx = Num(rec, 41, 1), sy = Num(rec, 42, 1), rot = Num(rec, 50, 0) * kDeg;
  const double col_step = Num(rec, 44, 0), row_step = Num(rec, 45, 0);
  // The map's linear part is a turn, a mirror and a uniform scale; the
  // definition already holds the millimetres, so only the rest is the insertion's.
  const double det = m.Det();
  // k is the map's uniform scale, sqrt|det|, divided by mm_per_unit; a map scaling by 2 with
  // mm_per_unit 1 has det 4 and k 2.
  const double k = std::sqrt(std::fabs(det)) / report_.mm_per_unit;
  const bool mirror = det < 0;
  // Under a mirror the turn is read from the negated first column, and the insertion's rotation
  // then runs the other way, hence phi − rot and the negated X scale below.
  const double phi = mirror ? std::atan2(-m.c, -m.a) : std::atan2(m.c, m.a);
  const double cs = std::cos(rot), sn = std::sin(rot);
  for (int64_t j = 0; j < rows; ++j) {
    for (int64_t i = 0; i < cols; ++i) {
      const double dx = static_cast<double>(i) * col_step, dy = static_cast<double>(j) * row_step;
      // Each cell is offset along the insert's rotated column and row axes before the map is
      // applied.
      const Vec2 at = m.Map(p.x + cs * dx - sn * dy, p.y + sn * dx + cs * dy);
      TEntJwwBlock b;
      b.att = att;
      b.DPKijunTen_x = at.x;
      b.DPKijunTen_y = at.y;
      b.dBairitsuX = (mirror ? -sx : sx) * k;
      b.dBairitsuY = sy * k;
      b.radKaitenKaku = WrapAngle(mirror ? phi - rot : phi + rot);
      b.nNumber = doc_.EntBlockDef[static_cast<size_t>(def)].nNumber;
      sink.Block(b);
    }
  }
  return true;
}

bool DxfReader::Dimension(const Record& rec, Sink& sink, const Affine& m, const Parent& self,
                          int depth) {
  auto it = blocks_.find(UpperAscii(Str(rec, 2)));
  if (it == blocks_.end()) {
    Unread("DIMENSION", "no geometry block");
    return false;
  }
  BlockRange& block = it->second;
  if (block.building || depth > kMaxDepth) {
    Unread("DIMENSION", "block inserts itself");
    return false;
  }
  // The block's byte length is charged against a budget that is never restored, which bounds the
  // total bytes re-read across all dimensions.
  const uint64_t bytes = block.end - block.begin;
  if (bytes > explode_budget_) {
    Unread("DIMENSION", "more dimension parts than the file could hold");
    return false;
  }
  explode_budget_ -= bytes;
  // The flag rejects a dimension whose block leads back to itself. It is cleared afterwards, so
  // later dimensions can reuse the block.
  block.building = true;
  ++exploding_;
  DxfGroupReader sub(data_ + block.begin, block.end - block.begin);
  // The map is composed with a shift by minus the block's base point.
  ReadEntities(sub, sink, m.Then(Affine::Translate(-block.base.x, -block.base.y)), &self,
               depth + 1);
  --exploding_;
  block.building = false;
  return true;
}

}  // namespace plandock::dxf
