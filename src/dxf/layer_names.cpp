/*
 * Builds and parses the layer-name prefix: the row's group and layer, each as one upper-case hex
 * digit, around a hyphen, with the layer's own name optionally after a space.
 */
#include "dxf/layer_names.h"

namespace plandock::dxf {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::u16string OwnLayerPrefix(size_t row) {
  return {static_cast<char16_t>(kHexDigits[row / 16 % 16]), u'-',
          static_cast<char16_t>(kHexDigits[row % 16])};
}

std::optional<OwnLayerName> ParseOwnLayerName(std::string_view upper) {
  if (upper.size() < 3 || upper[1] != '-') return std::nullopt;
  // Longer names need a space at index 3 and text after it, so "C-3 WALL" parses but "C-3 " and
  // "C-3X" do not.
  if (upper.size() > 3 && (upper[3] != ' ' || upper.size() == 4)) return std::nullopt;
  const int group = HexValue(upper[0]), layer = HexValue(upper[2]);
  if (group < 0 || layer < 0) return std::nullopt;
  return OwnLayerName{group, layer};
}

}  // namespace plandock::dxf
