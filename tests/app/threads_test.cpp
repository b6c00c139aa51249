// Every operation that runs off the user-interface thread, run while that thread keeps rewriting
// every program-wide record, as a user who edits texts or presses OK in a settings sheet does.
// Under ThreadSanitizer any read of those records on the worker is a reported race.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>

#include "accuraterip/lookup.h"
#include "app/online_lookup.h"
#include "app/settings_session.h"
#include "checksum/sfv_verify.h"
#include "config/settings.h"
#include "disc/auto_detect.h"
#include "disc/refresh.h"
#include "disc/toc.h"
#include "disc/track_list.h"
#include "drive/mmc.h"
#include "freedb/disc_id.h"
#include "freedb/lookup.h"
#include "freedb/sites.h"
#include "freedb/submission.h"
#include "joblog/job_log.h"
#include "musicbrainz/disc_id.h"
#include "platform/paths.h"
#include "tests/accuraterip/ar_fixture.h"
#include "tests/app/ui_loop_host.h"
#include "tests/drive/test_discs.h"
#include "tests/freedb/cddb_server.h"
#include "tests/musicbrainz/musicbrainz_server.h"

namespace {

// The fixture inserts a three-track disc and reads its TOC in two forms. With every text source
// turned off, the initial refresh starts no lookup, and each test then enables the single source
// it exercises.
class BackgroundThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadTestAspiLayer());
    SetHost(&host);
    SetConfigDir(MakeTempFolder());
    gSettings = Settings{};
    gFreedbDisc = FreedbDiscRecord{};
    TestDisc disc;
    disc.Tracks = {{false, 1500}, {false, 2250}, {false, 900}};
    gSettings.Drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "threads-three", disc), kInterfaceAspi);
    DriveAddress drive = gSettings.Drive;
    // msfToc provides the freedb disc id and lbaToc the MusicBrainz disc.
    ASSERT_EQ(ReadToc(drive, msfToc.Bytes, 1, 0), 1);
    ASSERT_EQ(ReadToc(drive, lbaToc.Bytes, 0, 0), 1);
    gSettings.CDDBQueryMode = 0;
    gSettings.CDPlayerINI = 0;
    gSettings.CDText = 0;
    gSettings.UseMusicBrainz = 0;
    // With this setting on, a successful lookup also writes the cache, so the worker's file
    // writing is exercised too.
    gSettings.AutoSaveCDDBResult = 1;
    ASSERT_EQ(RefreshToc(kRefreshToc), kRefreshNewDisc);
    ASSERT_EQ(gTrackList.RowCount(), 3);
    // The stored record starts equal to the current one, so rewriting either record changes no
    // value.
    gStoredSettings = gSettings;
  }
  void TearDown() override {
    SetConfigDir("");
    SetHost(nullptr);
  }

  // What the user-interface thread does meanwhile: every program-wide record written again.
  void RewriteRecords() {
    // Copying a record and assigning it back keeps every value but still counts as a write. A
    // worker that read the record concurrently would show up as a race.
    const Settings settings = gSettings;
    gSettings = settings;
    gStoredSettings = settings;
    const Toc toc = gToc;
    gToc = toc;
    for (int r = 0; r < gTrackList.RowCount(); ++r) {
      // Each row's selection and every cell are rewritten the same way.
      gTrackList.SetSelected(r, gTrackList.IsSelected(r));
      for (int c = 0; c < kTrackListColumns; ++c) gTrackList.SetCell(r, c, gTrackList.GetCell(r, c));
    }
    const FreedbDiscRecord disc = gFreedbDisc;
    gFreedbDisc = disc;
  }

  // Runs work on a thread of its own while this thread rewrites the records and runs what the
  // worker hands back, until the worker has ended.
  template <typename Result>
  Result RunWhileRewriting(const std::function<Result()>& work) {
    // The worker sets the flag only after it has stored the result. The result is read only after
    // join, so this thread never touches it while the worker runs.
    std::atomic<bool> ended{false};
    Result result{};
    std::thread worker([&] {
      result = work();
      ended = true;
    });
    // Each pass rewrites the records and runs whatever the worker queued. Without running the
    // queue, a worker blocked in RunOnUiThread would never end.
    host.RunQueuedUntil([&] {
      RewriteRecords();
      return ended.load();
    });
    worker.join();
    return result;
  }

  // The same for the lookup the program starts on its own thread: runs until it has ended.
  void RewriteUntilLookupEnded() {
    // The loop ends when OnlineLookupRunning turns false, because the program owns this thread and
    // gives the test no handle to join.
    host.RunQueuedUntil([this] {
      RewriteRecords();
      return !OnlineLookupRunning();
    });
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int r = 0; r < gTrackList.RowCount(); ++r) titles.push_back(gTrackList.GetCell(r, kColTitle));
    return titles;
  }

  UiLoopHost host;
  Toc msfToc, lbaToc;
};

