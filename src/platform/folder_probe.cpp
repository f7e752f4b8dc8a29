/*
 * Tests whether a folder takes new files by making an empty file under a random name and deleting
 * it.
 */
#include <random>

#include "platform/files.h"

namespace plandock::platform {

constexpr uint8_t kNothing = 0;

bool FolderTakesNewFiles(const std::u16string& p) {
  if (!DirExists(p)) return false;
  std::u16string probe = p;
  if (probe.back() != u'/' && probe.back() != u'\\') probe += NativeSeparator();
  std::random_device random;
  probe += u".plandock-probe-";
  // One 32-bit random value gives eight hex digits, lowest nibble first.
  for (uint32_t bits = random(), i = 0; i < 8; ++i, bits >>= 4) {
    probe += u"0123456789abcdef"[bits & 15];
  }
  // A name already taken gives false rather than being overwritten.
  if (FileExists(probe) || !WriteFileReplacing(probe, &kNothing, 0)) return false;
  (void)DeleteFileAt(probe);
  return true;
}

}  // namespace plandock::platform
