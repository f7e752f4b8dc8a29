// Dispatch of the plandock subcommands.
#include "cli/command_line.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_args.h"
#include "cli/batch_command.h"
#include "cli/command_support.h"
#include "cli/convert_command.h"
#include "cli/info_command.h"
#include "cli/merge_args.h"
#include "cli/merge_command.h"
#include "cli/render_command.h"
#include "platform/code_page.h"

namespace plandock {
namespace {

constexpr char kVersion[] = "Plandock Ver.1.20\n";

constexpr char kUsage[] =
    R"usage(usage: plandock merge --base BASE --out DEST [flags] [ENTRY [--group G] [--layer L] [--color C]]...
       plandock batch --out-dir DIR [flags] --list N FILE... [--list N FILE...]...
       plandock info FILE [--json] [--ref-text T]
       plandock render FILE --out PICTURE.svg [--layer-group G]... [--width PX] [--screen]
       plandock convert IN OUT [--dxf-version V]     (.jww <-> .dxf)
       plandock --help | --version

Plandock merges JWW drawings into one drawing: a base plan and overlays placed
on it by reference-point texts, written in the base drawing's own version.
Every command takes -h or --help.

)usage";

// Every command: its name, how it runs, its usage for the top-level help,
// and whether it reads or writes the Japanese texts of drawings.
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  std::string (*usage)();
  bool needs_cp932;
};

// Captureless lambdas convert to the plain function pointer the usage field takes; needs_cp932
// gates each command on code page 932 support before it runs.
const Command kCommands[] = {
    {"merge", RunMergeCommand, [] { return std::string(kMergeUsage); }, true},
    {"batch", RunBatchCommand, BatchUsage, false},
    {"info", RunInfoCommand, [] { return std::string(kInfoUsage); }, true},
    {"render", RunRenderCommand, [] { return std::string(kRenderUsage); }, false},
    {"convert", RunConvertCommand, [] { return std::string(kConvertUsage); }, true},
};

void PrintHelp() {
  std::fputs(kUsage, stdout);
  bool first = true;
  for (const Command& c : kCommands) {
    // A blank line separates each command's usage from the one before.
    if (!first) std::fputs("\n", stdout);
    std::fputs(c.usage().c_str(), stdout);
    first = false;
  }
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args) {
  // With no words at all the short usage goes to standard error as a usage error.
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  // The first word names the command, and the rest are passed on without it.
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Command names are matched before the global flags, so --help and --version are recognised only
  // as the first word, and each command handles its own -h.
  for (const Command& c : kCommands) {
    if (command != c.name) continue;
    // The code page check comes before the command runs, so a command that needs it exits 1
    // without reading its arguments, even for --help.
    if (c.needs_cp932 && !platform::Cp932Available()) {
      // Every Japanese text would be read and written as '?'.
      std::fputs(
          "plandock: this system cannot convert code page 932 (its iconv has no \"CP932\"), "
          "so the Japanese texts of drawings would be lost; install the full iconv tables\n",
          stderr);
      return kExitFailed;
    }
    return c.run(rest);
  }
  if (command == "--help" || command == "-h") {
    PrintHelp();
    return kExitCompleted;
  }
  if (command == "--version") {
    std::fputs(kVersion, stdout);
    return kExitCompleted;
  }
  // Any other first word, an unknown flag included, is a usage error.
  std::fprintf(stderr, "plandock: unknown command '%s' (see plandock --help)\n", command.c_str());
  return kExitUsage;
}

}  // namespace plandock
