// The JWW archive primitives: strings in both stored forms, object
// counts, class tags, and the text conversions they rest on.
#include "document/archive.h"

#include <algorithm>

#include "platform/code_page.h"

namespace plandock {

namespace {

// Longest texts the two string forms can hold; longer texts are
// outside the format and are cut rather than written with a broken prefix.
constexpr size_t kMaxAnsiStringBytes = 65533;
constexpr size_t kMaxUtf16StringUnits = 65535;

void DropControlCharsInPlace(std::u16string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char16_t c) { return c < 0x20; }),
             text.end());
}

// Decodes code page 932 bytes that hold no zero byte. Pure ASCII (the common
// case) is widened in one pass; anything else goes to the platform decoder.
// With `clean`, characters below U+0020 are dropped as well.
std::u16string DecodeAnsi(const char* p, size_t n, bool clean) {
  // Both passes are branch-free so they vectorise; the check comes before
  // allocating, so a Japanese text is still allocated once.
  unsigned char high = 0;
  for (size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
  if (high >= 0x80) {
    std::u16string out = platform::Cp932ToUtf16(std::string_view(p, n));
    const size_t z = out.find(u'\0');
    if (z != std::u16string::npos) out.resize(z);
    if (clean) DropControlCharsInPlace(out);
    return out;
  }
  std::u16string out;
  out.resize(n);
  char16_t* o = out.data();
  bool control = false;
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    o[i] = static_cast<char16_t>(b);
    control |= b < 0x20;
  }
  if (clean && control) DropControlCharsInPlace(out);
  return out;
}

// Bytes up to (not including) the first zero byte.
std::string_view CutAtZero(std::string_view bytes) {
  if (bytes.empty()) return bytes;  // an empty file image has no data pointer for memchr
  const void* z = std::memchr(bytes.data(), 0, bytes.size());
  if (z == nullptr) return bytes;
  return bytes.substr(0, static_cast<size_t>(static_cast<const char*>(z) - bytes.data()));
}

std::u16string DecodeUtf16(std::string_view bytes, bool clean) {
  const size_t units = bytes.size() / 2;
  std::u16string out;
  out.resize(units);
  if (units != 0) std::memcpy(out.data(), bytes.data(), units * 2);
  const size_t z = out.find(u'\0');
  if (z != std::u16string::npos) out.resize(z);
  if (clean) DropControlCharsInPlace(out);
  return out;
}

