/*
 * Runs the convert command. ConvertWords collects IN, OUT and an optional DXF version through
 * ReadCommandWords. CheckNames then settles the direction from the two extensions, and
 * RunConvertCommand hands the request to JwwToDxf or DxfToJww. Each direction reads IN into one
 * TJwwData and writes OUT from it, reporting on standard error what was written or left out. Usage
 * errors return kExitUsage before any file is touched; read and write failures return kExitFailed.
 */
#include "cli/convert_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_support.h"
#include "cli/command_words.h"
#include "document/block_tree.h"
#include "document/document.h"
#include "document/jww_file.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "util/path.h"
#include "util/text.h"

namespace plandock {

const char kConvertUsage[] =
    R"usage(usage: plandock convert IN OUT [--dxf-version V]

Converts between a JWW drawing and a DXF file, the direction told by the names:
IN.jww to OUT.dxf, or IN.dxf to OUT.jww. An existing OUT is replaced only once
the new file is complete; IN is never changed.

JWW to DXF: every layer group and layer becomes a DXF layer named "G-L" (and
the layer's name when it has one), colours are written as true colours with
the nearest colour index, texts keep their real height, block insertions stay
insertions of blocks, dimensions become their lines, texts and points.
DXF to JWW: everything lands on layer group 0 at 1:1; what cannot be read is
counted by type on standard error.

  --dxf-version V   the DXF version written: R12, R2000, R2004 (default), R2007,
                    R2010, R2013 or R2018 (also "2004" or "AC1018"). R2004 is
                    read most widely: by AutoCAD-family programs, LibreCAD
                    and Japanese CAD programs, with texts in Shift-JIS and
                    true colours. R12 is for old readers: colour indexes
                    only, ellipses as polylines, filled circles as solids
  -h, --help        this text

Exit status: 0 written, 1 unreadable IN or unwritable OUT, 2 usage error.
)usage";

namespace {

void PrintError(const std::string& text) { PrintCommandError("convert", text); }

// Filled by ConvertWords. files holds IN then OUT in the order given and never more than two
// entries. version stays empty unless --dxf-version was read.
struct ConvertRequest {
  bool help = false;
  std::vector<std::u16string> files;
  std::optional<dxf::DxfVersion> version;
};

class ConvertWords final : public CommandWords {
 public:
  explicit ConvertWords(ConvertRequest& req) : req_(req) {}
  // Only --help and --dxf-version have a shape, so ReadCommandWords rejects every other flag
  // before Flag is called.
  std::optional<FlagShape> Shape(std::string_view name) const override {
    if (name == "--help") return FlagShape{};
    if (name == "--dxf-version") return FlagShape{1};
    return std::nullopt;
  }
  bool Flag(std::string_view name, const std::vector<std::u16string>& values,
            std::string* error) override {
    if (name == "--help") {
      req_.help = true;
      return true;
    }
    // Any flag other than --help that reaches this line is --dxf-version. Its shape of one value
    // guarantees that values[0] exists.
    req_.version = dxf::ParseDxfVersion(TextToUtf8(values[0]));
    if (!req_.version) {
      *error = "--dxf-version takes " + dxf::DxfVersionList() + ", not '" +
               EchoArg(TextToUtf8(values[0])) + "'";
      return false;
    }
    return true;
  }
  bool Word(const std::u16string& word, std::string* error) override {
    // A third plain word fails at once. Fewer than two words are caught later by CheckNames, since
    // only then are all the words known.
    if (req_.files.size() == 2) {
      *error = "takes two files, IN and OUT; '" + EchoArg(TextToUtf8(word)) + "' is one too many";
      return false;
    }
    req_.files.push_back(word);
    return true;
  }

