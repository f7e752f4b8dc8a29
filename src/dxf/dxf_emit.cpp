#include "dxf/dxf_emit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace plandock::dxf {
namespace {

// Large enough that the file system sees few writes, small enough to stay in cache.
constexpr size_t kBlockBytes = size_t{1} << 20;

}  // namespace

DxfEmitter::DxfEmitter(Sink sink) : sink_(std::move(sink)) { buffer_.resize(kBlockBytes); }

char* DxfEmitter::Room(size_t bytes) {
  if (used_ + bytes > buffer_.size()) {
    if (sink_) Flush();
    if (used_ + bytes > buffer_.size()) buffer_.resize(std::max(2 * buffer_.size(), used_ + bytes));
  }
  return buffer_.data() + used_;
}

void DxfEmitter::Str(int code, std::string_view value) {
  char* p = Room(16 + value.size());
  // Readers accept codes padded to three places; short codes stay short.
  p = std::to_chars(p, p + 12, code).ptr;
  *p++ = '\n';
  if (!value.empty()) std::memcpy(p, value.data(), value.size());
  p += value.size();
  *p++ = '\n';
  used_ = static_cast<size_t>(p - buffer_.data());
}

void DxfEmitter::Int(int code, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Str(code, std::string_view(digits, static_cast<size_t>(end - digits)));
}

void DxfEmitter::Real(int code, double value) {
  // A damaged drawing's NaN or infinity would make the file unreadable.
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0"
  char digits[40];
  auto end = std::to_chars(digits, digits + 32, value).ptr;
  // Some readers want a decimal point in every real value.
  if (std::string_view(digits, static_cast<size_t>(end - digits)).find_first_of(".e") ==
      std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  Str(code, std::string_view(digits, static_cast<size_t>(end - digits)));
}

void DxfEmitter::Handle(int code, uint64_t handle) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, handle, 16).ptr;
  for (char* c = digits; c != end; ++c) {
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  }
  Str(code, std::string_view(digits, static_cast<size_t>(end - digits)));
}

void DxfEmitter::Point(int code, double x, double y) {
  Real(code, x);
  Real(code + 10, y);
  Real(code + 20, 0);
}

void DxfEmitter::Flush() {
  if (used_ != 0 && !failed_ && !sink_(buffer_.data(), used_)) failed_ = true;
  used_ = 0;
}

bool DxfEmitter::Finish() {
  if (sink_) Flush();
  return !failed_;
}

}  // namespace plandock::dxf
