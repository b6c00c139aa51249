// CUE sheets given with --image or BRINDLEWORTH_VDRIVES, and the CD-Text packs built from their
// text lines.
#include "vdrive/cue_sheet.h"

#include "fuzz/fuzz_file.h"
#include "vdrive/cd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CueSheet sheet;
  std::string error;
  std::vector<uint8_t> packs;
  if (ParseCueSheet(WriteFuzzFile("sheet.cue", data, size), &sheet, &error)) BuildCdTextPacks(sheet, &packs, &error);
  return 0;
}
