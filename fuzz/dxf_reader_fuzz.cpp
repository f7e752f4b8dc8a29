// Feeds arbitrary bytes to the DXF reader: it must return, read or refused,
// without a crash, a hang or an allocation the input cannot justify.
#include <cstddef>
#include <cstdint>

#include "document/document.h"
#include "dxf/dxf_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plandock::TJwwData doc;
  plandock::dxf::DxfReadReport report;
  (void)plandock::dxf::ReadDxfMemory(data, size, doc, report);
  (void)plandock::dxf::LossLines(report);
  return 0;
}
