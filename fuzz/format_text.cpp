// Translated texts from a language file formatted with the arguments the program passes. Whatever
// the format asks, the result stays within its bound.
#include "i18n/format_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string format(reinterpret_cast<const char*>(data), size);
  const std::string text = FormatText(format, {42, -7, "text", 'c', 0xFFFFFFFFu, std::string(300, 'x')});
  if (text.size() > kFormatMaxResult) std::abort();
  return 0;
}
