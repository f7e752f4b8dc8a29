// Safe replacement of files, file identity and the clean-up of what killed
// instances left behind, through the Win32 wide-character functions.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/case_map.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "platform/temp_files_internal.h"

namespace plandock::platform {

namespace {

// Set up before main, so a console handler never runs its initialisation.
constinit internal::TempFileList<wchar_t> save_temps;

// The refusal reasons stored by Fail when the system supplies none of its own.
constexpr char16_t kNotRegular[] = u"not a regular file";
constexpr char16_t kReadOnly[] = u"read-only file";
// Temporary names are prefix, process id, '.', counter, '.', eight hex digits, suffix;
// ForEachStaleEntry relies on the digits right after the prefix being the owner's process id.
constexpr wchar_t kTempPrefix[] = L".plandock.";
constexpr wchar_t kTempSuffix[] = L".tmp";

std::u16string FromWide(std::wstring_view w) { return std::u16string(w.begin(), w.end()); }

HANDLE AsHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Turns a Win32 error code into readable text; when FormatMessageW finds no message (n is 0), the
// text becomes "error " plus the decimal code, e.g. "error 1234".
std::u16string SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = n > 0 ? std::wstring(text, n) : L"error " + std::to_wstring(error);
  if (text != nullptr) LocalFree(text);
  // Strips the trailing line break, spaces and full stop of system messages, so "Access is
  // denied.\r\n" becomes "Access is denied" and reads well inside a longer message.
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' ||
                             reason.back() == L' ' || reason.back() == L'.')) {
    reason.pop_back();
  }
  return FromWide(reason);
}

// A handle for asking about a file (links followed), not for reading it.
HANDLE OpenForQuery(const std::wstring& path) {
  // No access rights are asked for and every share mode is allowed, so this open succeeds even on
  // files other programs hold open; backup semantics is what lets it open a folder at all.
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The kind of an existing file's handle; `missing` for a failed open.
PathKind KindOfHandle(HANDLE h, bool* missing) {
  *missing = false;
  // The last error must be read here, before any other call can overwrite it.
  if (h == INVALID_HANDLE_VALUE) {
    *missing = IsMissingError(GetLastError());
    return *missing ? PathKind::kMissing : PathKind::kOther;
  }
  BY_HANDLE_FILE_INFORMATION info;
  PathKind kind = PathKind::kOther;
  // Only a disk file that is not a folder counts as a file; pipes, consoles and other devices fail
  // the FILE_TYPE_DISK test and stay kOther.
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? PathKind::kReadOnlyFile
                                                                  : PathKind::kFile;
  }
  return kind;
}

// The file a path ends at through links and junctions; the path itself when
// it names nothing yet.
std::wstring ResolveLinks(const std::wstring& path) {
  const HANDLE h = OpenForQuery(path);
  if (h == INVALID_HANDLE_VALUE) return path;
  // GetFinalPathNameByHandleW returns the needed size, counting the terminating null, when the
  // buffer is too small; the buffer then grows to that size plus one and the call is repeated
  // once.
  std::wstring final_path(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, final_path.data(), static_cast<DWORD>(final_path.size()),
                                      FILE_NAME_NORMALIZED);
  if (n >= final_path.size()) {
    final_path.resize(n + 1);
    n = GetFinalPathNameByHandleW(h, final_path.data(), static_cast<DWORD>(final_path.size()),
                                  FILE_NAME_NORMALIZED);
  }
  CloseHandle(h);
  // Any failure, including a path that grew between the two calls, falls back to the unresolved
  // path.
  if (n == 0 || n >= final_path.size()) return path;
  final_path.resize(n);
  return final_path;
}

