// Drive profiles beside a disc image.
#include "fuzz/fuzz_file.h"
#include "vdrive/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DriveProfile profile;
  std::string error;
  LoadDriveProfile(WriteFuzzFile("disc.profile", data, size), &profile, &error);
  return 0;
}
