// A drawing from arbitrary bytes, made more hostile where the last byte asks
// (non-finite numbers, blocks nested deep and in a cycle, a huge text run),
// drawn as a display list and written as SVG: the budgets hold, and the
// picture is UTF-8 without a non-finite number in it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "document/jww_file.h"
#include "fuzz_support.h"
#include "render/display_list.h"
#include "render/svg_writer.h"

namespace {

using namespace plandock;

constexpr uint8_t kNonFinite = 1;
constexpr uint8_t kDeepBlocks = 2;
constexpr uint8_t kHugeText = 4;
constexpr uint8_t kSmallBudgets = 8;
constexpr uint8_t kScreenColors = 16;
constexpr uint8_t kShowHidden = 32;

void AddNonFinite(TJwwData& doc) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  TEntJwwLine line;
  line.start_x = nan;
  line.end_y = inf;
  doc.EntLine.push_back(line);
  doc.AddEntNo(kEntLine, doc.EntLineN() - 1);
  TEntJwwEnko arc;
  arc.dHankei = inf;
  arc.radEnkoKaku = nan;
  arc.dHenpeiRitsu = -inf;
  doc.EntEnko.push_back(arc);
  doc.AddEntNo(kEntEnko, doc.EntEnkoN() - 1);
  TEntJwwMoji text;
  text.str = u"x";
  text.dSizeY = inf;
  text.degKakudo = nan;
  doc.EntMoji.push_back(text);
  doc.AddEntNo(kEntMoji, doc.EntMojiN() - 1);
  for (TEntJwwLayerGroup& group : doc.EntLgrp) group.adScale = nan;
}

// Definition k inserts k+1 twice; the last inserts the first again.
void AddDeepBlocks(TJwwData& doc) {
  constexpr uint32_t kDepth = 40;
  const auto first = static_cast<uint32_t>(doc.EntBlockDef.size()) + 1000;
  for (uint32_t k = 0; k < kDepth; ++k) {
    TEntJwwBlockDef def;
    def.nNumber = first + k;
    TEntJwwLine line;
    line.end_x = 1;
    def.mLine.push_back(line);
    def.mNo.push_back({kEntLine, 0});
    for (int copy = 0; copy < 2; ++copy) {
      TEntJwwBlock insert;
      insert.dBairitsuX = insert.dBairitsuY = 1;
      insert.DPKijunTen_x = copy;
      insert.nNumber = k + 1 < kDepth ? first + k + 1 : first;
      def.mBlock.push_back(insert);
      def.mNo.push_back({kEntBlock, copy});
    }
    doc.AddBlockDef(std::move(def));
  }
  TEntJwwBlock top;
  top.dBairitsuX = top.dBairitsuY = 1;
  top.nNumber = first;
  doc.EntBlock.push_back(top);
  doc.AddEntNo(kEntBlock, doc.EntBlockN() - 1);
}

void AddHugeText(TJwwData& doc) {
  TEntJwwMoji text;
  text.str.assign(size_t{1} << 18, u'\u5b57');
  text.str[7] = 0;       // a zero unit inside, which no XML text may hold
  text.str[8] = 0xD800;  // and a lone surrogate
  text.dSizeX = text.dSizeY = 1e300;
  for (int i = 0; i < 4; ++i) {
    doc.EntMoji.push_back(text);
    doc.AddEntNo(kEntMoji, doc.EntMojiN() - 1);
  }
}

void CheckSvg(const std::string& svg) {
  if (!fuzz::IsUtf8(svg)) fuzz::Broken("the picture is not UTF-8");
  if (svg.find('\0') != std::string::npos) fuzz::Broken("a zero byte in the picture");
  for (const char* bad : {"nan", "inf", "NaN", "Inf"}) {
    // Only in numbers: a text of the drawing may say it.
    for (size_t at = svg.find(bad); at != std::string::npos; at = svg.find(bad, at + 1)) {
      if (at > 0 &&
          (svg[at - 1] == '"' || svg[at - 1] == ' ' || svg[at - 1] == ',' || svg[at - 1] == '-')) {
        const char after = svg[at + 3];
        if (after == '"' || after == ' ' || after == ',') fuzz::Broken("a non-finite number");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  const uint8_t flags = data[size - 1];
  TJwwData doc;
  doc.BindImageExp = false;
  doc.BindImageExr = true;
  // The byte is the drawing's last too: a sample drawing stays whole.
  if (!FileInMemory(doc, data, size)) return 0;
  if (flags & kNonFinite) AddNonFinite(doc);
  if (flags & kDeepBlocks) AddDeepBlocks(doc);
  if (flags & kHugeText) AddHugeText(doc);
  render::RenderOptions options;
  options.screen_colors = (flags & kScreenColors) != 0;
  options.show_hidden = (flags & kShowHidden) != 0;
  options.layer_groups = static_cast<uint16_t>(0xFFFF >> (flags >> 6));
  // The default budgets take seconds to fill; smaller ones are reached more often.
  options.primitive_budget = (flags & kSmallBudgets) ? 64 : size_t{1} << 16;
  // Two of the four huge texts fit in the larger one.
  options.text_budget = (flags & kSmallBudgets) ? 256 : size_t{1} << 19;
  const render::DisplayList list = render::BuildDisplayList(doc, options);
  if (list.primitives.size() > options.primitive_budget) fuzz::Broken("over the primitive budget");
  size_t text_units = 0;
  for (const render::Primitive& p : list.primitives) {
    if (p.kind != render::PrimitiveKind::kText) continue;
    text_units += list.strings[list.texts[p.data].text].size();
  }
  if (text_units > options.text_budget) fuzz::Broken("over the text budget");
  render::SvgOptions svg;
  svg.width_px = 1 + flags * 97;
  svg.legend.push_back({0x123456, doc.EntMoji.empty() ? u"" : doc.EntMoji[0].str});
  svg.marks.push_back({{std::nan(""), 0}, 0xFF0000});
  CheckSvg(render::WriteSvg(list, svg));
  return 0;
}
