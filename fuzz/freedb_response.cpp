// Raw answers of a freedb server: the HTTP wrapping, the status code and the lines of the body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "freedb/response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view response = ResponseText(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string_view body;
  if (!FindCddbBody(response, &body)) return 0;
  CddbStatus(body);
  StatusLine(body);
  SplitCddbLines(body, 19);
  return 0;
}
