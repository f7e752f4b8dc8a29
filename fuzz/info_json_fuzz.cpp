// `plandock info --json` on a drawing from arbitrary bytes, with the input's
// last bytes as the reference text, and the JSON writer on the bytes as text
// of either kind: the output is one well-formed JSON document in UTF-8.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/info_command.h"
#include "cli/json_writer.h"
#include "document/jww_file.h"
#include "fuzz_support.h"
#include "util/text.h"

namespace {

using namespace plandock;

// A recursive-descent check of JSON: true when the whole of `s` is one value.
class JsonCheck {
 public:
  // Holds a reference, so the checked string must outlive the checker; i_ is the one read position
  // all the parsing methods advance.
  explicit JsonCheck(const std::string& s) : s_(s) {}
  // Whitespace may follow the value but nothing else: "1 2" fails because i_ stops at the 2.
  bool Document() {
    if (!Value(0)) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  bool Take(char c) {
    Blank();
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  // Skips no whitespace itself; Value has already called Blank before choosing by the first
  // character.
  bool Word(const char* w) {
    const std::string word(w);
    if (s_.compare(i_, word.size(), word) != 0) return false;
    i_ += word.size();
    return true;
  }
  bool String() {
    if (!Take('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      const auto c = static_cast<unsigned char>(s_[i_++]);
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k, ++i_) {
          if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
        }
      } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
        return false;
      }
    }
    return Take('"');
  }
  bool Number() {
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    const size_t digits = i_;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    // Needs at least one digit and no leading zero: "012" and "-" fail, "0" and "-0.5" pass.
    if (i_ == digits || (s_[digits] == '0' && i_ - digits > 1)) return false;
    if (i_ < s_.size() && s_[i_] == '.') {
      const size_t frac = ++i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      if (i_ == frac) return false;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      const size_t exp = i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      if (i_ == exp) return false;
    }
    return i_ > start;
  }
  bool Value(int depth) {
    // More than 32 levels of nesting fail, which also bounds the recursion.
    if (depth > 32) return false;
    Blank();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '"') return String();
    if (c == '{') return Container('}', depth, true);
    if (c == '[') return Container(']', depth, false);
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    // Anything else is tried as a number, which fails when no character is taken.
    return Number();
  }
  bool Container(char close, int depth, bool keys) {
    ++i_;
    // An empty object or array passes; after a comma a value must follow, so "[1,]" fails.
    if (Take(close)) return true;
    do {
      if (keys && (!String() || !Take(':'))) return false;
      if (!Value(depth + 1)) return false;
    } while (Take(','));
    return Take(close);
  }

  const std::string& s_;
  size_t i_ = 0;
};

void CheckJson(const std::string& text, const char* what) {
  if (!fuzz::IsUtf8(text)) fuzz::Broken(what);
  if (!JsonCheck(text).Document()) fuzz::Broken(what);
}

// Standard output goes to a scratch file for the whole run, read back after each call.
std::string CapturedInfo(const std::vector<std::string>& args) {
  // Standard output is redirected once for the process; the descriptor stays open for every later
  // call.
  static const int out = [] {
    const std::string path = platform::NativePath(fuzz::ScratchFile(u"stdout.json"));
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) fuzz::Broken("cannot catch standard output");
    return fd;
  }();
  // Flushing first keeps output buffered before the call from landing in the file after it is
  // emptied.
  std::fflush(stdout);
  if (ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) fuzz::Broken("scratch file");
  if (RunInfoCommand(args) != 0) fuzz::Broken("a drawing that reads gives no information");
  std::fflush(stdout);
  std::string text;
  char chunk[65536];
  ssize_t n = 0;
  // The dup2'd descriptor shares the file offset that stdout's writes left at the end, so reading
  // must rewind.
  lseek(out, 0, SEEK_SET);
  while ((n = read(out, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
  return text;
}

void WriterOnAnyText(const uint8_t* data, size_t size) {
  // Each byte pair becomes one little-endian UTF-16 unit and an odd last byte is dropped, so
  // unpaired surrogates reach the writer too.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  JsonWriter j;
  // The raw bytes are also an object key, so a key that is not valid UTF-8 must still come out as
  // valid JSON.
  j.BeginObject().Key(bytes).String(units).Key("b").Utf8(bytes).Key("c").BeginArray(true);
  j.String(units).Utf8(bytes).EndArray().EndObject();
  CheckJson(j.text(), "the JSON writer's output is not JSON in UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs above 1 MiB are skipped, and the writer sees at most the first 4096 bytes.
  if (size > 1 << 20) return 0;
  WriterOnAnyText(data, std::min<size_t>(size, 4096));
  TJwwData doc;
  doc.BindImageExp = false;
  doc.BindImageExr = true;
  // Only a drawing that reads: a failed read is one line on standard error.
  if (!FileInMemory(doc, data, size)) return 0;
  const std::u16string path = fuzz::ScratchFile(u"in.jww");
  fuzz::WriteScratch(path, data, size);
  const std::string file = platform::NativePath(path);
  // The reference text is the last up to 24 bytes, cut at the first zero byte: for a 10-byte input
  // all 10 bytes are taken.
  const size_t tail = std::min<size_t>(size, 24);
  std::string ref(reinterpret_cast<const char*>(data + size - tail), tail);
  ref = ref.substr(0, ref.find('\0'));
  std::vector<std::string> args = {file, "--json"};
  // A reference text that is blank is a usage error, tried by the arguments' own tests.
  if (!IsBlank(Utf8ToText(ref))) args.push_back("--ref-text=" + ref);
  CheckJson(CapturedInfo(args), "plandock info --json gives no JSON in UTF-8");
  return 0;
}