std::wstring FolderOf(const std::wstring& path) {
  // A colon also ends the folder part, so "C:plan.txt" gives "C:" and "C:\docs\plan.txt" gives
  // "C:\docs\"; no separator gives an empty folder, which makes new names relative to the current
  // directory.
  const size_t slash = path.find_last_of(L"\\:");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool ProcessGone(unsigned long pid) {
  // The own process is never gone, so its own live temporary files are kept.
  if (pid == 0 || pid == GetCurrentProcessId()) return false;
  const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // ERROR_INVALID_PARAMETER means no process has that id; any other failure, such as access denied
  // for another user's process, counts as still running.
  if (h == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool gone = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
  CloseHandle(h);
  return gone;
}

// The process id in `name` when it is prefix, digits, then `after`; 0 otherwise.
unsigned long OwnerPid(std::wstring_view name, std::wstring_view prefix, wchar_t after) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  unsigned long pid = 0;
  size_t i = prefix.size();
  // At most nine digits are read, so the value stays below 1,000,000,000 and fits a 32-bit
  // unsigned long; ".plandock.4321.7.tmp" with prefix ".plandock." and '.' gives 4321.
  while (i < name.size() && i - prefix.size() < 9 && name[i] >= L'0' && name[i] <= L'9') {
    pid = pid * 10 + static_cast<unsigned long>(name[i++] - L'0');
  }
  // No digits, a name that ends after them, or a different next character gives 0, which
  // ProcessGone also rejects.
  return i > prefix.size() && i < name.size() && name[i] == after ? pid : 0;
}

// Calls take(name, attributes) for every entry of `folder` whose owner process is gone.
template <class Take>
void ForEachStaleEntry(const std::wstring& folder, std::wstring_view prefix, wchar_t after,
                       Take take) {
  WIN32_FIND_DATAW fd;
  // The folder is joined to the wildcard directly, so it must be empty or end with a separator, as
  // FolderOf's results do.
  const HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const unsigned long pid = OwnerPid(fd.cFileName, prefix, after);
    if (pid != 0 && ProcessGone(pid)) take(std::wstring(fd.cFileName), fd.dwFileAttributes);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
}

}  // namespace

namespace internal {

void RemoveTempFilesOfSaves() {
  // Called from the console handler, so it only deletes the listed paths.
  save_temps.RemoveAll([](const wchar_t* path) { DeleteFileW(path); });
}

}  // namespace internal

// The missing flag is not needed here: kMissing already says it.
PathKind KindOf(const std::u16string& p) {
  const HANDLE h = OpenForQuery(internal::WidePath(p));
  bool missing = false;
  const PathKind kind = KindOfHandle(h, &missing);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return kind;
}

