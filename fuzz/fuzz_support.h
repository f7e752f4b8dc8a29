// Shared by the fuzz targets: a private scratch folder, a small drawing to
// work on, and a front end that answers every question without a terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/empty_drawing.h"
#include "merge/job_host.h"
#include "platform/files.h"

namespace plandock::fuzz {

// Stops the run with a message libFuzzer shows beside the input that broke the rule.
[[noreturn]] inline void Broken(const char* rule) {
  std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
  std::abort();
}

// A folder of this process under the system temp folder, made once.
inline const std::u16string& ScratchDir() {
  static const std::u16string dir = platform::MakePrivateTempDir(u"plandock-fuzz-");
  if (dir.empty()) Broken("no scratch folder");
  return dir;
}

inline std::u16string ScratchFile(const char16_t* name) { return ScratchDir() + name; }

// Arbitrary bytes as command-line words, split at zero bytes.
inline std::vector<std::string> SplitWords(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back().push_back(static_cast<char>(data[i]));
    }
  }
  return words;
}

// True when `text` is well-formed UTF-8: no stray, overlong or surrogate sequences.
inline bool IsUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
    if (n == 0 || i + n > text.size()) return false;
    uint32_t code = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      code = code << 6 | (t & 0x3F);
    }
    constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMin[n] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return false;
    i += n;
  }
  return true;
}

inline void WriteScratch(const std::u16string& path, const uint8_t* data, size_t size) {
  if (!platform::WriteFileReplacing(path, data, size)) Broken("cannot write the scratch file");
}

// A drawing with the tables a real one has, a few lines and a reference text.
inline void MakeSmallDrawing(TJwwData& doc) {
  MakeEmptyDrawing(doc, 700);
  for (int i = 0; i < 3; ++i) {
    TEntJwwLine line;
    line.start_x = i;
    line.end_x = i + 0.5;
    doc.EntLine.push_back(line);
    doc.AddEntNo(kEntLine, i);
  }
  TEntJwwMoji text;
  text.str = u"【基準点】";
  text.att.nPenColor = kPenColorAuxiliary;
  doc.EntMoji.push_back(text);
  doc.AddEntNo(kEntMoji, 0);
}

// Answers Yes, never sees Escape, shows nothing; a host of any kind of job.
template <class Host = JobHost>
class QuietHost : public Host {
 public:
  void ShowStatus(const std::u16string&) override {}
  MessageAnswer Ask(MessageKind, const std::u16string&, MessageButtons buttons) override {
    return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kYes;
  }
  void Beep() override {}
  bool EscapePressed() override { return false; }
  void SetMergeEnabled(bool) override {}
  void FocusBrowse(BrowseButton) override {}
};

}  // namespace plandock::fuzz
