// The text all selected rows share.
#include "disc/tracks.h"

#include <gtest/gtest.h>

namespace {

// With nothing selected the text of row 0 is returned; otherwise it is the selected rows' text
// when all of it matches, and empty as soon as one row differs, with "a" and "A" counted as
// different. In the no-disc state the result is empty even with a row selected.
TEST(CommonSelectedText, ComparesEverySelectedRowByteForByte) {
  TrackList list;
  const char* artists[] = {"A", "A", "a", "A"};
  for (int i = 0; i < 4; ++i) {
    list.InsertRow(i, "Track", kImageAudio);
    list.SetCell(i, kColArtist, artists[i]);
  }
  EXPECT_EQ(CommonSelectedText(list, kColArtist), "A");  // nothing selected: row 0
  list.SetSelected(0, true);
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  EXPECT_EQ(CommonSelectedText(list, kColArtist), "A");
  list.SetSelected(2, true);
  EXPECT_EQ(CommonSelectedText(list, kColArtist), "");
  list.SelectAll(false);
  list.SetSelected(2, true);
  EXPECT_EQ(CommonSelectedText(list, kColArtist), "a");
  list.SetNoDisc(true);
  EXPECT_EQ(CommonSelectedText(list, kColArtist), "");
}

}  // namespace
