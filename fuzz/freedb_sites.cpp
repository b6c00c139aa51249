// The server list a freedb server sends for the sites dialog.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "freedb/sites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<FreedbSite> rows;
  ParseSites(std::string_view(reinterpret_cast<const char*>(data), size), &rows);
  return 0;
}
