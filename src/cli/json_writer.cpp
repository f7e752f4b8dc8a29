/*
 * Builds JSON text in a string buffer, one call per key or value, with a stack of open containers
 * deciding where commas, spaces, newlines and indentation go. Every value call first runs
 * BeforeValue, which writes the separator its container needs, while Key leaves a flag so the
 * value after it stays on the key's line. A container opened inside a one-line container is
 * one-line too. Strings are escaped after a UTF-8 round trip, and numbers that JSON cannot hold
 * become null.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>

#include "util/text.h"

namespace plandock {
namespace {

// Text that is not UTF-8 (a file name on POSIX may be any bytes) gets U+FFFD
// where it breaks, so the document stays UTF-8 whatever it names.
void AppendEscaped(std::string& out, std::string_view raw) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Decoding and re-encoding is what swaps the broken sequences; bytes from 0x80 up then pass
  // through below unescaped, as valid UTF-8.
  const std::string text = TextToUtf8(Utf8ToText(std::string(raw)));
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

void JsonWriter::BeforeValue() {
  // The value right after a key needs no separator of its own; it follows the ": " that Key wrote
  // on the same line.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // count is bumped here, so the first item sees 0 and gets no comma while the second sees 1 and
  // gets one; in a one-line container a space follows that comma.
  if (level.count++ > 0) out_ += ',';
  if (level.one_line) {
    if (level.count > 1) out_ += ' ';
  } else {
    out_ += '\n';
    // Two spaces per open level, so an item of an object that sits inside an array is indented by
    // four spaces.
    out_.append(2 * levels_.size(), ' ');
  }
}

JsonWriter& JsonWriter::Begin(char bracket, bool one_line) {
  BeforeValue();
  out_ += bracket;
  // Inside a one-line container everything stays on that line.
  const bool inherited = !levels_.empty() && levels_.back().one_line;
  levels_.push_back({one_line || inherited, 0});
  return *this;
}

JsonWriter& JsonWriter::End(char bracket) {
  const Level level = levels_.back();
  levels_.pop_back();
  // An empty multi-line container closes right after its opening bracket, giving {} or [];
  // otherwise the bracket goes on a new line at the parent's depth.
  if (!level.one_line && level.count > 0) {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
  }
  out_ += bracket;
  // Closing the outermost container ends the document with a newline.
  if (levels_.empty()) out_ += '\n';
  return *this;
}

JsonWriter& JsonWriter::BeginObject(bool one_line) { return Begin('{', one_line); }
JsonWriter& JsonWriter::EndObject() { return End('}'); }
JsonWriter& JsonWriter::BeginArray(bool one_line) { return Begin('[', one_line); }
JsonWriter& JsonWriter::EndArray() { return End(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendEscaped(out_, key);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(const std::u16string& text) { return Utf8(TextToUtf8(text)); }

JsonWriter& JsonWriter::Utf8(std::string_view text) {
  BeforeValue();
  AppendEscaped(out_, text);
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t n) {
  BeforeValue();
  out_ += std::to_string(n);
  return *this;
}

JsonWriter& JsonWriter::Number(double x) {
  // JSON has no NaN or infinity, so those are written as null; Null runs BeforeValue itself.
  if (!std::isfinite(x)) return Null();
  BeforeValue();
  char buf[32];
  // to_chars without a format writes the shortest text that reads back as the same double, so 0.1
  // is written as 0.1.
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
  out_.append(buf, end);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
  BeforeValue();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

}  // namespace plandock
