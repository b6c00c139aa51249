/*
 * Creates the shared virtual discs on first call. It writes one 300-sector raw image, then two cue
 * sheets with profiles that both point at it. Each is inserted into the virtual drive registry,
 * and its index is kept.
 */
#include "tests/platform/virtual_discs.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_dir.h"
#include "vdrive/vdrive.h"

namespace {

int Insert(const TempDir& dir, const std::string& name, const std::string& profile) {
  // Every cue sheet names the same disc.bin, so both drives use one image file.
  WriteText(dir.File(name + ".cue"), "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  WriteText(dir.File(name + ".profile"), profile);
  std::string error;
  // A negative index means the insert failed, with the reason in error.
  int index = VDriveInsert(dir.File(name + ".cue"), &error);
  EXPECT_GE(index, 0) << error;
  return index;
}

}  // namespace

const VirtualDiscs& TestVirtualDiscs() {
  // The static folder outlives every test, so the inserted drives' files stay in place.
  static const TempDir dir;
  static const VirtualDiscs discs = [] {
    VirtualDiscs d;
    // 300 sectors of 2352 bytes make 705600 bytes; byte i is the low 8 bits of i*7.
    for (size_t i = 0; i < 300 * 2352; ++i) d.Bin += static_cast<char>(i * 7);
    WriteText(dir.File("disc.bin"), d.Bin);
    d.Loaded = Insert(dir, "loaded", "vendor = PLATFORM\nproduct = TEST DRIVE\n");
    d.Empty = Insert(dir, "empty", "tray = empty\n");
    return d;
  }();
  return discs;
}
