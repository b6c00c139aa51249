// Track texts from any source converted for the tag formats and the freedb protocol. A text that
// ISO-8859-1 can hold must come back unchanged from it.
#include "tags/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "freedb/latin1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FitsLatin1(text);
  ToLatin1(text);
  ToUtf16WithBom(text);
  LowerCase(text);
  std::string latin1;
  if (Utf8ToLatin1(text, &latin1) && Latin1ToUtf8(latin1) != text) std::abort();
  return 0;
}
