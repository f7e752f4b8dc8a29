// The names the writer gives DXF layers, "C-3" or "C-3 壁": the layer group
// and the layer in hex, then the layer's own name. The reader knows a file
// of ours by them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plandock::dxf {

// "C-3" for layer group 12's layer 3 (row = group * 16 + layer).
std::u16string OwnLayerPrefix(size_t row);

struct OwnLayerName {
  int group = 0, layer = 0;
};
// The group and layer of an upper-cased name made by the writer; nothing
// for any other name.
std::optional<OwnLayerName> ParseOwnLayerName(std::string_view upper);

}  // namespace plandock::dxf