std::u16string FileIdentity(const std::u16string& p) {
  // An empty path has an empty identity, and SameFile never treats an empty identity as a match.
  if (p.empty()) return {};
  const std::wstring path = internal::WidePath(p);
  const HANDLE h = OpenForQuery(path);
  if (h != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    if (known) {
      // The file index is the two 32-bit halves joined, high half first; together with the volume
      // serial number it is the same for every path that reaches the file, links and hard links
      // included.
      const unsigned long long index =
          (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
      // U+0001 cannot begin a path, so an identity never equals a path.
      const std::wstring key =
          L"\u0001" + std::to_wstring(info.dwVolumeSerialNumber) + L":" + std::to_wstring(index);
      return FromWide(key);
    }
  }
  // A path that opens to nothing falls back to its normalised absolute spelling; if
  // weakly_canonical fails, the lexically normal form is used.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  std::filesystem::path full = std::filesystem::weakly_canonical(absolute, ec);
  if (ec) full = absolute.lexically_normal();
  // File names are compared without letter case, as the file system does.
  return ToUpperSimple(FromWide(full.native()));
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
  const std::u16string ia = FileIdentity(a);
  // Two empty paths give false, because the identity of each is empty.
  return !ia.empty() && ia == FileIdentity(b);
}

ReplacingFile::ReplacingFile(const std::u16string& target) {
  // Only ok() matters after a failure: handle_ stays -1 and temp_ stays empty, so the destructor
  // deletes nothing.
  if (target.empty()) {
    Fail(SystemReason(ERROR_PATH_NOT_FOUND));
    return;
  }
  // The replacement goes beside the file the links end at, so the rename at Commit replaces that
  // file and the link itself is kept.
  const std::wstring final_path = ResolveLinks(internal::WidePath(target));
  final_ = FromWide(final_path);
  const HANDLE existing = OpenForQuery(final_path);
  // Read right after the open, before CloseHandle can change the last error.
  const DWORD open_error = GetLastError();
  bool missing = false;
  const PathKind kind = KindOfHandle(existing, &missing);
  if (existing != INVALID_HANDLE_VALUE) CloseHandle(existing);
  // A failed open that is not "missing" (for example access denied) reports the system's reason;
  // an existing folder or device reports kNotRegular. kMissing goes on, because a new file may be
  // created.
  if (kind == PathKind::kOther) {
    Fail(existing == INVALID_HANDLE_VALUE ? SystemReason(open_error) : kNotRegular);
    return;
  }
  if (kind == PathKind::kReadOnlyFile) {
    Fail(kReadOnly);
    return;
  }
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  const std::wstring folder = FolderOf(final_path);
  DWORD error = ERROR_FILE_EXISTS;
  // The loop only retries while the failure is a name clash, up to 100 times; any other error,
  // such as a missing folder, ends it at once.
  for (int attempt = 0; attempt < 100 && handle_ == -1 && error == ERROR_FILE_EXISTS; ++attempt) {
    wchar_t name[64];
    std::swprintf(name, 64, L"%ls%lu.%u.%08x%ls", kTempPrefix, GetCurrentProcessId(), counter++,
                  static_cast<unsigned>(rd()), kTempSuffix);
    const std::wstring temp = folder + name;
    // CREATE_NEW never opens an existing file, and share mode 0 keeps other programs out of the
    // temporary file until it is closed.
    const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    error = GetLastError();
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<intptr_t>(h);
      temp_ = FromWide(temp);
      slot_ = save_temps.Add(temp);
    }
  }
  // After a name clash on all 100 attempts, the stored reason is the "file exists" message.
  if (handle_ == -1) Fail(SystemReason(error));
}

ReplacingFile::~ReplacingFile() {
  // The handle is closed before the delete, because the file was opened without delete sharing.
  if (handle_ != -1) CloseHandle(AsHandle(handle_));
  if (!temp_.empty() && !committed_) DeleteFileW(internal::WidePath(temp_).c_str());
  save_temps.Remove(slot_);
}

bool ReplacingFile::Fail(const std::u16string& reason) {
  if (error_.empty()) error_ = reason.empty() ? u"failed" : reason;
  return false;
}

bool ReplacingFile::FailWithSystemError() { return Fail(SystemReason(GetLastError())); }

bool ReplacingFile::Write(const uint8_t* data, size_t size) {
  if (!ok()) return false;
  if (handle_ == -1) return Fail(SystemReason(ERROR_INVALID_HANDLE));
  while (size > 0) {
    // A write is at most 2^30 bytes, so the count always fits a DWORD.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle_), data, chunk, &written, nullptr)) return FailWithSystemError();
    // A successful write of zero bytes would make this loop spin, so it is reported as a full
    // disk.
    if (written == 0) return Fail(SystemReason(ERROR_DISK_FULL));
    data += written;
    size -= written;
  }
  return true;
}

bool ReplacingFile::Finish() {
  if (!ok()) return false;
  if (handle_ == -1) return true;
  const HANDLE h = AsHandle(handle_);
  // handle_ is cleared first, so a failed flush or close leaves nothing for the destructor to
  // close again; the close still runs after a failed flush, and Fail keeps the first reason.
  handle_ = -1;
  const bool flushed = FlushFileBuffers(h) != 0 || FailWithSystemError();
  const bool closed = CloseHandle(h) != 0 || FailWithSystemError();
  return flushed && closed;
}

