// xmcd entries as a read answer carries them (ISO-8859-1), with and without compilation detection.
// Escaping any text for a submission must leave it on one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "freedb/entry.h"
#include "freedb/latin1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  for (bool compilationDetect : {false, true}) {
    FreedbEntry entry;
    ParseXmcdEntry(text, compilationDetect, &entry);
  }
  if (EncodeXmcdEscapes(text).find_first_of("\r\n") != std::string::npos) std::abort();
  return 0;
}
