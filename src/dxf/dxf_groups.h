// The group-code/value pairs of an ASCII DXF file, read in place from a byte
// buffer: a code line and a value line each, LF or CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plandock::dxf {

struct DxfGroup {
  int code = 0;
  std::string_view value;  // the whole value line without its line ending
};

// The value without leading and trailing blanks (spaces and tabs).
std::string_view TrimValue(std::string_view v);
// Numbers as DXF writes them, with blanks allowed around; false when the value
// is no number (or not finite), leaving *out as it was.
bool ParseDouble(std::string_view v, double* out);
bool ParseInt(std::string_view v, int64_t* out);

class DxfGroupReader {
 public:
  DxfGroupReader(const uint8_t* data, size_t size)
      : p_(reinterpret_cast<const char*>(data)), end_(p_ + size), begin_(p_) {}

  // Reads the next pair. False at the end of the data, or when the code line
  // is no integer or has no value line after it (error() then says which).
  bool Next(DxfGroup& g);
  // Steps back to the pair read last, so the next Next() gives it again.
  void Unread() {
    p_ = last_;
    --line_;
  }

  // 1-based line of the code of the pair read last.
  size_t line() const { return line_ * 2 - 1; }
  size_t offset() const { return static_cast<size_t>(p_ - begin_); }
  // Empty while nothing went wrong; else why reading stopped.
  std::string_view error() const { return error_; }

 private:
  std::string_view Line();

  const char* p_;
  const char* end_;
  const char* begin_;
  const char* last_ = nullptr;
  size_t line_ = 0;  // pairs read
  std::string_view error_;
};

}  // namespace plandock::dxf
