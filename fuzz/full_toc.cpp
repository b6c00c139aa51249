// A drive's full-TOC answer (READ TOC format 2), in both address forms.
#include "disc/full_toc.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int msf : {0, 1}) {
    Toc toc;
    ConvertFullToc(data, static_cast<uint32_t>(size), toc, msf);
  }
  return 0;
}