 private:
  ConvertRequest& req_;
};

std::string Shown(const std::u16string& path) { return EchoArg(TextToUtf8(path)); }

// Usage errors that need no file: the names' extensions decide the direction.
bool CheckNames(const ConvertRequest& req, std::string* error) {
  // Missing names are reported first, so the checks below may index files[0] and files[1].
  if (req.files.size() < 2) {
    *error = req.files.empty() ? "no IN and OUT given" : "no OUT given";
    return false;
  }
  // Extensions are compared lowered, so "a.JWW b.DXF" passes, while "a.jww b.jww" fails because a
  // .jww IN wants a .dxf OUT.
  const std::u16string in_ext = PathExtLower(req.files[0]);
  const std::u16string out_ext = PathExtLower(req.files[1]);
  if (in_ext != u".jww" && in_ext != u".dxf") {
    *error = "IN must be a .jww or .dxf file, not '" + Shown(req.files[0]) + "'";
    return false;
  }
  const std::u16string wanted = in_ext == u".jww" ? u".dxf" : u".jww";
  if (out_ext != wanted) {
    *error = "OUT must end in " + TextToUtf8(wanted) + " when IN is a " +
             (in_ext == u".jww" ? "JWW drawing" : "DXF file") + ", not '" + Shown(req.files[1]) +
             "'";
    return false;
  }
  // A version is accepted only when going from JWW to DXF. Given with a .dxf IN, it is a usage
  // error rather than being ignored.
  if (req.version && in_ext != u".jww") {
    *error = "--dxf-version applies only when writing DXF";
    return false;
  }
  return true;
}

bool ReadJww(const std::u16string& path, TJwwData& doc) {
  doc.BindImageExp = false;  // embedded pictures have no place in DXF
  doc.BindImageExr = true;
  // Stays kNone on success. On failure FileIn sets it to pick one of the messages below, and any
  // other reason falls to the generic message.
  ReadFailure why = ReadFailure::kNone;
  if (FileIn(doc, path, &why)) return true;
  switch (why) {
    case ReadFailure::kCannotOpen:
      PrintError("cannot open '" + Shown(path) + "'");
      break;
    case ReadFailure::kNotRegularFile:
      PrintError("'" + Shown(path) + "' is not a regular file");
      break;
    default:
      PrintError("'" + Shown(path) + "' is not a readable JWW drawing (damaged or another format)");
      break;
  }
  return false;
}

// Lists only the nonzero counts, in a fixed order. For example, 3 lines and 1 text give "3 LINE, 1
// TEXT", and all zeros give "no entities".
std::string CountsLine(const dxf::DxfWriteCounts& c) {
  std::string line;
  auto add = [&](size_t n, const char* type) {
    if (n != 0) line += (line.empty() ? "" : ", ") + std::to_string(n) + " " + type;
  };
  add(c.line, "LINE");
  add(c.arc, "ARC");
  add(c.circle, "CIRCLE");
  add(c.ellipse, "ELLIPSE");
  add(c.polyline, "POLYLINE");
  add(c.point, "POINT");
  add(c.text, "TEXT");
  add(c.solid, "SOLID");
  add(c.hatch, "HATCH");
  add(c.insert, "INSERT");
  add(c.blocks, "BLOCK");
  return line.empty() ? "no entities" : line;
}

int JwwToDxf(const ConvertRequest& req) {
  TJwwData doc;
  if (!ReadJww(req.files[0], doc)) return kExitFailed;
  // Without --dxf-version, the writer's default version is used.
  const dxf::DxfVersion version = req.version.value_or(dxf::kDefaultDxfVersion);
  dxf::DxfWriteCounts counts;
  std::u16string reason;
  if (!dxf::WriteDxf(doc, req.files[1], version, &counts, &reason)) {
    PrintError("cannot write '" + Shown(req.files[1]) + "'" +
               (reason.empty() ? "" : ": " + TextToUtf8(reason)));
    return kExitFailed;
  }
  // Success is reported on standard error, so standard output stays empty.
  std::fprintf(stderr, "plandock convert: wrote %s as DXF %s: %s\n", Shown(req.files[1]).c_str(),
               dxf::DxfVersionName(version).c_str(), CountsLine(counts).c_str());
  // Left-out insertions do not fail the command: they only add a warning, and the exit status
  // stays kExitCompleted.
  if (counts.dropped_inserts != 0) {
    std::fprintf(stderr,
                 "plandock convert: warning: %zu block insertions left out (no such block, or "
                 "a block inserted into itself)\n",
                 counts.dropped_inserts);
  }
  return kExitCompleted;
}

// Every line is only a warning. DxfToJww prints them after a successful read and still goes on to
// write OUT.
void PrintReadReport(const dxf::DxfReadReport& report) {
  for (const auto& [type, count] : report.unread) {
    std::fprintf(stderr, "plandock convert: warning: %lld %s not read\n",
                 static_cast<long long>(count), type.c_str());
  }
  for (const std::u16string& layer : report.folded_layers) {
    std::fprintf(stderr, "plandock convert: warning: DXF layer '%s' put on layer F\n",
                 TextToUtf8(layer).c_str());
  }
  for (const std::string& w : report.warnings) {
    std::fprintf(stderr, "plandock convert: warning: %s\n", w.c_str());
  }
}

int DxfToJww(const ConvertRequest& req) {
  TJwwData doc;
  dxf::DxfReadReport report;
  const dxf::DxfReadResult read = dxf::ReadDxf(req.files[0], doc, report);
  if (!read.ok()) {
    PrintError(read.failure == dxf::DxfFailure::kCannotOpen
                   ? "cannot open '" + Shown(req.files[0]) + "'"
                   : "'" + Shown(req.files[0]) + "' is not a readable DXF file: " + read.message);
    return kExitFailed;
  }
  PrintReadReport(report);
  // The block tree is built from the read entities before the drawing is written.
  MakeBlockTree(doc);
  // The JWW version held by the read drawing is kept when it lies in 220..700. Any other value,
  // such as 0 or 800, is written as 700.
  const int32_t version = doc.Enthd.jwVer >= 220 && doc.Enthd.jwVer <= 700 ? doc.Enthd.jwVer : 700;
  // The reader marks a drawing whose texts Shift-JIS cannot hold.
  SetFileOutOption(doc, doc.MojiEncode ? kFileOutUnicode : 0);
  // Writes go through ReplacingFile. Commit runs only when FileOutTo succeeds, because || stops at
  // the first failure, so an existing OUT is replaced only by a complete file.
  platform::ReplacingFile file(req.files[1]);
  if (!FileOutTo(doc, file, version) || !file.Commit()) {
    PrintError("cannot write '" + Shown(req.files[1]) + "'" +
               (file.error().empty() ? "" : ": " + TextToUtf8(file.error())));
    return kExitFailed;
  }
  std::fprintf(stderr, "plandock convert: wrote %s: %lld DXF entities read\n",
               Shown(req.files[1]).c_str(), static_cast<long long>(report.ReadCount()));
  return kExitCompleted;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args) {
  ConvertRequest req;
  ConvertWords words(req);
  std::string error;
  // --help skips CheckNames, so "convert --help" works without files. Every usage error gets a
  // pointer to --help appended.
  if (!ReadCommandWords(args, words, &error) || (!req.help && !CheckNames(req, &error))) {
    PrintError(error + " (see plandock convert --help)");
    return kExitUsage;
  }
  if (req.help) {
    std::fputs(kConvertUsage, stdout);
    return kExitCompleted;
  }
  // Writing OUT over IN is refused as a usage error, before anything is read. The check runs only
  // after help and names are settled, so both paths exist.
  if (platform::SameFile(req.files[0], req.files[1])) {
    PrintError("IN and OUT are the same file");
    return kExitUsage;
  }
  // CheckNames has left IN as either .jww or .dxf, so anything that is not .jww here is .dxf.
  return PathExtLower(req.files[0]) == u".jww" ? JwwToDxf(req) : DxfToJww(req);
}

}  // namespace plandock
