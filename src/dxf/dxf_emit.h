// Group codes and their values as ASCII DXF lines, gathered in a buffer that
// is handed on in large blocks, so a drawing of any size streams in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plandock::dxf {

class DxfEmitter {
 public:
  // Receives each full block; false stops the writing (a failed file write).
  using Sink = std::function<bool(const char* data, size_t size)>;

  // Without a sink everything stays in the buffer (see text()).
  explicit DxfEmitter(Sink sink = nullptr);

  // One group: the code on its line, the value on the next. The value must
  // hold no line break; callers pass texts through their own encoding first.
  void Str(int code, std::string_view value);
  void Int(int code, int64_t value);
  // Shortest text that reads back as the same double; never locale dependent.
  void Real(int code, double value);
  void Handle(int code, uint64_t handle);    // upper-case hexadecimal
  void Point(int code, double x, double y);  // code, code + 10 (and z = 0 at code + 20)

  // Hands the rest to the sink. False when any block could not be handed on.
  [[nodiscard]] bool Finish();
  bool failed() const { return failed_; }
  // Everything emitted so far (without a sink).
  std::string_view text() const { return {buffer_.data(), used_}; }

 private:
  // Room for `bytes` more at buffer_[used_], handing full blocks on first.
  char* Room(size_t bytes);
  void Flush();

  Sink sink_;
  std::string buffer_;  // used_ bytes of it are filled
  size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace plandock::dxf
