/*
 * Lowers the soft limit on the size of files this process writes, with SIGXFSZ ignored so an
 * oversized write fails instead of ending the process, and restores both afterwards.
 */
#include "support/file_size_limit.h"

#ifndef _WIN32
namespace plandock::test {

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit small = saved_;
  small.rlim_cur = static_cast<rlim_t>(bytes);
  set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  if (set_) setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, previous_signal_);
}

}  // namespace plandock::test
#endif
