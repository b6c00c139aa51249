// Raw CD-Text pack files named by a sheet's CDTEXTFILE.
#include "fuzz/fuzz_file.h"
#include "vdrive/cd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> packs;
  std::string error;
  LoadCdTextFile(WriteFuzzFile("text.cdt", data, size), &packs, &error);
  return 0;
}
