// Files on POSIX: read() into private anonymous memory, never a view of the
// file itself. Another program may shorten a file while it is open; a view
// would then fault (SIGBUS) at the first page past the new end, in the middle
// of parsing, where a copy simply holds what the file held when it was read.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "platform/mapped_file.h"

namespace plandock::platform {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Large pages where the system has them: faulting in small pages one by one
// during the read cost four times the copy itself.
void PreferLargePages(void* memory, size_t size) {
#ifdef MADV_HUGEPAGE
  (void)madvise(memory, size, MADV_HUGEPAGE);
#else
  (void)memory, (void)size;
#endif
}

// The bytes read before the end of the file, which may have moved since its
// size was taken; -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

MapResult MappedFile::Open(const std::u16string& path, uint64_t max_bytes) {
  Close();
  const std::string native = NativePath(path);
  if (native.empty()) return MapResult::kCannotOpen;
  // Non-blocking, so that opening a pipe without a writer does not wait.
  Fd fd(open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st;
  if (!fd.ok() || fstat(fd.get(), &st) != 0) return MapResult::kCannotOpen;
  if (!S_ISREG(st.st_mode)) return MapResult::kNotRegularFile;
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > max_bytes ||
      static_cast<uint64_t>(st.st_size) > SIZE_MAX) {
    return MapResult::kTooLarge;
  }
  const auto size = static_cast<size_t>(st.st_size);
  if (size == 0) return MapResult::kOk;
  // Anonymous memory rather than a vector, so that Release can give pages back.
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return MapResult::kCannotOpen;
  PreferLargePages(memory, size);
  data_ = static_cast<const uint8_t*>(memory);
  mapped_ = size;
  const ssize_t got = ReadUpTo(fd.get(), static_cast<uint8_t*>(memory), size);
  if (got < 0) {
    Close();
    return MapResult::kCannotOpen;
  }
  // A file shortened meanwhile is taken as it was read; the parser decides.
  size_ = static_cast<size_t>(got);
  return MapResult::kOk;
}

void MappedFile::Release(size_t offset) {
  if (mapped_ == 0) return;
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t end = std::min(offset, size_) / page * page;
  if (end <= released_) return;
  // The pages are freed; touched again, they would read as zeros.
  (void)madvise(const_cast<uint8_t*>(data_) + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

void MappedFile::Close() {
  if (mapped_ != 0) munmap(const_cast<uint8_t*>(data_), mapped_);
  mapped_ = 0;
  released_ = 0;
  data_ = nullptr;
  size_ = 0;
  copy_ = std::vector<uint8_t>();
}

}  // namespace plandock::platform
