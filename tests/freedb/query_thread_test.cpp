// The query thread as the TOC refresh starts it: a disc in the virtual drive, the test server, and
// the track table and cdplayer.ini cache afterwards.
#include "freedb/query_thread.h"

#include <gtest/gtest.h>

#include "config/settings.h"
#include "disc/refresh.h"
#include "disc/track_list.h"
#include "drive/mmc.h"
#include "freedb/disc_id.h"
#include "platform/paths.h"
#include "tests/drive/test_discs.h"
#include "tests/freedb/cddb_server.h"
#include "tests/freedb/freedb_test_host.h"

namespace {

TEST(FreedbQueryThread, RefreshStartsTheQueryThatFillsRowsAndCache) {
  // The virtual drive needs the test ASPI layer; the disc below is inserted through it.
  ASSERT_TRUE(LoadTestAspiLayer());
  FreedbTestHost host;
  SetHost(&host);
  const std::string configDir = MakeTempFolder();
  // cdplayer.ini is written into this temporary folder.
  SetConfigDir(configDir);
  gSettings = Settings{};
  TestDisc disc;
  disc.Tracks = {{false, 1500}, {false, 2250}, {false, 900}};
  gSettings.Drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "freedb-three", disc), kInterfaceAspi);
  ASSERT_EQ(gSettings.Drive.Interface, kInterfaceAspi);

  DriveAddress drive = gSettings.Drive;
  Toc msfToc;
  // The TOC is read from the virtual drive, so the server stores its entry under the id that the
  // query will compute.
  ASSERT_EQ(ReadToc(drive, msfToc.Bytes, 1, 0), 1);
  TestCddbServer server;
  server.AddEntry("rock", FreedbDiscIdText(FreedbDiscId(msfToc)),
                  "DTITLE=Band / Record\nDYEAR=2001\nDGENRE=Rock\nTTITLE0=One\nTTITLE1=Two\nTTITLE2=Three\n");
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  // These settings make the refresh start a query and save the result to the cache.
  gSettings.CDDBQueryMode = 1;
  gSettings.AutoSaveCDDBResult = 1;

  InstallFreedbQuery();
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  WaitFreedbQuery();
  // Clearing the hook keeps later refreshes from starting queries.
  gStartFreedbQuery = nullptr;

  EXPECT_TRUE(host.messages.empty());
  ASSERT_EQ(gTrackList.RowCount(), 3);
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "One");
  EXPECT_EQ(gTrackList.GetCell(2, kColTitle), "Three");
  EXPECT_EQ(gTrackList.GetCell(1, kColArtist), "Band");
  const std::string cache = ReadFileBytes(configDir + "/cdplayer.ini");
  EXPECT_NE(cache.find("title=Record"), std::string::npos) << cache;
  EXPECT_NE(cache.find("2=Three"), std::string::npos) << cache;

  // A second query for the same disc runs once the first has ended.
  gTrackList.SetCell(0, kColTitle, "edited");
  // StartFreedbQuery returns 1 when it starts; the edited title is overwritten again by the entry.
  ASSERT_EQ(StartFreedbQuery(), 1);
  WaitFreedbQuery();
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "One");
  // Two requests per lookup, a query and a read, for the two lookups.
  EXPECT_EQ(server.Captured("req").size(), 4u);

  SetConfigDir("");
  SetHost(nullptr);
}

}  // namespace
