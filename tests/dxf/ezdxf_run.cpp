/*
 * Runs the ezdxf check script with /usr/bin/python3 on a DXF file, redirects its JSON into a
 * temporary file and parses it; EzdxfCounts turns that JSON's "counts" object into a map. Windows,
 * a missing interpreter or the script's exit status 3 give nothing, and callers skip.
 */
#include "dxf/ezdxf_run.h"

#include "support/support.h"

namespace plandock::test {

std::optional<Json> EzdxfCheck(const std::filesystem::path& file, bool detail) {
#ifdef _WIN32
  // Debian's ezdxf runs on the Linux side only; under Windows these checks skip.
  return std::nullopt;
#endif
  const std::filesystem::path python = "/usr/bin/python3";
  std::error_code ec;
  if (!std::filesystem::exists(python, ec)) return std::nullopt;
  ScopedTempDir dir;
  const std::filesystem::path out = dir.path() / "check.json";
  const std::string script = std::string(PLANDOCK_SOURCE_DIR) + "/tests/dxf/ezdxf_check.py";
  const int status =
      RunShellCommand("\"" + Utf8Of(python) + "\" \"" + script + "\" \"" + Utf8Of(file) + "\"" +
                      (detail ? " --detail" : "") + " > \"" + Utf8Of(out) + "\"");
  // Status 3 is read as ezdxf being absent, so the caller skips instead of failing.
  if (status == 3) return std::nullopt;
  Json json;
  // Output that does not parse becomes an object whose errors is -1, which no expectation of zero
  // errors accepts.
  if (!ParseJson(FileContents(out), &json)) {
    json = Json();
    json.type = Json::Type::kObject;
    Json errors;
    errors.type = Json::Type::kNumber;
    errors.number = -1;  // no answer at all: fails every test that looks
    json.members.emplace_back("errors", errors);
  }
  return json;
}

std::map<std::string, int> EzdxfCounts(const Json& check) {
  std::map<std::string, int> counts;
  // Counts are stored as JSON numbers and cut to int.
  for (const auto& [type, n] : check["counts"].members) counts[type] = static_cast<int>(n.number);
  return counts;
}

}  // namespace plandock::test
