// A disc's refresh and its text sources: which sources the settings let it ask, the online lookup
// that fills the rows and the cache, and a cancel that reaches the MusicBrainz transfer.
#include "app/online_lookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/disc_texts.h"
#include "config/settings.h"
#include "disc/cdplayer_ini.h"
#include "disc/track_list.h"
#include "drive/mmc.h"
#include "freedb/disc_id.h"
#include "musicbrainz/web_service.h"
#include "platform/paths.h"
#include "tests/app/ui_loop_host.h"
#include "tests/drive/test_discs.h"
#include "tests/freedb/cddb_server.h"
#include "tests/musicbrainz/musicbrainz_server.h"

namespace {

class OnlineLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadTestAspiLayer());
    SetHost(&host);
    configDir = MakeTempFolder();
    SetConfigDir(configDir);
    gSettings = Settings{};
    TestDisc disc;
    disc.Tracks = {{false, 1500}, {false, 2250}, {false, 900}};
    gSettings.Drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "online-three", disc), kInterfaceAspi);
    DriveAddress drive = gSettings.Drive;
    ASSERT_EQ(ReadToc(drive, msfToc.Bytes, 1, 0), 1);
    server.AddEntry("rock", FreedbDiscIdText(FreedbDiscId(msfToc)),
                    "DTITLE=Band / Record\nDYEAR=2001\nDGENRE=Rock\nTTITLE0=One\nTTITLE1=Two\nTTITLE2=Three\n");
    ASSERT_TRUE(server.Start());
    server.UseDirectly();
  }
  void TearDown() override {
    SetMusicBrainzTimeout(kWebTimeoutMs);
    SetConfigDir("");
    SetHost(nullptr);
  }
  // Refreshes the disc and runs what the lookup it started hands back, until it has ended.
  int Refresh() {
    const int result = RefreshDisc(kRefreshToc);
    host.RunQueuedUntil([] { return !OnlineLookupRunning(); });
    return result;
  }

  UiLoopHost host;
  TestCddbServer server;
  std::string configDir;
  Toc msfToc;
};

TEST_F(OnlineLookupTest, SourcesAreAskedOnlyAsTheSettingsSay) {
  gSettings.CDDBSilent = 1;
  struct Case {
    uint32_t mode;
    bool answer;
    size_t questions;
    size_t queries;
  };
  size_t requests = 0;
  for (const Case c : {Case{0, true, 0, 0}, Case{1, false, 0, 1}, Case{2, false, 1, 0}, Case{2, true, 1, 1}}) {
    gSettings.CDDBQueryMode = c.mode;
    host.answer = c.answer;
    host.questions.clear();
    ASSERT_EQ(Refresh(), 1);
    EXPECT_EQ(host.questions.size(), c.questions) << "mode " << c.mode;
    // A query that finds the entry reads it: two requests per lookup.
    const size_t now = server.Captured("req").size();
    EXPECT_EQ(now - requests, 2 * c.queries) << "mode " << c.mode;
    requests = now;
  }

  // No disc: nothing is asked and nothing looked up.
  TestDisc empty;
  empty.Tracks = {{false, 300}};
  empty.Profile = "tray = empty\n";
  gSettings.Drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "online-empty", empty), kInterfaceAspi);
  host.questions.clear();
  ASSERT_EQ(Refresh(), 1);
  EXPECT_TRUE(gTrackList.NoDisc());
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(server.Captured("req").size(), requests);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(OnlineLookupTest, TheFirstSourceWithTextsWinsCacheThenCdTextThenOnline) {
  TestDisc disc;
  disc.Tracks = {{false, 1500, 1, "Text 1"}, {false, 2250, 1, "Text 2"}, {false, 900, 1, "Text 3"}};
  gSettings.Drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "online-cd-text", disc), kInterfaceAspi);
  ASSERT_EQ(RefreshToc(kRefreshToc), kRefreshNewDisc);
  gTrackList.SetCell(0, kColTitle, "Cached");
  ASSERT_TRUE(SaveCdPlayerEntry());
  gSettings.CDPlayerINI = 1;
  gSettings.CDText = 1;
  gSettings.CDDBQueryMode = 2;
  ASSERT_EQ(Refresh(), 1);
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "Cached");
  EXPECT_TRUE(host.questions.empty());

  gSettings.CDPlayerINI = 0;
  ASSERT_EQ(Refresh(), 1);
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "Text 1");
  EXPECT_TRUE(host.questions.empty());

  gSettings.CDText = 0;
  ASSERT_EQ(Refresh(), 1);
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "One");
  EXPECT_EQ(server.Captured("req").size(), 2u) << "only the last refresh goes online";
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(OnlineLookupTest, RefreshStartsTheLookupThatFillsRowsAndCache) {
  gSettings.CDDBQueryMode = 1;
  gSettings.AutoSaveCDDBResult = 1;
  ASSERT_EQ(Refresh(), 1);
  EXPECT_TRUE(host.Messages().empty());
  ASSERT_EQ(gTrackList.RowCount(), 3);
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "One");
  EXPECT_EQ(gTrackList.GetCell(2, kColTitle), "Three");
  EXPECT_EQ(gTrackList.GetCell(1, kColArtist), "Band");
  EXPECT_EQ(gFreedbDisc.category, "rock");
  const std::string cache = ReadFileBytes(configDir + "/cdplayer.ini");
  EXPECT_NE(cache.find("title=Record"), std::string::npos) << cache;
  EXPECT_NE(cache.find("2=Three"), std::string::npos) << cache;

  // A second lookup for the same disc runs once the first has ended, on the settings of its start.
  gTrackList.SetCell(0, kColTitle, "edited");
  gSettings.AutoSaveCDDBResult = 0;
  ASSERT_EQ(StartOnlineLookup(), 1);
  SetTextField(gSettings.CDDBServer, "127.0.0.1:9");  // too late to matter
  host.RunQueuedUntil([] { return !OnlineLookupRunning(); });
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "One");
  EXPECT_EQ(server.Captured("req").size(), 4u);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(OnlineLookupTest, CancelEndsTheMusicBrainzTransferAndAsksNoFurtherSource) {
  TestMusicBrainzServer stalled;
  ASSERT_TRUE(stalled.Start({"--stall"}));
  // Long enough that a lookup which ignored the cancel would time out and go on to freedb.
  SetMusicBrainzTimeout(5000);
  SetTextField(gSettings.MusicBrainzServer, stalled.Url().c_str());
  gSettings.UseMusicBrainz = 1;
  gSettings.CDDBQueryMode = 1;
  ASSERT_EQ(RefreshDisc(kRefreshToc), 1);
  // Cancelled while the service holds the request.
  host.RunQueuedUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !stalled.Requests().empty() || !OnlineLookupRunning();
  });
  ASSERT_EQ(stalled.Requests().size(), 1u);
  CancelOnlineLookup();
  host.RunQueuedUntil([] { return !OnlineLookupRunning(); });
  EXPECT_TRUE(server.Captured("req").empty()) << "freedb was asked after the cancel";
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "Track 1");
}

}  // namespace
