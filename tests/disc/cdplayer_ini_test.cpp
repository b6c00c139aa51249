// The cdplayer.ini cache: ids, sections and how load and save use them.
#include "disc/cdplayer_ini.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "disc/refresh.h"
#include "disc/track_list.h"
#include "tests/disc/current_disc.h"

namespace {

// The id adds up the starts of the tracks before the lead-out, each packed as minute, second and
// frame in one byte apiece from descriptor bytes 5 to 7: 0x000200 + 0x040A21 + 0x09004A =
// 0x0D0C6B. The lead-out at 20:00:00 would add 0x140000 if it counted. The section name is
// upper-case hex with no leading zeros.
TEST(CdPlayerId, SumsTheTrackStartsWithoutTheLeadOut) {
  Toc toc;
  toc.Bytes[2] = 1;
  toc.Bytes[3] = 3;
  const uint8_t starts[4][3] = {{0, 2, 0}, {4, 10, 33}, {9, 0, 74}, {20, 0, 0}};
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 3; ++b) toc.Descriptor(i)[5 + b] = starts[i][b];
  EXPECT_EQ(CdPlayerIdFromToc(toc), 0x000D0C6Bu);
  EXPECT_EQ(CdPlayerSection(0x000D0C6B), "D0C6B");
  EXPECT_EQ(CdPlayerSection(0xABCDEF01), "ABCDEF01");
}

class CdPlayerIniTest : public CurrentDiscTest {
 protected:
  void SetUp() override {
    CurrentDiscTest::SetUp();
    TestDisc disc;
    disc.Tracks = {{false, 300}, {false, 300}, {false, 300}};
    Use("cached", disc);
    ASSERT_EQ(RefreshToc(kRefreshToc), 1);
    // Tracks at 00:02:00, 00:06:00 and 00:10:00.
    section = "[" + CdPlayerSection(CdPlayerId()) + "]";
    // A second counts 0x100 in the packed form, so the three starts sum to 0x1200.
    ASSERT_EQ(section, "[" + CdPlayerSection(0x200 + 0x600 + 0xA00) + "]");
  }
  // Rewrites the whole file with this disc's section header first, so each body lands under the id
  // the load will look for.
  void WriteCache(const std::string& body) { std::ofstream(ConfigFilePath("cdplayer.ini")) << section << "\n" << body; }
  std::string Cache() {
    std::stringstream text;
    text << std::ifstream(ConfigFilePath("cdplayer.ini")).rdbuf();
    return text.str();
  }
  std::string section;
};

TEST_F(CdPlayerIniTest, LoadFillsWhatTheSectionHolds) {
  struct Case {
    const char* body;
    int result;
    std::vector<std::string> titles, years;
  };
  // Keys count rows from 0. Year reaches only as many rows as numtracks gives. Keys past the
  // disc's three rows are dropped. A section that fills nothing returns 0.
  const Case cases[] = {
      {"numtracks=3\n1=Middle\n", 1, {"Track 1", "Middle", "Track 3"}, {"", "", ""}},
      {"numtracks=2\nyear=1999\n", 1, {"Track 1", "Track 2", "Track 3"}, {"1999", "1999", ""}},
      {"numtracks=9\n0=A\n2=C\n8=I\n", 1, {"A", "Track 2", "C"}, {"", "", ""}},
      {"numtracks=3\nyear=\n", 0, {"Track 1", "Track 2", "Track 3"}, {"", "", ""}},
      // Written by a program that saved ISO-8859-1, or by this one (UTF-8): both arrive as UTF-8.
      {"numtracks=3\n0=Caf\xe9 \xbb"
       "1\xab\n1=Caf\xc3\xa9\n",
       1,
       {"Café »1«", "Café", "Track 3"},
       {"", "", ""}},
  };
  for (const Case& c : cases) {
    // Rebuilding the list before each case puts back the default titles, so no cell carries over
    // from the case before.
    ASSERT_EQ(RefreshToc(kRefreshToc), 1);
    WriteCache(c.body);
    EXPECT_EQ(LoadCdPlayerEntry(), c.result) << c.body;
    ASSERT_EQ(gTrackList.RowCount(), 3) << c.body;
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(gTrackList.GetCell(row, kColTitle), c.titles[row]) << c.body;
      EXPECT_EQ(gTrackList.GetCell(row, kColYear), c.years[row]) << c.body;
    }
  }
}

// An artist that differs between rows is saved empty, while the album shared by every row becomes
// the title key. A 200-byte title is cut to 127 bytes. Every row's title is written, not just the
// two selected.
TEST_F(CdPlayerIniTest, SaveWritesSharedTextsAndEveryTitle) {
  const char* artists[] = {"Ann", "Bob", "Ann"};
  for (int row = 0; row < 3; ++row) {
    gTrackList.SetCell(row, kColArtist, artists[row]);
    gTrackList.SetCell(row, kColAlbum, "Same Album");
  }
  gTrackList.SetCell(1, kColTitle, std::string(200, 'z'));
  gTrackList.SetSelected(0, true);
  gTrackList.SetSelected(1, true);
  EXPECT_EQ(SaveCdPlayerEntry(), 1);
  EXPECT_EQ(Cache(), section + "\nartist=\ntitle=Same Album\ncategory=\nyear=\ncomment=\nnumtracks=3\n0=Track 1\n1=" +
                         std::string(127, 'z') + "\n2=Track 3\n");
  // What was saved comes back.
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  // Row 2 was never selected, yet it gets the album back because the album was saved for the whole
  // disc.
  EXPECT_EQ(LoadCdPlayerEntry(), 1);
  EXPECT_EQ(gTrackList.GetCell(2, kColAlbum), "Same Album");
  EXPECT_EQ(gTrackList.GetCell(1, kColTitle), std::string(127, 'z'));
}

}  // namespace
