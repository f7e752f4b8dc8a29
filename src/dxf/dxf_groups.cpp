/*
 * Splits an ASCII DXF buffer into code and value line pairs without copying any text. Line() cuts
 * one line at the next LF, drops a trailing CR and moves p_ past it. Next() reads a code line,
 * requires an integer from -5 to 1071, then takes the following line as the value. The first
 * failure stays in error_, and every later Next() then returns false.
 */
#include "dxf/dxf_groups.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace plandock::dxf {

std::string_view TrimValue(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

bool ParseDouble(std::string_view v, double* out) {
  v = TrimValue(v);
  // from_chars refuses a leading '+', so one is stripped: "+1.5" reads as 1.5, while "++1" still
  // fails.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double x = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
  // The parse must consume the whole trimmed value, so "1.5x" fails, and infinities or NaN
  // spellings are refused as well.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(x)) return false;
  *out = x;
  return true;
}

bool ParseInt(std::string_view v, int64_t* out) {
  v = TrimValue(v);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int64_t x = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  *out = x;
  return true;
}

std::string_view DxfGroupReader::Line() {
  const char* start = p_;
  // A last line with no LF runs to end_, and p_ then lands on end_.
  const void* nl = std::memchr(p_, '\n', static_cast<size_t>(end_ - p_));
  const char* stop = nl ? static_cast<const char*>(nl) : end_;
  p_ = nl ? stop + 1 : end_;
  // "10\r\n" yields "10"; the stop > start check keeps an empty line from reading before its own
  // start.
  if (stop > start && stop[-1] == '\r') --stop;
  return {start, static_cast<size_t>(stop - start)};
}

bool DxfGroupReader::Next(DxfGroup& g) {
  if (!error_.empty() || p_ >= end_) return false;
  // Recorded before reading so that Unread() can return to this pair's code line.
  last_ = p_;
  ++line_;
  const std::string_view code = Line();
  int64_t c = 0;
  if (!ParseInt(code, &c) || c < -5 || c > 1071) {
    error_ = "a group code was expected";
    return false;
  }
  // A code on the buffer's last line has no value; an empty value line after an LF is still
  // accepted.
  if (p_ >= end_) {
    error_ = "a group code has no value";
    return false;
  }
  g.code = static_cast<int>(c);
  g.value = Line();
  return true;
}

}  // namespace plandock::dxf
