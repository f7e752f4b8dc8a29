// `plandock info`: what a drawing holds and what a merge of it depends on.
#include "cli/info_command.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_support.h"
#include "cli/command_words.h"
#include "cli/drawing_facts.h"
#include "cli/json_writer.h"
#include "document/document.h"
#include "document/jww_file.h"
#include "dxf/dxf_file.h"
#include "merge/merge_settings.h"
#include "util/text.h"

namespace plandock {

const char kInfoUsage[] =
    "usage: plandock info FILE [--json] [--ref-text T]\n"
    "Shows what a JWW drawing or a DXF file holds and what a merge of it depends\n"
    "on: its format and text encoding, paper, layer groups with their scales, named\n"
    "layers, the reference texts (T, default \"【基準点】\", in the auxiliary\n"
    "colour 9), extents, entity counts, block definitions with their uses,\n"
    "embedded images, and for a DXF file its units and the entities not read.\n"
    "  --json        the same as one JSON object\n"
    "  --ref-text T  look for the reference text T instead\n";

namespace {

// This text goes to standard output for --help and to standard error after a usage error.
constexpr const char* kUsage = kInfoUsage;

// Filled by ReadInfoArgs. path stays empty until a FILE is given, and file, its UTF-8 form, is set
// only after reading succeeds.
struct InfoRequest {
  bool help = false;
  std::optional<std::u16string> path;  // FILE
  std::string file;                    // FILE as shown
  bool json = false;
  // Starts as the merge settings' reference text and is replaced only by a non-blank --ref-text.
  std::u16string reference_text = MergeSettings().ReferenceText;
};

struct KindName {
  EntityKind kind;
  const char* text;  // plain-text label
  const char* key;   // JSON key
};
// The order here is the order in which kinds are listed in both the text and the JSON output. The
// total, at index 0 of the counts, is printed separately.
constexpr KindName kKinds[] = {{kEntLine, "lines", "line"},
                               {kEntEnko, "arcs", "arc"},
                               {kEntTen, "points", "point"},
                               {kEntMoji, "texts", "text"},
                               {kEntSunpo, "dimensions", "dimension"},
                               {kEntSolid, "solids", "solid"},
                               {kEntBlock, "block insertions", "block"}};

void PrintError(const std::string& text) { PrintCommandError("info", text); }

// Prints the one-line error and then the whole usage text on standard error, and returns the usage
// exit status.
int UsageError(const std::string& text) {
  PrintError(text);
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

using Values = std::vector<std::u16string>;

bool TakeReferenceText(InfoRequest& req, const Values& values, std::string* error) {
  // A blank text would match nothing in FindReferences, so it is refused as a usage error.
  if (IsBlank(values[0])) return Fail(error, "--ref-text needs a text that is not blank");
  req.reference_text = values[0];
  return true;
}

using R = InfoRequest;
// Flags with no value are switches. --ref-text takes one value and is not marked repeat, so giving
// it twice fails.
constexpr FlagRow<R> kInfoFlags[] = {
    {"--json", {0}, TakeSwitch<R, &R::json>},
    {"--ref-text", {1}, TakeReferenceText},
    {"--help", {0}, TakeSwitch<R, &R::help>},
};

// Returns false with a one-line *error on a usage error.
bool ReadInfoArgs(const std::vector<std::string>& args, InfoRequest& req, std::string* error) {
  // Plain words go to TakeOneFile, so a second FILE is a usage error.
  FlagTableWords<InfoRequest> words(kInfoFlags, TakeOneFile<InfoRequest>, req);
  if (!ReadCommandWords(args, words, error)) return false;
  // Help is honoured before the check for a FILE, so "info --help" needs none.
  if (req.help) return true;
  if (!req.path) return Fail(error, "no FILE given");
  req.file = TextToUtf8(*req.path);
  return true;
}

// Built by appending: GCC 12 warns (-Wrestrict, wrongly) about "(" + string.
std::string Point(double x, double y) {
  // Coordinates go through Decimal, so a point prints as "(1.5, 2)" rather than with fixed places.
  std::string out = "(";
  out += Decimal(x);
  out += ", ";
  out += Decimal(y);
  return out + ")";
}

// Examples: 1 gives "1 time", while 0 and 3 give "0 times" and "3 times".
std::string Times(int64_t n) { return std::to_string(n) + (n == 1 ? " time" : " times"); }

void PrintLayers(const TJwwData& doc) {
  std::printf("Layer groups (scale, state, name):\n");
  // At most 16 groups are shown, named by the digits 0 to F, even when EntLgrp holds more.
  for (size_t g = 0; g < doc.EntLgrp.size() && g < 16; ++g) {
    const TEntJwwLayerGroup& lg = doc.EntLgrp[g];
    std::printf("  %c  1:%s  %s%s  \"%s\"\n", LayerDigit(static_cast<int>(g)),
                Decimal(lg.adScale).c_str(), StateInWords(lg.anGLay).c_str(),
                lg.anGLayProtect != 0 ? ", protected" : "", TextToUtf8(lg.aStrGLayName).c_str());
  }
  std::printf("Named layers:\n");
  bool any = false;
  // Rows cover 16 groups of 16 layers, so row 37 is group 2, layer 5. Layers with blank names are
  // left out, and "none" is printed when every row is blank.
  for (size_t row = 0; row < doc.EntLay.size() && row < 256; ++row) {
    const TEntJwwLayer& l = doc.EntLay[row];
    if (IsBlank(l.aStrLayName)) continue;
    any = true;
    std::printf("  group %c layer %c  %s%s  \"%s\"\n", LayerDigit(static_cast<int>(row / 16)),
                LayerDigit(static_cast<int>(row % 16)), StateInWords(l.aanLay).c_str(),
                l.aanLayProtect != 0 ? ", protected" : "", TextToUtf8(l.aStrLayName).c_str());
  }
  if (!any) std::printf("  none\n");
}

void PrintReferences(const InfoRequest& req, const DrawingFacts& facts) {
  int counting = 0;
  // Only candidates that count enter the headline number, but every matching text is still listed
  // below it.
  for (const ReferenceCandidate& c : facts.references) counting += c.counts ? 1 : 0;
  std::printf("Reference texts \"%s\": %d\n", TextToUtf8(req.reference_text).c_str(), counting);
  for (const ReferenceCandidate& c : facts.references) {
    const TEntJwwMoji& t = *c.text;
    // The angle is degKakudo shown through Decimal, and the colour is the raw pen colour.
    std::printf("  %s at %s degrees, colour %d", Point(t.start_x, t.start_y).c_str(),
                Decimal(t.degKakudo).c_str(), t.att.nPenColor);
    if (c.counts) {
      std::printf("\n");
    } else {
      std::printf(": not a reference point (%s)\n", c.why_not.c_str());
    }
  }
  // The note is printed even when candidates that do not count were listed above, since those do
  // not place the drawing.
  if (counting == 0) std::printf("  none: a merge places this drawing by its origin\n");
}

// A DXF file's format with its version, or the JWW version the drawing holds.
std::string FormatInWords(const TJwwData& doc, const dxf::DxfReadReport* dxf) {
  if (dxf != nullptr) return "DXF (" + dxf->version + ")";
  return VersionInWords(doc.Enthd.jwVer);
}

// A DXF file's own text encoding: the drawing made of it may keep its texts in another.
std::string DxfEncodingInWords(const dxf::DxfReadReport& r) {
  // A code page not of the form "ANSI_n" is shown as it stands. "ANSI_932" becomes "code page
  // 932", followed by the $DWGCODEPAGE it came from or a note that it was assumed.
  if (!r.code_page.starts_with("ANSI_")) return r.code_page;
  const std::string page = "code page " + r.code_page.substr(5);
  if (!r.code_page_assumed) return page + " ($DWGCODEPAGE " + r.dwg_code_page + ")";
  if (r.dwg_code_page.empty()) return page + " (no $DWGCODEPAGE; assumed)";
  return page + " ($DWGCODEPAGE " + r.dwg_code_page + " not known; assumed)";
}

std::string TextEncodingInWords(const TJwwData& doc, const dxf::DxfReadReport* dxf) {
  // For JWW input this is how doc keeps its texts; for a DXF file, the file's own code page is
  // shown instead.
  return dxf != nullptr ? DxfEncodingInWords(*dxf) : EncodingInWords(doc.MojiEncode);
}

void PrintText(const InfoRequest& req, const TJwwData& doc, const DrawingFacts& facts,
               const dxf::DxfReadReport* dxf) {
  std::printf("File: %s\n", req.file.c_str());
  std::printf("Format: %s", FormatInWords(doc, dxf).c_str());
  // The raw stored number follows the version words only for JWW input.
  if (dxf == nullptr) std::printf(" (stored as %d)", doc.Enthd.jwVer);
  std::printf("\n");
  std::printf("Text encoding: %s\n", TextEncodingInWords(doc, dxf).c_str());
  std::printf("Paper: %s\n", PaperInWords(doc.Enthd.nZumen).c_str());
  const Extents& e = facts.extents;
  if (e.any) {
    std::printf("Extents: %s to %s\n", Point(e.min_x, e.min_y).c_str(),
                Point(e.max_x, e.max_y).c_str());
  } else {
    std::printf("Extents: none (nothing drawn)\n");
  }
  // counts[0] is the total that CountEntities kept, and each kind line below reads its own index.
  std::printf("Entities: %lld\n", static_cast<long long>(facts.counts[0]));
  for (const KindName& k : kKinds) {
    std::printf("  %s: %lld\n", k.text, static_cast<long long>(facts.counts[k.kind]));
  }
  PrintLayers(doc);
  PrintReferences(req, facts);
  std::printf("Block definitions: %d\n", doc.EntBlockDefN());
  // block_uses has one entry per definition row, so i indexes both.
  for (size_t i = 0; i < doc.EntBlockDef.size(); ++i) {
    const TEntJwwBlockDef& def = doc.EntBlockDef[i];
    std::printf("  %u  \"%s\"  %s, inserted %s\n", def.nNumber, TextToUtf8(def.strName).c_str(),
                def.ref_flag ? "referenced" : "not referenced", Times(facts.block_uses[i]).c_str());
  }
  std::printf("Images: %d\n", doc.BindImageN());
  for (const TBindImageType& img : doc.BindImage) {
    std::printf("  \"%s\"  %d bytes\n", TextToUtf8(img.Fname).c_str(), img.Fsize);
  }
}

// The fields a layer group and a layer share.
void JsonLayerState(JsonWriter& j, int32_t state, int32_t protect, const std::u16string& name) {
  // Writes the shared keys and then closes the object the caller opened. Each caller must call
  // BeginObject first and must not close the object itself.
  j.Key("state").Utf8(StateInWords(state)).Key("protected").Bool(protect != 0);
  j.Key("name").String(name).EndObject();
}

void JsonLayers(JsonWriter& j, const TJwwData& doc) {
  j.Key("layerGroups").BeginArray();
  for (size_t g = 0; g < doc.EntLgrp.size() && g < 16; ++g) {
    const TEntJwwLayerGroup& lg = doc.EntLgrp[g];
    // The group object opened here is closed inside JsonLayerState.
    j.BeginObject(true).Key("group").Int(static_cast<int64_t>(g)).Key("scale").Number(lg.adScale);
    JsonLayerState(j, lg.anGLay, lg.anGLayProtect, lg.aStrGLayName);
  }
  j.EndArray().Key("namedLayers").BeginArray();
  for (size_t row = 0; row < doc.EntLay.size() && row < 256; ++row) {
    const TEntJwwLayer& l = doc.EntLay[row];
    if (IsBlank(l.aStrLayName)) continue;
    // Group and layer come from the row as in PrintLayers: row 37 gives group 2, layer 5.
    j.BeginObject(true).Key("group").Int(static_cast<int64_t>(row / 16));
    j.Key("layer").Int(static_cast<int64_t>(row % 16));
    JsonLayerState(j, l.aanLay, l.aanLayProtect, l.aStrLayName);
  }
  j.EndArray();
}

void JsonReferences(JsonWriter& j, const InfoRequest& req, const DrawingFacts& facts) {
  // The searched text is written once, ahead of the list of candidates that matched it.
  j.Key("referenceText").String(req.reference_text).Key("referenceTexts").BeginArray();
  for (const ReferenceCandidate& c : facts.references) {
    const TEntJwwMoji& t = *c.text;
    j.BeginObject(true)
        .Key("content")
        .String(t.str)
        .Key("color")
        .Int(t.att.nPenColor)
        .Key("x")
        .Number(t.start_x)
        .Key("y")
        .Number(t.start_y)
        .Key("angle")
        .Number(t.degKakudo)
        .Key("counts")
        .Bool(c.counts);
    // whyNot appears only for candidates that do not count.
    if (!c.counts) j.Key("whyNot").Utf8(c.why_not);
    j.EndObject();
  }
  j.EndArray();
}

std::string CountsText(const std::map<std::string, int64_t>& counts) {
  std::string s;
  for (const auto& [type, n] : counts)
    s += (s.empty() ? "" : ", ") + type + " " + std::to_string(n);
  return s.empty() ? "none" : s;
}

// What a DXF file held and what its reading leaves out.
void PrintDxfText(const dxf::DxfReadReport& r) {
  // Prints the raw code page with an "(assumed)" mark, whereas the Text encoding line shows the
  // worded form.
  std::printf("DXF: %s, texts in %s%s, units %s%s\n", r.version.c_str(), r.code_page.c_str(),
              r.code_page_assumed ? " (assumed)" : "", r.units.c_str(),
              r.units_assumed ? " (assumed)" : "");
  std::printf("DXF entities read: %s\n", CountsText(r.read).c_str());
  std::printf("DXF entities not read: %s\n", CountsText(r.unread).c_str());
  for (const std::string& line : dxf::LossLines(r)) std::printf("Lost: %s\n", line.c_str());
}

void JsonCounts(JsonWriter& j, const std::map<std::string, int64_t>& counts) {
  j.BeginObject(true);
  for (const auto& [type, n] : counts) j.Key(type).Int(n);
  j.EndObject();
}

void JsonDxf(JsonWriter& j, const dxf::DxfReadReport& r) {
  // The dxf object is opened here and closed after the lost array, so it nests as one key of the
  // outer object.
  j.Key("dxf").BeginObject().Key("version").Utf8(r.version).Key("codePage").Utf8(r.code_page);
  j.Key("codePageAssumed").Bool(r.code_page_assumed).Key("units").Utf8(r.units);
  j.Key("unitsAssumed").Bool(r.units_assumed).Key("read");
  JsonCounts(j, r.read);
  j.Key("notRead");
  JsonCounts(j, r.unread);
  j.Key("lost").BeginArray();
  for (const std::string& line : dxf::LossLines(r)) j.Utf8(line);
  j.EndArray().EndObject();
}

void PrintJson(const InfoRequest& req, const TJwwData& doc, const DrawingFacts& facts,
               const dxf::DxfReadReport* dxf) {
  JsonWriter j;
  j.BeginObject().Key("file").Utf8(req.file);
  // The dxf key is written only for DXF input, and ahead of the keys both formats share.
  if (dxf != nullptr) JsonDxf(j, *dxf);
  j.Key("version").Int(doc.Enthd.jwVer).Key("format").Utf8(FormatInWords(doc, dxf));
  j.Key("MojiEncode").Bool(doc.MojiEncode).Key("encoding").Utf8(TextEncodingInWords(doc, dxf));
  j.Key("paper").BeginObject(true).Key("code").Int(doc.Enthd.nZumen);
  j.Key("name").Utf8(PaperInWords(doc.Enthd.nZumen)).EndObject();
  j.Key("extents");
  // extents is null when nothing finite was drawn, rather than an object of zeros.
  if (facts.extents.any) {
    const Extents& e = facts.extents;
    j.BeginObject(true).Key("minX").Number(e.min_x).Key("minY").Number(e.min_y);
    j.Key("maxX").Number(e.max_x).Key("maxY").Number(e.max_y).EndObject();
  } else {
    j.Null();
  }
  j.Key("entities").BeginObject(true).Key("total").Int(facts.counts[0]);
  for (const KindName& k : kKinds) j.Key(k.key).Int(facts.counts[k.kind]);
  j.EndObject();
  JsonLayers(j, doc);
  JsonReferences(j, req, facts);
  j.Key("blockDefinitions").BeginArray();
  for (size_t i = 0; i < doc.EntBlockDef.size(); ++i) {
    const TEntJwwBlockDef& def = doc.EntBlockDef[i];
    j.BeginObject(true).Key("number").Int(def.nNumber).Key("name").String(def.strName);
    j.Key("referenced").Bool(def.ref_flag).Key("uses").Int(facts.block_uses[i]).EndObject();
  }
  j.EndArray().Key("images").BeginArray();
  for (const TBindImageType& img : doc.BindImage) {
    j.BeginObject(true).Key("name").String(img.Fname).Key("size").Int(img.Fsize).EndObject();
  }
  j.EndArray().EndObject();
  // The whole JSON text is built in memory and written with one call.
  std::fputs(j.text().c_str(), stdout);
}

}  // namespace

int RunInfoCommand(const std::vector<std::string>& args) {
  InfoRequest req;
  std::string error;
  if (!ReadInfoArgs(args, req, &error)) return UsageError(error);
  if (req.help) {
    std::fputs(kUsage, stdout);
    return kExitCompleted;
  }

  TJwwData doc;
  // Image names and sizes are listed, but nothing is extracted.
  doc.BindImageExp = false;
  doc.BindImageExr = true;
  const std::u16string& path = *req.path;
  dxf::DxfReadReport dxf_report;
  // The path alone decides the reader: a DXF path is read only by ReadDxf, and any other path only
  // by FileIn.
  const bool is_dxf = dxf::IsDxfPath(path);
  if (is_dxf) {
    const dxf::DxfReadResult read = dxf::ReadDxf(path, doc, dxf_report);
    // Every DXF read failure, including failure to open, is reported with the reader's own
    // message.
    if (!read.ok()) {
      PrintError("'" + req.file + "' is not a readable DXF file: " + read.message);
      return kExitFailed;
    }
  }
  ReadFailure why = ReadFailure::kNone;
  // FileIn runs only for paths that are not DXF, because is_dxf short-circuits the call.
  if (!is_dxf && !FileIn(doc, path, &why)) {
    switch (why) {
      case ReadFailure::kCannotOpen:
        PrintError("cannot open '" + req.file + "'");
        break;
      case ReadFailure::kNotRegularFile:
        PrintError("'" + req.file + "' is not a regular file");
        break;
      // kTooLarge gets its own message, naming the kMaxDrawingBytes limit.
      case ReadFailure::kTooLarge:
        PrintError("'" + req.file + "' is larger than a drawing can be (" +
                   std::to_string(kMaxDrawingBytes) + " bytes)");
        break;
      default:
        PrintError("'" + req.file + "' is not a readable JWW drawing (damaged or another format)");
        break;
    }
    return kExitFailed;
  }
  // Facts are gathered the same way for both formats, since a DXF file is read into the same
  // TJwwData.
  const DrawingFacts facts = GatherFacts(doc, req.reference_text);
  const dxf::DxfReadReport* dxf = is_dxf ? &dxf_report : nullptr;
  if (req.json) {
    PrintJson(req, doc, facts, dxf);
  } else {
    // In text output, the DXF summary comes before the lines both formats share.
    if (is_dxf) PrintDxfText(dxf_report);
    PrintText(req, doc, facts, dxf);
  }
  // Flushed so the output is complete before the exit status is returned.
  std::fflush(stdout);
  return kExitCompleted;
}

}  // namespace plandock
