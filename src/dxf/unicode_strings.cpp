// Whether a drawing read from DXF needs the Unicode form of its strings: a
// UTF-8 file may hold characters (Korean, say) that Shift-JIS turns into '?'.
#include "dxf/dxf_reader_internal.h"
#include "platform/code_page.h"

namespace plandock::dxf {
namespace {

bool FitsCodePage(const std::u16string& text) {
  for (char16_t c : text) {
    if (c >= 0x80) return platform::Cp932ToUtf16(platform::Utf16ToCp932(text)) == text;
  }
  return true;
}

template <typename Texts, typename Dimensions>
bool TextsFit(const Texts& moji, const Dimensions& sunpo) {
  for (const TEntJwwMoji& m : moji) {
    if (!FitsCodePage(m.str)) return false;
  }
  for (const TEntJwwSunpo& d : sunpo) {
    if (!FitsCodePage(d.Moji.str)) return false;
  }
  return true;
}

}  // namespace

bool NeedsUnicodeStrings(const TJwwData& doc) {
  if (!TextsFit(doc.EntMoji, doc.EntSunpo)) return true;
  for (const TEntJwwBlockDef& def : doc.EntBlockDef) {
    if (!FitsCodePage(def.strName) || !TextsFit(def.mMoji, def.mSunpo)) return true;
  }
  for (const TEntJwwLayer& layer : doc.EntLay) {
    if (!FitsCodePage(layer.aStrLayName)) return true;
  }
  return false;
}

}  // namespace plandock::dxf