bool ReplacingFile::Commit() {
  if (!ok()) return false;
  // Finish (or CopyFrom) must have closed the temporary file first, since it was opened without
  // sharing.
  if (handle_ != -1) return Fail(SystemReason(ERROR_INVALID_HANDLE));
  // Replaces an existing target; write-through makes the call return only once the move has been
  // flushed to disk.
  if (!MoveFileExW(internal::WidePath(temp_).c_str(), internal::WidePath(final_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return FailWithSystemError();
  }
  // Keeps the destructor from deleting the temporary name, which now belongs to the target.
  committed_ = true;
  return true;
}

bool ReplacingFile::CopyFrom(const std::u16string& from) {
  if (!ok()) return false;
  // Read sharing only: a file being written by another program is not copied half-written.
  const HANDLE src = CreateFileW(internal::WidePath(from).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (src == INVALID_HANDLE_VALUE) return FailWithSystemError();
  FILETIME created, accessed, written;
  bool missing = false;
  // Only a regular file: a device would be copied without end.
  bool copied = KindOfHandle(src, &missing) != PathKind::kOther || Fail(kNotRegular);
  // A read-only source is accepted; only a folder or device is refused.
  if (copied)
    copied = GetFileTime(src, &created, &accessed, &written) != 0 || FailWithSystemError();
  uint8_t buf[65536];
  while (copied) {
    DWORD got = 0;
    if (!ReadFile(src, buf, sizeof buf, &got, nullptr)) copied = FailWithSystemError();
    if (!copied || got == 0) break;
    copied = Write(buf, got);
  }
  CloseHandle(src);
  // Finish closes the copy, so the times are set later through a new handle.
  if (!copied || !Finish()) return false;
  // The times are set on the closed copy: closing a file just written may touch them again.
  const HANDLE times = CreateFileW(internal::WidePath(temp_).c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Share mode 0 and OPEN_EXISTING: only the file just written is opened, and for attributes only.
  if (times == INVALID_HANDLE_VALUE) return FailWithSystemError();
  const bool set = SetFileTime(times, &created, &accessed, &written) != 0 || FailWithSystemError();
  CloseHandle(times);
  return set;
}

bool CopyFileKeepTimes(const std::u16string& from, const std::u16string& to) {
  ReplacingFile copy(to);
  return copy.CopyFrom(from) && copy.Commit();
}

void RemoveStaleSaveFiles(const std::u16string& target) {
  if (target.empty()) return;
  const std::wstring folder = FolderOf(ResolveLinks(internal::WidePath(target)));
  // Besides the prefix and owner id, a name must end in the suffix; for example a stale
  // ".plandock.4321.7.0a1b2c3d.tmp" whose process 4321 has exited is removed.
  ForEachStaleEntry(folder, kTempPrefix, L'.', [&](const std::wstring& name, DWORD attributes) {
    const std::wstring_view suffix(kTempSuffix);
    // Folders and reparse points are left alone; only plain files are deleted.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) return;
    if (name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix.data()) != 0) {
      return;
    }
    DeleteFileW((folder + name).c_str());
  });
}

void RemoveStalePrivateTempDirs(const std::u16string& prefix) {
  if (prefix.empty()) return;
  const std::wstring folder = internal::SystemTempFolder();
  // Private folders are named prefix, digits of the owner's process id, then '-'; the temp folder
  // is joined to names directly, so it must end with a separator.
  ForEachStaleEntry(folder, internal::WidePath(prefix), L'-',
                    [&](const std::wstring& name, DWORD attributes) {
                      // Only a real folder: never a junction into somewhere else.
                      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
                          (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
                        return;
                      }
                      std::error_code ec;
                      // Errors are collected in ec instead of thrown, so a folder still in use or
                      // half removed is skipped quietly.
                      std::filesystem::remove_all(folder + name, ec);
                    });
}

}  // namespace plandock::platform
