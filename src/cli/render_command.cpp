/*
 * Runs `plandock render`: the arguments are read through a flag table into a RenderRequest, the
 * drawing is read, and one SVG picture is written. Control goes from RunRenderCommand to
 * ReadRenderArgs, then the drawing read, then either HighlightedSvg (any --highlight) or a display
 * list passed to WriteSvg, and finally the file write. A usage error returns kExitUsage; an
 * unreadable drawing or unwritable picture returns kExitFailed. Help is answered before FILE and
 * --out are required.
 */
#include "cli/render_command.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_support.h"
#include "cli/command_words.h"
#include "document/document.h"
#include "platform/files.h"
#include "render/display_list.h"
#include "render/drawing_file.h"
#include "render/preview.h"
#include "render/svg_writer.h"
#include "util/path.h"
#include "util/text.h"

namespace plandock {

// The width range printed here and in TakeWidth's message is written out by hand; ParseWidth
// checks render::kMinSvgWidth and kMaxSvgWidth, so the two must be kept in step.
const char kRenderUsage[] =
    R"usage(usage: plandock render FILE --out PICTURE.svg [--layer-group G]... [--width PX]
                       [--screen] [--show-hidden] [--highlight G]...

Draws the JWW drawing FILE as an SVG picture, fitted to its extents, with
block insertions expanded. Each layer group and layer is one <g> element.

  --out PICTURE.svg   the picture to write (replaced when it exists)
  --layer-group G     draw only layer group G (0..9, A..F or 0..15); repeat
                      the flag for several groups
  --width PX          picture width in pixels, 16..20000 (default 1600)
  --screen            screen colours on the drawing's background colour
                      (default: print colours on white)
  --show-hidden       also draw the layer groups and layers the drawing hides
  --highlight G       draw layer group G in a strong colour and the rest in grey,
                      with a legend; repeat the flag for several groups, each in
                      a colour of its own
  -h, --help          this text

Exit status: 0 written, 1 unreadable drawing or unwritable picture, 2 usage error.
)usage";