// The titles serve both as the answers the test servers give and as the titles sent in the
// submission.
const std::vector<std::string> kTitles = {"One", "Two", "Three"};

TEST_F(BackgroundThreads, FreedbQueryAndRead) {
  TestCddbServer server;
  // The entry is filed under the freedb id of msfToc, so the lookup's query finds it and then
  // reads it.
  server.AddEntry("rock", FreedbDiscIdText(FreedbDiscId(msfToc)),
                  "DTITLE=Band / Record\nDYEAR=2001\nTTITLE0=One\nTTITLE1=Two\nTTITLE2=Three\n");
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  gSettings.CDDBQueryMode = 1;

  ASSERT_EQ(StartOnlineLookup(), 1);
  RewriteUntilLookupEnded();
  EXPECT_EQ(Titles(), kTitles);
  EXPECT_EQ(gFreedbDisc.category, "rock");
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(BackgroundThreads, MusicBrainzLookup) {
  MusicBrainzDisc disc;
  ASSERT_TRUE(MusicBrainzDiscOf(lbaToc, &disc));
  TestMusicBrainzServer server;
  // The answer's disc id is the one computed from lbaToc, so the release matches the inserted
  // disc.
  server.AddAnswer(disc.id, R"({"releases": [{"title": "Record", "artist-credit": [], "media": [{"position": 1,
      "track-count": 3, "discs": [{"id": ")" +
                                disc.id + R"("}], "tracks": [{"title": "One"}, {"title": "Two"},
      {"title": "Three"}]}]}]})");
  ASSERT_TRUE(server.Start());
  SetTextField(gSettings.MusicBrainzServer, server.Url().c_str());
  gSettings.UseMusicBrainz = 1;

  ASSERT_EQ(StartOnlineLookup(), 1);
  RewriteUntilLookupEnded();
  EXPECT_EQ(Titles(), kTitles);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(BackgroundThreads, FreedbSites) {
  TestCddbServer server;
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  // The worker gets a copy of the settings taken on this thread before it starts, so it never
  // reads the program-wide record.
  const Settings plan = gSettings;
  std::vector<FreedbSite> rows;
  EXPECT_EQ(RunWhileRewriting<int>([&] { return FetchFreedbSites(plan, &rows); }), 1);
  EXPECT_FALSE(rows.empty());
}

TEST_F(BackgroundThreads, FreedbSubmission) {
  TestCddbServer server;
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  SubmissionTexts texts;
  texts.email = "me@example.org";
  texts.category = "rock";
  texts.artist = "Band";
  texts.title = "Record";
  texts.trackTitles = kTitles;
  std::string submission, bad;
  // The submission text is built here on the main thread, and only its sending runs on the worker.
  ASSERT_EQ(BuildSubmission(msfToc, texts, &submission, &bad), 1);
  const Settings plan = gSettings;
  EXPECT_EQ(RunWhileRewriting<int>([&] { return SendSubmission(plan, submission); }), 1);
  EXPECT_EQ(server.Captured("submit").size(), 1u);
}

TEST_F(BackgroundThreads, SfvVerification) {
  const std::string folder = MakeTempFolder();
  std::ofstream(folder + "/a.txt") << "hello\n";
  // The entry's CRC must match a.txt's contents for AllFilesOk to hold.
  std::ofstream(folder + "/list.sfv") << "a.txt 363a3020\n";
  JobLog log;
  const SfvVerifyResult result =
      RunWhileRewriting<SfvVerifyResult>([&] { return VerifySfvFile(folder + "/list.sfv", log); });
  EXPECT_TRUE(AllFilesOk(result));
}

TEST_F(BackgroundThreads, ReadMethodDetection) {
  const DriveAddress plan = gSettings.Drive;
  // Only the drive address is handed over, and detection on this disc is expected to return 0
  // without showing any message.
  EXPECT_EQ(RunWhileRewriting<int>([&] { return AutoDetectReadMethod(plan); }), 0);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(BackgroundThreads, AccurateRipLookup) {
  TestArServer server;
  AccurateRipIds ids;
  // The ids need not come from the inserted disc. The server files the synthetic dBAR under the
  // path these ids give.
  ids.Id1 = 1;
  ids.Id2 = 2;
  ids.FreedbId = 3;
  ids.AudioTracks = 3;
  server.AddFile(ids, SyntheticDbar());
  ASSERT_TRUE(server.Start());
  const std::string base = server.Base(), pattern = kDbarPathPattern;
  const ArLookup answer = RunWhileRewriting<ArLookup>([&] { return LookUpAccurateRip(base, pattern, ids, 10); });
  EXPECT_EQ(answer.Status, ArLookupStatus::Found) << answer.Error;
}

}  // namespace
