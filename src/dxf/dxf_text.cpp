/*
 * Turns a DXF string's raw bytes into UTF-16 text, then strips TEXT and MTEXT formatting.
 * TextCodec::Decode picks a conversion from its flags, or widens the bytes directly when every
 * byte is below 0x80. It then resolves \U+ and \M+ escapes before caret codes. ResolvePercentCodes
 * and MtextLines work on that decoded text: the first handles a TEXT's %% codes, the second splits
 * an MTEXT into plain lines. The escape, caret and percent passes return their input as is when it
 * holds no backslash, caret or "%%".
 */
#include <string>

#include "dxf/dxf_reader_internal.h"
#include "platform/code_page.h"

namespace plandock::dxf {
namespace {

// Accepts a hex digit of either case; any other character gives -1, which HexAt turns into a
// failed escape.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The value of `count` hex digits at s[i], or -1.
long HexAt(const std::u16string& s, size_t i, size_t count) {
  // A run cut short by the string's end fails too, so an escape at the very end is copied
  // literally.
  if (i + count > s.size()) return -1;
  long v = 0;
  for (size_t k = 0; k < count; ++k) {
    const int d = HexDigit(s[i + k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void AppendCodePoint(std::u16string& out, long cp) {
  // Code points above 0xFFFF become a surrogate pair. For example, 0x1F600 minus 0x10000 is
  // 0xF600, which gives 0xD83D and 0xDE00.
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

// \U+XXXX (a code point) and \M+nXXXX (two bytes of code page n, 1 being 932).
std::u16string DecodeEscapes(const std::u16string& s) {
  if (s.find(u'\\') == std::u16string::npos) return s;
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The backslash, the kind letter and '+' must all be present; anything malformed falls through
    // and is copied one character at a time.
    if (s[i] == u'\\' && i + 2 < s.size() && s[i + 2] == u'+') {
      const char16_t kind = s[i + 1];
      if (kind == u'U' || kind == u'u') {
        const long cp = HexAt(s, i + 3, 4);
        if (cp >= 0) {
          AppendCodePoint(out, cp);
          // Together with the loop's ++i, this steps over all seven characters of \U+XXXX.
          i += 6;
          continue;
        }
      } else if ((kind == u'M' || kind == u'm') && i + 3 < s.size() && s[i + 3] == u'1') {
        const long v = HexAt(s, i + 4, 4);
        if (v >= 0) {
          // The four digits are the lead byte, then the trail byte. For example, \M+1889F hands
          // the bytes 0x88 and 0x9F to the code page 932 converter.
          const char bytes[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
          out += platform::Cp932ToUtf16(std::string_view(bytes, 2));
          // Seven plus the loop's ++i covers the eight characters of \M+1XXXX.
          i += 7;
          continue;
        }
      }
    }
    out += s[i];
  }
  return out;
}

// ^ and a character of @..._ stand for a control character; "^ " for the caret
// itself. Any other caret is a caret (MTEXT's stacked fractions use them).
std::u16string DecodeCarets(const std::u16string& s) {
  if (s.find(u'^') == std::u16string::npos) return s;
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'^' && i + 1 < s.size()) {
      const char16_t next = s[i + 1];
      // A caret followed by 0x40..0x5F becomes that character & 0x1F; for example, ^J (0x4A) gives
      // 0x0A. A caret at the end, or before anything else, is kept.
      if (next == u' ' || (next >= 0x40 && next <= 0x5F)) {
        out += next == u' ' ? u'^' : static_cast<char16_t>(next & 0x1F);
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

std::u16string TextCodec::Decode(std::string_view bytes) const {
  bool ascii = true;
  for (char ch : bytes) {
    if (static_cast<unsigned char>(ch) >= 0x80) {
      ascii = false;
      break;
    }
  }
  std::u16string s;
  if (ascii) {
    // Pure ASCII reads the same in every supported encoding, so it is widened byte by byte without
    // calling a converter.
    s.assign(bytes.begin(), bytes.end());
  } else if (utf8) {
    s = platform::Utf8ToUtf16(bytes);
  } else if (code_page == 932) {
    s = platform::Cp932ToUtf16(bytes);
  } else {
    s = platform::AnsiToUtf16(bytes, code_page);
  }
  // Carets are decoded after the escapes, so a caret that an escape produces can still combine
  // with the character after it.
  return DecodeCarets(DecodeEscapes(s));
}

std::u16string ResolvePercentCodes(const std::u16string& s) {
  if (s.find(u"%%") == std::u16string::npos) return s;
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A code takes three characters, so a "%%" at the very end is copied as two percent signs.
    if (s[i] == u'%' && i + 2 < s.size() && s[i + 1] == u'%') {
      const char16_t c = s[i + 2];
      // OR-ing with 0x20 folds ASCII capitals to lower case, so %%C and %%c both give the diameter
      // sign.
      switch (c | 0x20) {
        case u'c':
          out += u'\u2300';
          i += 2;
          continue;
        case u'd':
          out += u'\u00B0';
          i += 2;
          continue;
        case u'p':
          out += u'\u00B1';
          i += 2;
          continue;
        case u'u':
        case u'o':
        case u'k':
          i += 2;
          continue;  // under/over/strike toggles
        default:
          break;
      }
      // '%' | 0x20 is still '%', which matches no case above, so "%%%" is handled here and yields
      // one percent sign.
      if (c == u'%') {
        out += u'%';
        i += 2;
        continue;
      }
      // Up to three digits form a character number; for example, %%176 gives U+00B0. Setting i = k
      // - 1 lets the loop resume after the last digit.
      if (c >= u'0' && c <= u'9') {
        int v = 0;
        size_t k = i + 2;
        for (; k < s.size() && k < i + 5 && s[k] >= u'0' && s[k] <= u'9'; ++k)
          v = v * 10 + (s[k] - u'0');
        out += static_cast<char16_t>(v);
        i = k - 1;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

namespace {

// Skips a code's argument up to and including its ';'.
size_t SkipArgument(const std::u16string& s, size_t i) {
  // With no ';', the argument runs to the end of the string.
  const size_t semi = s.find(u';', i);
  return semi == std::u16string::npos ? s.size() : semi + 1;
}

}  // namespace

std::vector<std::u16string> MtextLines(const std::u16string& s) {
  // Starts with one empty line, so text before any break has a line to go into; an empty input
  // yields one empty line.
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // Unescaped braces only group formatting, so they are dropped.
    if (c == u'{' || c == u'}') continue;
    if (c == u'\n') {
      lines.emplace_back();
      continue;
    }
    if (c == u'\t') {
      lines.back() += u' ';
      continue;
    }
    if (c < 0x20) continue;
    // A backslash that is the last character is kept literally.
    if (c != u'\\' || i + 1 >= s.size()) {
      lines.back() += c;
      continue;
    }
    const char16_t code = s[++i];
    switch (code) {
      case u'P':
      case u'N':
      case u'X':  // paragraph, column break, dimension text line
        lines.emplace_back();
        break;
      case u'~':
        lines.back() += u' ';
        break;
      case u'\\':
      case u'{':
      case u'}':
        lines.back() += code;
        break;
      case u'L':
      case u'l':
      case u'O':
      case u'o':
      case u'K':
      case u'k':
        break;      // under-, over-, strike-through on and off
      case u'S': {  // stacked: a^b, a/b, a#b shown as a/b
        // For example, \S1^2; becomes "1/2". With no ';', the stack runs to the end. i is left on
        // the ';' so that the loop's ++i passes it.
        const size_t end = s.find(u';', i + 1);
        const std::u16string stack =
            s.substr(i + 1, end == std::u16string::npos ? std::u16string::npos : end - i - 1);
        for (char16_t k : stack) lines.back() += (k == u'^' || k == u'#') ? u'/' : k;
        i = end == std::u16string::npos ? s.size() : end;
        break;
      }
      case u'A':
      case u'C':
      case u'c':
      case u'F':
      case u'f':
      case u'H':
      case u'h':
      case u'Q':
      case u'q':
      case u'T':
      case u't':
      case u'W':
      case u'w':
      case u'p':
        // These codes take an argument ended by ';', such as \H2.5x;, and it is skipped whole.
        // Lower-case p takes one, while upper-case P breaks the line. The minus one lets the
        // loop's ++i move past the ';'.
        i = SkipArgument(s, i + 1) - 1;
        break;
      default:  // an unknown code: its letter is dropped
        break;
    }
  }
  return lines;
}

}  // namespace plandock::dxf
