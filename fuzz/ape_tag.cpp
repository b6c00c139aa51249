// Files given to the Monkey's Audio library's TagFileSimple: the tag already at their end (a
// footer, maybe a header, the items) is read and replaced. Tagging the result again with the same
// texts must leave it byte for byte as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/macdll_interface.h"
#include "fuzz/fuzz_file.h"

namespace {

std::vector<char> Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Tag(const std::string& path) {
  return TagFileSimple(path.c_str(), "Artist", "Album", "Title", "", nullptr, "1999", "3", 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile("track.ape", data, size);
  if (Tag(path) != MAC_ERROR_SUCCESS) return 0;
  const std::vector<char> once = Contents(path);
  if (Tag(path) != MAC_ERROR_SUCCESS || Contents(path) != once) std::abort();
  return 0;
}
