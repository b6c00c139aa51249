/*
 * Exercises TrackList on its own: inserting at each next index succeeds while index 9 on a
 * four-row list fails; NextSelected walks the selected rows starting from -1 and returns -1 after
 * the last; writes to a missing row or column are dropped, and reads of one give empty text or
 * kImageNone; Clear empties the list and turns the no-disc flag off.
 */
#include "disc/track_list.h"

#include <gtest/gtest.h>

TEST(TrackList, SelectionWalkAndCellBounds) {
  TrackList list;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.InsertRow(i, "Track " + std::to_string(i + 1), kImageAudio));
  EXPECT_FALSE(list.InsertRow(9, "x", kImageAudio));
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  EXPECT_EQ(list.SelectedCount(), 2);
  EXPECT_EQ(list.NextSelected(-1), 1);
  EXPECT_EQ(list.NextSelected(1), 3);
  EXPECT_EQ(list.NextSelected(3), -1);
  list.SetCell(2, kColArtist, "A");
  list.SetCell(7, kColArtist, "ignored");
  list.SetCell(0, 8, "ignored");
  EXPECT_EQ(list.GetCell(2, kColArtist), "A");
  EXPECT_EQ(list.GetCell(7, kColArtist), "");
  EXPECT_EQ(list.Image(9), kImageNone);
}

TEST(TrackList, ClearLeavesNoDiscOff) {
  TrackList list;
  list.InsertRow(0, "No CD in current drive", kImageNone);
  list.SetNoDisc(true);
  EXPECT_TRUE(list.NoDisc());
  list.Clear();
  EXPECT_FALSE(list.NoDisc());
  EXPECT_EQ(list.RowCount(), 0);
}
