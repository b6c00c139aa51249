// BRINDLEWORTH_VDRIVES inserts every listed image once per process and skips a broken entry.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/vdrive/fixtures.h"

namespace {

// The variable lists one.cue, an empty entry (from the "::"), a missing file and two.cue. Calling
// the environment insertion twice adds only two drives and reports the missing file on stderr.
// Inserting two.cue again afterwards returns its existing index, before + 1, instead of a new
// drive.
TEST(Environment, InsertsListedImagesOnce) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 10);
  const char* sheet = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  WriteFile(dir.File("one.cue"), sheet);
  WriteFile(dir.File("two.cue"), sheet);
  std::string list = dir.File("one.cue") + "::" + dir.File("missing.cue") + ":" + dir.File("two.cue");
  ASSERT_EQ(setenv("BRINDLEWORTH_VDRIVES", list.c_str(), 1), 0);
  int before = VDriveCount();
  testing::internal::CaptureStderr();
  VDriveInsertFromEnvironment();
  VDriveInsertFromEnvironment();
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(VDriveCount(), before + 2);
  EXPECT_NE(messages.find("missing.cue: cannot open"), std::string::npos) << messages;
  EXPECT_EQ(VDriveInsert(dir.File("two.cue"), nullptr), before + 1);
  unsetenv("BRINDLEWORTH_VDRIVES");
}

}  // namespace
