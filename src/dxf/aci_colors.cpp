/*
 * Maps colours between DXF's ACI palette, RGB and the drawing's pen colours, and maps pen styles
 * to and from dash patterns. The ACI side uses table lookups and nearest-colour searches by
 * squared RGB distance. SxfColorMap assigns SXF pen colours: it starts with the 16 standard ones
 * and adds user colours to rows 17..256 of the drawing's EntColS as new RGB values appear. Once
 * those rows are used up, it returns the nearest colour it already knows. RgbOfPenColor reads
 * colours back the other way.
 */
#include "dxf/aci_colors.h"

#include <array>
#include <cstdio>
#include <limits>

#include "document/header_io.h"

namespace plandock::dxf {
namespace {

// The standard ACI palette, index 0..255 (0 stands for BYBLOCK and is never looked up).
constexpr std::array<uint32_t, 256> kAci = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080,
    0xC0C0C0, 0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626,
    0x260000, 0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300,
    0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200, 0xA57C52, 0x7F3F00, 0x7F5F3F,
    0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00,
    0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00, 0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552,
    0x7F7F00, 0x7F7F3F, 0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500,
    0x91A552, 0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F,
    0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x132600, 0x1C2613, 0x3FFF00,
    0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600, 0x172613,
    0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600,
    0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F,
    0x002609, 0x135817, 0x00FF7F, 0x7FFFBF, 0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26,
    0x264C39, 0x002613, 0x13581C, 0x00FFBF, 0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F,
    0x004C39, 0x264C42, 0x00261C, 0x135858, 0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F,
    0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x135858, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5,
    0x005F7F, 0x3F6F7F, 0x00394C, 0x26427E, 0x001C26, 0x135858, 0x007FFF, 0x7FBFFF, 0x0052A5,
    0x527CA5, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26397E, 0x001326, 0x131C58, 0x003FFF, 0x7F9FFF,
    0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F7E, 0x000926, 0x131758, 0x0000FF,
    0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C, 0x26267E, 0x000026, 0x131358,
    0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F267E, 0x090026,
    0x171358, 0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39267E,
    0x130026, 0x1C1358, 0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C,
    0x42264C, 0x1C0026, 0x581358, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F,
    0x4C004C, 0x4C264C, 0x260026, 0x581358, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F,
    0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x581358, 0xFF007F, 0xFF7FBF, 0xA50052, 0xA5527C,
    0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x58131C, 0xFF003F, 0xFF7F9F, 0xA50029,
    0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x581317, 0x000000, 0x656565,
    0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF,
};

// Standard SXF colours 1..16.
constexpr std::array<uint32_t, 16> kSxf = {
    0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    0xC00080, 0xC08040, 0xFF8000, 0x80C080, 0x0080FF, 0x8040FF, 0xC0C0C0, 0x808080};

// Screen colours of pens 1..9 in a drawing whose pen table is empty.
constexpr std::array<uint32_t, 9> kPens = {0x00C0C0, 0x000000, 0x00A000, 0xC0C000, 0xFF00FF,
                                           0x0000FF, 0x008080, 0xFF0000, 0x808080};

// Squared Euclidean distance over the 8-bit channels; at most 3 × 255² = 195075, well within int.
int Distance(uint32_t a, uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

enum class Dashes { kSolid, kDashed, kDotted, kChain, kTwoDotChain };

constexpr std::array<double, 2> kDashed = {6.0, -3.0};
constexpr std::array<double, 2> kDotted = {0.0, -2.0};
constexpr std::array<double, 4> kChain = {12.0, -3.0, 0.0, -3.0};
constexpr std::array<double, 6> kTwoDot = {12.0, -3.0, 0.0, -3.0, 0.0, -3.0};

}  // namespace

uint32_t AciToRgb(int aci) {
  // Index 7, the foreground, gives black, as out-of-range indices do.
  if (aci < 1 || aci > 255 || aci == 7) return 0x000000;
  return kAci[static_cast<size_t>(aci)];
}

int NearestAci(uint32_t rgb) {
  rgb &= 0xFFFFFF;
  // Black maps to 7, which the search below skips.
  if (rgb == 0) return 7;
  int best = 7, best_d = std::numeric_limits<int>::max();
  for (int i = 1; i < 256; ++i) {
    if (i == 7) continue;
    const int d = Distance(kAci[static_cast<size_t>(i)], rgb);
    // Strict < keeps the lowest index on a tie.
    if (d < best_d) best = i, best_d = d;
  }
  return best;
}

uint32_t SxfStandardRgb(int n) { return n >= 1 && n <= 16 ? kSxf[static_cast<size_t>(n - 1)] : 0; }

SxfColorMap::SxfColorMap(TJwwData& doc) : doc_(doc) {
  if (doc_.EntColS.size() < 257) doc_.EntColS.resize(257);
  // Counting down lets the lower number win when two standard colours share an RGB.
  for (int n = 16; n >= 1; --n)
    known_[kSxf[static_cast<size_t>(n - 1)]] = static_cast<uint16_t>(kPenColorSxfBase + n);
}

uint16_t SxfColorMap::PenColor(uint32_t rgb) {
  rgb &= 0xFFFFFF;
  // last_rgb_ starts at a value no masked colour can equal, so the first call always looks up; a
  // run of one colour then skips the map.
  if (rgb == last_rgb_) return last_pen_;
  last_rgb_ = rgb;
  last_pen_ = Lookup(rgb);
  return last_pen_;
}

uint16_t SxfColorMap::Lookup(uint32_t rgb) {
  if (auto it = known_.find(rgb); it != known_.end()) return it->second;
  // Rows 17..256 are the user rows. Once row 256 has been handed out, any unseen colour folds onto
  // the nearest known one.
  if (next_user_ > 256) {
    ++folded_;
    uint16_t best = 101;
    int best_d = std::numeric_limits<int>::max();
    for (const auto& [have, pen] : known_) {
      const int d = Distance(have, rgb);
      // On equal distance the lower pen number wins.
      if (d < best_d || (d == best_d && pen < best)) best = pen, best_d = d;
    }
    return best;
  }
  const int n = next_user_++;
  TEntJwwColorExNo& row = doc_.EntColS[static_cast<size_t>(n)];
  // Screen and print colours both take the RGB, stored as 0x00BBGGRR.
  row.aPenColor = row.aPrtPenColor = ColorRefFromRgb(rgb);
  char name[8];
  // For example, 0x12AB34 gives "#12AB34": 7 characters plus the terminator fit the 8-byte buffer,
  // and only the 7 characters are kept.
  std::snprintf(name, sizeof name, "#%06X", static_cast<unsigned>(rgb));
  row.astrUDColorName.assign(name, name + 7);
  const auto pen = static_cast<uint16_t>(kPenColorSxfBase + n);
  // Remembered so a later request for the same RGB reuses this row.
  known_[rgb] = pen;
  return pen;
}

uint32_t RgbOfPenColor(const TJwwData& doc, uint16_t pen_color) {
  if (pen_color >= 1 && pen_color < kPenColorCount) {
    // A pen-table entry of 0 counts as empty, so a pen set to black shows its default screen
    // colour.
    if (pen_color < doc.EntCol.size() && doc.EntCol[pen_color].aPenColor != 0) {
      return RgbFromColorRef(doc.EntCol[pen_color].aPenColor);
    }
    return kPens[pen_color - 1u];
  }
  if (IsSxfColor(pen_color)) {
    const int n = pen_color - kPenColorSxfBase;
    if (static_cast<size_t>(n) < doc.EntColS.size()) {
      const TEntJwwColorExNo& row = doc.EntColS[static_cast<size_t>(n)];
      // A row counts as set when it has a colour or a name, so a named user black stays black.
      if (row.aPenColor != 0 || !row.astrUDColorName.empty()) return RgbFromColorRef(row.aPenColor);
    }
    // An empty or missing row gives the standard colour for 1..16 and black beyond that.
    return SxfStandardRgb(n);
  }
  return 0x000000;
}

uint8_t PenStyleForDashes(std::span<const double> pattern) {
  int dashes = 0, dots = 0;
  // Positive entries are dashes, zeros are dots and negatives are gaps. For example, kTwoDot has
  // one dash and two dots, and 2 ≥ 2 × 1 gives 7; kChain's single dot gives 5; a pattern with no
  // dash and no dot is solid, 1.
  for (double d : pattern) {
    if (d > 0) ++dashes;
    if (d == 0) ++dots;
  }
  if (dashes == 0 && dots == 0) return 1;
  if (dots == 0) return 2;
  if (dashes == 0) return 4;
  return dots >= 2 * dashes ? 7 : 5;
}

std::span<const double> DashesOfPenStyle(uint8_t pen_style) {
  // Styles share patterns in pairs (3 with 2, 9 with 4, 6 with 5, 8 with 7), so only 2, 4, 5 and 7
  // come back unchanged through PenStyleForDashes; every other style is solid.
  switch (pen_style) {
    case 2:
    case 3:
      return kDashed;
    case 4:
    case 9:
      return kDotted;
    case 5:
    case 6:
      return kChain;
    case 7:
    case 8:
      return kTwoDot;
    default:
      return {};
  }
}

}  // namespace plandock::dxf
