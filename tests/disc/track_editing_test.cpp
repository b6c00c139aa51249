// The main window's track-editing commands on a small table.
#include "disc/track_editing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "disc/player.h"

namespace {

// Three audio rows, Track 1 to Track 3, with times 0:10 to 0:12 and every other cell empty;
// nothing is selected.
TrackList ThreeRows() {
  TrackList list;
  for (int i = 0; i < 3; ++i) {
    list.InsertRow(i, "Track " + std::to_string(i + 1), kImageAudio);
    list.SetCell(i, kColTime, "0:1" + std::to_string(i));
  }
  return list;
}

TEST(TrackEditing, SelectionCommandsWriteOnlySelectedRows) {
  TrackList list = ThreeRows();
  list.SetSelected(1, true);
  // Inverting a selection of row 1 leaves rows 0 and 2 selected, and the writes below must touch
  // only those.
  InvertSelection(list);
  EXPECT_TRUE(list.IsSelected(0) && !list.IsSelected(1) && list.IsSelected(2));

  WriteSelectedCells(list, kColYear, "1999");
  EXPECT_EQ(list.GetCell(0, kColYear), "1999");
  EXPECT_EQ(list.GetCell(1, kColYear), "");
  EXPECT_EQ(list.GetCell(2, kColYear), "1999");

  list.SetCell(2, kColArtist, "Someone");
  // Row 0 has no artist, so the swap leaves its title empty; row 1, unselected, keeps its title. A
  // second swap restores both.
  SwapTitleArtist(list);
  EXPECT_EQ(list.GetCell(0, kColTitle), "");
  EXPECT_EQ(list.GetCell(0, kColArtist), "Track 1");
  EXPECT_EQ(list.GetCell(2, kColTitle), "Someone");
  EXPECT_EQ(list.GetCell(1, kColTitle), "Track 2");
  SwapTitleArtist(list);
  EXPECT_EQ(list.GetCell(0, kColTitle), "Track 1");
  EXPECT_EQ(list.GetCell(2, kColArtist), "Someone");
}

TEST(TrackEditing, ClipboardTextHasEightTabsAndCrLfPerRowWithCellsCut) {
  TrackList list = ThreeRows();
  list.SetCell(1, kColComment, std::string(126, 'c') + "\xc3\xa9" + "tail");  // cut inside the é
  // Each row is eight cells, each followed by a tab, then CR LF; the comment cell is the last of
  // them.
  const std::string text = TrackListText(list);
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "Track 1\t0:10\t\t\t\t\t\t\t\r\n");
  size_t lines = 0, at = 0, tabs = 0;
  // Walks the text one CR LF at a time, counting the tabs in each line; at ending equal to the
  // text's size proves nothing follows the last CR LF.
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2, ++lines)
    tabs += std::count(text.begin() + at, text.begin() + end, '\t');
  EXPECT_EQ(lines, 3u);
  EXPECT_EQ(tabs, 24u);
  EXPECT_EQ(at, text.size());
  // The 126 c's followed directly by a tab show the é dropped whole rather than half its bytes
  // kept, with the tail lost along with it.
  EXPECT_NE(text.find(std::string(126, 'c') + "\t\r\n"), std::string::npos);
}

// The answer holds the track number in byte 6 and a big-endian frame address in bytes 12-15, at 75
// frames a second: 4500 is 60 s, 01:00; 75 * 3599 + 74 drops its 74 frames to give 59:59; 75 *
// 6000 shows minutes are not capped at two digits.
TEST(Player, PositionTextFromTheSubChannelAnswer) {
  const struct {
    uint8_t Track;
    uint32_t Address;
    const char* Text;
  } cases[] = {{5, 4500, "05 - 01:00"},
               {0, 0, "00 - 00:00"},
               {12, 75 * 3599 + 74, "12 - 59:59"},
               {99, 75 * 6000, "99 - 100:00"}};
  for (const auto& c : cases) {
    uint8_t answer[16] = {};
    answer[6] = c.Track;
    for (int i = 0; i < 4; ++i) answer[12 + i] = static_cast<uint8_t>(c.Address >> (24 - 8 * i));
    EXPECT_EQ(FormatPlayerPosition(answer), c.Text);
  }
}

}  // namespace
