// A limit on the size of any file this process writes, for the time of a
// test: how a test makes a write fail part-way on a POSIX system.
#pragma once

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace plandock::test {

class FileSizeLimit {
 public:
  // Writes beyond `bytes` fail with EFBIG instead of raising SIGXFSZ.
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // False when the system refused the limit; the test should skip.
  bool set() const { return set_; }

 private:
  rlimit saved_{};
  bool set_ = false;
  void (*previous_signal_)(int) = SIG_DFL;
};

}  // namespace plandock::test
#endif
