/*
 * Estimates how large text and point markers are in drawing units from sizes given in paper
 * millimetres. Each text's units per millimetre is its stored span divided by the run its
 * characters take on paper. GroupUnits takes medians of these per layer group and fills groups
 * that have no texts from either the group's scale or the median of the whole drawing. TextRun and
 * PointRadius then multiply paper sizes by a group's value, and the pen tables supply the point
 * radii.
 */
#include "document/paper_sizes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plandock {
namespace {

constexpr double kDefaultPointRadius = 0.3;  // paper mm, when the pen table has none

// Reorders the caller's vector and returns its middle element, the upper of the two for an even
// count; callers pass only non-empty vectors.
double Median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A group index past the table, or a scale that is not finite and positive, gives 1.
double GroupScale(const TJwwData& doc, size_t g) {
  const double s = g < doc.EntLgrp.size() ? doc.EntLgrp[g].adScale : 1.0;
  return std::isfinite(s) && s > 0 ? s : 1.0;
}

}  // namespace

double CharactersPaperRun(std::u16string_view s, double char_width, double spacing) {
  double length = 0;
  int chars = 0;
  for (char16_t c : s) {
    // Low surrogates are skipped, so a surrogate pair counts once, through its high half at full
    // width.
    if (c >= 0xDC00 && c <= 0xDFFF) continue;
    const bool half = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
    length += half ? char_width / 2 : char_width;
    ++chars;
  }
  // For example, "AB" at width 4 with spacing 1 gives 2 + 2 + 1 = 5.
  return length + spacing * std::max(chars - 1, 0);
}

double TextPaperRun(const TEntJwwMoji& m) {
  return CharactersPaperRun(m.str, m.dSizeX, m.dKankaku);
}

double TextUnits(const TEntJwwMoji& m) {
  const double paper = TextPaperRun(m);
  const double drawn = std::hypot(m.end_x - m.start_x, m.end_y - m.start_y);
  // For example, a 5 mm run spanning 500 units gives 100; an empty run or a zero span gives 0.
  const double units = paper > 0 ? drawn / paper : 0;
  return std::isfinite(units) && units > 0 ? units : 0;
}

std::array<double, 16> GroupUnits(const TJwwData& doc) {
  std::array<std::vector<double>, 16> seen;
  std::vector<double> all, per_scale;
  for (const TEntJwwMoji& m : doc.EntMoji) {
    const double units = TextUnits(m);
    if (units <= 0) continue;
    const auto g = static_cast<size_t>(LayerIndex(m.att.nGLayer));
    seen[g].push_back(units);
    all.push_back(units);
    per_scale.push_back(units / GroupScale(doc, g));
  }
  const double ratio = per_scale.empty() ? 1.0 : Median(per_scale);
  // A ratio near 1 means texts sit at their group's scale, that is, coordinates are at real size.
  // With no texts at all the ratio is 1, so every group takes its own scale.
  const bool real_size = ratio > 0.5 && ratio < 2;
  const double overall = all.empty() ? 1.0 : Median(all);
  std::array<double, 16> units{};
  for (size_t g = 0; g < units.size(); ++g) {
    if (!seen[g].empty()) {
      units[g] = Median(seen[g]);
    } else {
      units[g] = real_size ? GroupScale(doc, g) : overall;
    }
  }
  return units;
}

double TextRun(const TEntJwwMoji& m, double units) {
  const double drawn = std::hypot(m.end_x - m.start_x, m.end_y - m.start_y);
  return drawn > 0 ? drawn : TextPaperRun(m) * units;
}

double PointPaperRadius(const TJwwData& doc, const TEntJwwAttr& att) {
  const int color = att.nPenColor;
  double radius = 0;
  if (color >= 1 && color <= 9 && static_cast<size_t>(color) < doc.EntCol.size()) {
    radius = doc.EntCol[static_cast<size_t>(color)].adPrtTenHankei;
  } else if (IsSxfColor(color) &&
             static_cast<size_t>(color - kPenColorSxfBase) < doc.EntColS.size()) {
    radius = doc.EntColS[static_cast<size_t>(color - kPenColorSxfBase)].adPrtTenHankei;
  }
  // Radii that are not finite, or fall outside (0, 100) mm, become 0.3.
  return std::isfinite(radius) && radius > 0 && radius < 100 ? radius : kDefaultPointRadius;
}

double PointRadius(const TJwwData& doc, const TEntJwwTen& t, double units) {
  double radius = PointPaperRadius(doc, t.att) * units;
  // Only marker points are scaled by their own factor.
  if (t.att.nPenStyle == kPenStylePointMarker && std::isfinite(t.dBairitsu) && t.dBairitsu > 0) {
    radius *= t.dBairitsu;
  }
  return radius;
}

}  // namespace plandock