bool IsAscii(const std::u16string& text) {
  for (char16_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Text conversions

std::u16string AnsiBytesToText(std::string_view bytes) {
  const std::string_view cut = CutAtZero(bytes);
  return DecodeAnsi(cut.data(), cut.size(), false);
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// The length prefix of a string: its length in bytes or UTF-16 units, and
// whether it is in the Unicode form.
size_t ReadStringPrefix(ArchiveReader& r, bool& unicode) {
  unicode = false;
  size_t len = r.U8();
  if (len == archive::kLongStringLength) {
    len = r.U16();
    if (len == archive::kUnicodeStringMark) {
      unicode = true;
      len = r.U8();
      if (len == archive::kLongStringLength) len = r.U16();
    }
  }
  return len;
}

// Shared by ReadMfcString and ReadCleanString.
std::u16string ReadString(ArchiveReader& r, bool clean) {
  bool unicode = false;
  const size_t len = ReadStringPrefix(r, unicode);
  if (unicode) r.SawUnicode();
  // Bytes() delivers at most what remains, so a length announcing more than
  // the buffer holds neither reads nor allocates past the end.
  const std::string_view body = r.Bytes(unicode ? 2 * len : len);
  if (unicode) return DecodeUtf16(body, clean);
  const std::string_view cut = CutAtZero(body);
  return DecodeAnsi(cut.data(), cut.size(), clean);
}

}  // namespace

std::u16string ArchiveReader::ReadMfcString() {
  const size_t start = pos_;
  std::u16string s = ReadString(*this, false);
  last_start_ = start;
  return s;
}

std::u16string ArchiveReader::ReadCleanString() {
  const size_t start = pos_;
  std::u16string s = ReadString(*this, true);
  last_start_ = start;
  return s;
}

void ArchiveReader::SkipString() {
  bool unicode = false;
  const size_t len = ReadStringPrefix(*this, unicode);
  Skip(unicode ? 2 * len : len);
}

int32_t ArchiveReader::ReadObjectCount() {
  const size_t start = pos_;
  uint32_t n = U16();
  if (n == archive::kLongObjectCount && pos_ - start == 2) n = U32();
  last_start_ = start;
  return static_cast<int32_t>(n);
}

ArchiveReader::ClassTag ArchiveReader::ReadLongClassTag() {
  const size_t start = pos_;
  ClassTag tag;
  const uint16_t t = U16();
  const bool whole = pos_ - start == 2;
  if (t == archive::kNewClassTag && whole) {
    (void)U16();  // schema word: the writer's file version, ignored
    const uint16_t name_len = U16();
    tag.name = Bytes(name_len);
    tag.is_new = true;
    tag.index = load_index++;
  } else if (t == archive::kLongClassTag && whole) {
    tag.index = U32() & ~archive::kLongClassIndexFlag;
  } else {
    // A tag below 0x8000 (or a partial one) yields an index no class holds.
    tag.index = static_cast<uint32_t>(t) - archive::kClassIndexFlag;
  }
  last_start_ = start;
  return tag;
}

// ---------------------------------------------------------------------------
// Writer

// What one object can add past a full block: a text with its two strings of
// the most units; so the block buffer is not reallocated.
constexpr size_t kLargestObjectBytes = 4096 + 2 * (6 + 2 * kMaxUtf16StringUnits);

ArchiveWriter::ArchiveWriter(bool unicode_strings, ArchiveSink& sink, size_t block_bytes)
    : unicode_(unicode_strings), sink_(&sink), block_(std::max<size_t>(block_bytes, 1)) {
  buf_.reserve(block_ + kLargestObjectBytes);
}

void ArchiveWriter::Blob(const uint8_t* p, size_t n) {
  if (sink_ == nullptr) {
    Bytes(p, n);
    return;
  }
  Hand();
  Take(p, n);
}

void ArchiveWriter::Take(const uint8_t* data, size_t size) {
  if (!failed_ && size > 0 && !sink_->Take(data, size)) failed_ = true;
}

void ArchiveWriter::Hand() {
  if (sink_ == nullptr) return;
  Take(buf_.data(), buf_.size());
  buf_.clear();
}

bool ArchiveWriter::Finish() {
  Hand();
  return !failed_;
}

void ArchiveWriter::WriteMfcString(const std::u16string& text) {
  if (unicode_) {
    const size_t n = std::min(text.size(), kMaxUtf16StringUnits);
    U8(archive::kLongStringLength);
    U16(archive::kUnicodeStringMark);
    WriteLength(n);
    if (n > 0) {
      const size_t at = buf_.size();
      buf_.resize(at + 2 * n);
      uint8_t* o = buf_.data() + at;
      for (size_t i = 0; i < n; ++i) {
        o[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
        o[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
      }
    }
    return;
  }
  if (IsAscii(text)) {  // the common case, narrowed straight into the buffer
    const size_t n = std::min(std::min(text.find(u'\0'), text.size()), kMaxAnsiStringBytes);
    WriteLength(n);
    buf_.insert(buf_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    return;
  }
  const std::string bytes = platform::Utf16ToCp932(text);
  const size_t n = std::min(std::min(bytes.find('\0'), bytes.size()), kMaxAnsiStringBytes);
  WriteLength(n);
  if (n > 0) Bytes(bytes.data(), n);
}

void ArchiveWriter::WriteLength(size_t n) {
  if (n < archive::kLongStringLength) {
    U8(static_cast<uint8_t>(n));
  } else {
    U8(archive::kLongStringLength);
    U16(static_cast<uint16_t>(n));
  }
}

void ArchiveWriter::WriteObjectCount(uint32_t n) {
  if (n < archive::kLongObjectCount) {
    U16(static_cast<uint16_t>(n));
  } else {
    U16(archive::kLongObjectCount);
    U32(n);
  }
}

void ArchiveWriter::WriteNewClass(int version, std::string_view name) {
  U16(archive::kNewClassTag);
  U16(static_cast<uint16_t>(version));
  const size_t n = std::min<size_t>(name.size(), 0xFFFF);
  U16(static_cast<uint16_t>(n));
  Bytes(name.data(), n);
}

void ArchiveWriter::WriteClassRef(uint32_t index) {
  if (index > archive::kMaxShortClassIndex) {
    U16(archive::kLongClassTag);
    U32(index | archive::kLongClassIndexFlag);
  } else {
    U16(static_cast<uint16_t>(archive::kClassIndexFlag + index));
  }
}

}  // namespace plandock
