// Rip logs given to verify-log. Any text closed by a checksum line over it must verify, whatever
// it holds (another checksum line included).
#include "rip/rip_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "checksum/sha256.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size), why;
  VerifyRipLog(text, &why);
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (!VerifyRipLog(text + "Log checksum: SHA-256 " + Sha256Hex(text) + "\n", &why)) std::abort();
  return 0;
}