namespace {

struct RenderRequest {
  bool help = false;
  // Empty until a FILE word is taken, which is how ReadRenderArgs tells that none was given.
  std::optional<std::u16string> path;  // FILE
  std::string file;                    // FILE as shown
  std::u16string out;
  bool screen = false;
  bool show_hidden = false;
  // Bit g set for each group chosen; 0 leaves the render options' own default.
  uint16_t layer_groups = 0;  // the groups chosen; none: every group
  int width = 1600;
  // In flag order and not deduplicated: each entry becomes its own highlighted set.
  std::vector<int> highlights;  // layer groups
};

void PrintError(const std::string& text) { PrintCommandError("render", text); }

// "0".."9", "A".."F" (either case) or "10".."15".
std::optional<int> ParseLayerGroup(const std::string& s) {
  if (s.size() == 1) {
    const char c = s[0];
    // Examples: "7" gives 7, "b" gives 11, "12" gives 12; "16", "05" and "" give nothing.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  }
  if (s.size() == 2 && s[0] == '1' && s[1] >= '0' && s[1] <= '5') return 10 + (s[1] - '0');
  return std::nullopt;
}

std::optional<int> ParseWidth(const std::string& s) {
  // At most five digits keeps `n` at or below 99999, so it cannot overflow before the range check.
  // A sign or space fails, while "016" reads as 16.
  if (s.empty() || s.size() > 5) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < render::kMinSvgWidth || n > render::kMaxSvgWidth) return std::nullopt;
  return n;
}

using Values = std::vector<std::u16string>;

// The layer group `flag` names, or false with a usage error.
bool ReadLayerGroup(std::string_view flag, const std::u16string& value, int* group,
                    std::string* error) {
  // Values arrive as UTF-16 and are parsed as UTF-8; anything that is not a plain group name
  // fails.
  const std::optional<int> g = ParseLayerGroup(TextToUtf8(value));
  if (!g) {
    return Fail(error, std::string(flag) + " takes 0..9, A..F or 10..15, not '" +
                           EchoArg(TextToUtf8(value)) + "'");
  }
  *group = *g;
  return true;
}

bool TakeShownGroup(RenderRequest& req, const Values& values, std::string* error) {
  int group = 0;
  if (!ReadLayerGroup("--layer-group", values[0], &group, error)) return false;
  // The parser caps the group at 15, so the shift fits in 16 bits; naming a group twice just sets
  // the same bit again.
  req.layer_groups |= static_cast<uint16_t>(1u << group);
  return true;
}

bool TakeHighlight(RenderRequest& req, const Values& values, std::string* error) {
  int group = 0;
  if (!ReadLayerGroup("--highlight", values[0], &group, error)) return false;
  req.highlights.push_back(group);
  return true;
}

bool TakeWidth(RenderRequest& req, const Values& values, std::string* error) {
  const std::string text = TextToUtf8(values[0]);
  const std::optional<int> width = ParseWidth(text);
  if (!width) {
    return Fail(error,
                "--width takes a whole number of pixels 16..20000, not '" + EchoArg(text) + "'");
  }
  req.width = *width;
  return true;
}

using R = RenderRequest;
// Only --layer-group and --highlight may repeat; every value-taking flag takes exactly one value.
constexpr FlagRow<R> kRenderFlags[] = {
    {"--out", {1}, TakeValue<R, &R::out>},
    {"--layer-group", {.values = 1, .repeat = true}, TakeShownGroup},
    {"--width", {1}, TakeWidth},
    {"--screen", {0}, TakeSwitch<R, &R::screen>},
    {"--show-hidden", {0}, TakeSwitch<R, &R::show_hidden>},
    {"--highlight", {.values = 1, .repeat = true}, TakeHighlight},
    {"--help", {0}, TakeSwitch<R, &R::help>},
};

// An unknown flag keeps the wording render has always given it.
class RenderWords final : public FlagTableWords<RenderRequest> {
 public:
  // Words that are not flags go to TakeOneFile, which fills the request's FILE.
  explicit RenderWords(RenderRequest& req)
      : FlagTableWords(kRenderFlags, TakeOneFile<RenderRequest>, req) {}
  std::string UnknownFlag(std::string_view name) const override {
    return "unknown option '" + EchoArg(name) + "'";
  }
};

// Returns false with a one-line *error on a usage error.
bool ReadRenderArgs(const std::vector<std::string>& args, RenderRequest& req, std::string* error) {
  RenderWords words(req);
  if (!ReadCommandWords(args, words, error)) return false;
  // Checked first, so `plandock render --help` needs neither FILE nor --out.
  if (req.help) return true;
  if (!req.path) return Fail(error, "no FILE given");
  req.file = TextToUtf8(*req.path);
  if (req.out.empty()) return Fail(error, "--out PICTURE.svg is required");
  // A picture never replaces a drawing or any other file kind by a slip of the hand.
  if (PathExtLower(req.out) != u".svg") {
    return Fail(error, "--out must name an .svg file, not '" + EchoArg(TextToUtf8(req.out)) + "'");
  }
  return true;
}

// What to draw, as the flags chose it.
render::RenderOptions RenderOptionsOf(const RenderRequest& req) {
  render::RenderOptions options;
  options.screen_colors = req.screen;
  options.show_hidden = req.show_hidden;
  // Only a nonzero mask replaces the default, so no --layer-group means every group.
  if (req.layer_groups != 0) options.layer_groups = req.layer_groups;
  return options;
}

// Each highlighted layer group as a set of its own, named in the legend.
std::string HighlightedSvg(const TJwwData& doc, const RenderRequest& req) {
  // The legend's base name is FILE's file name, and the --layer-group, --screen and --show-hidden
  // choices apply to the highlighted picture too.
  render::PreviewDescription description;
  description.base = PathFileName(*req.path);
  description.render = RenderOptionsOf(req);
  description.width_px = req.width;
  for (int g : req.highlights) {
    render::HighlightSet set;
    // Each set is labelled by its group digit, e.g. group 10 gives "[A]", followed by the group's
    // name when the drawing holds one.
    set.drawing = u"[" + std::u16string(1, u"0123456789ABCDEF"[g]) + u"]";
    const size_t row = static_cast<size_t>(g);
    // The drawing may hold fewer group rows than 16, so the row is bounds-checked before its name
    // is read.
    if (row < doc.EntLgrp.size() && !doc.EntLgrp[row].aStrGLayName.empty()) {
      set.drawing += u" " + doc.EntLgrp[row].aStrGLayName;
    }
    set.layer_groups = static_cast<uint16_t>(1u << g);
    description.sets.push_back(std::move(set));
  }
  return render::RenderPreviewSvg(doc, description);
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args) {
  RenderRequest req;
  std::string error;
  if (!ReadRenderArgs(args, req, &error)) {
    // The hint is appended to every usage error.
    PrintError(error + " (see plandock render --help)");
    return kExitUsage;
  }
  if (req.help) {
    std::fputs(kRenderUsage, stdout);
    return kExitCompleted;
  }
  TJwwData doc;
  const render::DrawingRead read = render::ReadDrawingToDraw(*req.path, doc);
  if (read == render::DrawingRead::kCannotOpen) {
    PrintError("cannot open '" + req.file + "'");
    return kExitFailed;
  }
  if (read == render::DrawingRead::kNotADrawing) {
    PrintError("'" + req.file + "' is not a readable JWW drawing (damaged or another format)");
    return kExitFailed;
  }
  std::string picture;
  // Any --highlight sends the picture through the preview renderer; otherwise the display list is
  // written as it is.
  if (!req.highlights.empty()) {
    picture = HighlightedSvg(doc, req);
  } else {
    const render::DisplayList list = render::BuildDisplayList(doc, RenderOptionsOf(req));
    // A truncated list is reported, but the partial picture is still written and the command still
    // succeeds.
    if (list.truncated) {
      PrintError("the drawing's blocks expand beyond what one picture holds; the rest is left out");
    }
    render::SvgOptions svg;
    svg.width_px = req.width;
    picture = render::WriteSvg(list, svg);
  }
  // The SVG text is written byte for byte, replacing any existing file at --out.
  if (!platform::WriteFileReplacing(req.out, reinterpret_cast<const uint8_t*>(picture.data()),
                                    picture.size())) {
    PrintError("cannot write '" + TextToUtf8(req.out) + "'");
    return kExitFailed;
  }
  return kExitCompleted;
}

}  // namespace plandock
