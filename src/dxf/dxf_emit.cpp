#include "dxf/dxf_emit.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace plandock::dxf {
namespace {

// Large enough that the file system sees few writes, small enough to stay in cache.
constexpr size_t kBlockBytes = size_t{1} << 20;

}  // namespace

DxfEmitter::DxfEmitter(Sink sink) : sink_(std::move(sink)) {
  buffer_.reserve(sink_ ? kBlockBytes + 4096 : kBlockBytes);
}

void DxfEmitter::Code(int code) {
  char digits[16];
  // Readers accept codes padded to three places; short codes stay short.
  const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  buffer_.append(digits, end);
  buffer_ += '\n';
}

void DxfEmitter::Str(int code, std::string_view value) {
  Code(code);
  buffer_.append(value);
  buffer_ += '\n';
  MaybeFlush();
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
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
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

void DxfEmitter::MaybeFlush() {
  if (!sink_ || buffer_.size() < kBlockBytes) return;
  if (!failed_ && !sink_(buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
}

bool DxfEmitter::Finish() {
  if (sink_ && !buffer_.empty()) {
    if (!failed_ && !sink_(buffer_.data(), buffer_.size())) failed_ = true;
    buffer_.clear();
  }
  return !failed_;
}

}  // namespace plandock::dxf
