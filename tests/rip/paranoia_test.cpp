// Paranoia mode through the real paranoia library against drives with faults.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "rip/normalize.h"
#include "rip/paranoia_graph.h"
#include "rip/paranoia_reader.h"
#include "tests/rip/rip_fixture.h"

using Paranoia = RipFixture;

TEST_F(Paranoia, RepairsScratchesAndFramesDroppedOrRepeatedInsideReads) {
  InsertDisc({4, 3}, "read.MMC = audio\nseed = 7\nskips = 0.3\nscratch = 60 140 0.4\nscratch = 400 420 0.6\n");
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.RipMode = 2;
  Select({0, 1});
  RipRun run = Rip();
  EXPECT_TRUE(run.Outcome.Finished);
  EXPECT_EQ(run.Types(), (std::vector<uint32_t>{2, 7, 6, 8, 2, 7, 6, 8}));
  EXPECT_EQ(run.Lines[1].Type, GraphLogType(0));
  EXPECT_EQ(run.Lines[5].Type, GraphLogType(1));
  EXPECT_EQ(ReadFile(Out("01 Title 1.raw")), TrackPcm(0));
  EXPECT_EQ(ReadFile(Out("02 Title 2.raw")), TrackPcm(1));
  // Every track got its graph, painted by the library's events.
  ASSERT_TRUE(run.Job->Graph(0) && run.Job->Graph(1));
  EXPECT_NE(run.Job->Graph(0)->Pixel(100, 7), kGraphBackground);
}

TEST_F(Paranoia, FastModeFailsWhereParanoiaModeSkipsAHardError) {
  InsertDisc({3, 2}, "read.MMC = audio\nerror = 100 101 permanent\n");
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  Select({0});
  gSettings.RipMode = 1;
  EXPECT_EQ(Rip().Outcome.Error, 10);

  gSettings.RipMode = 2;
  gSettings.ParanoiaMode = 223;  // full correction, skips allowed
  // The library checks its limit only at every fifth retry: limits in between were never reached
  // and the job retried the bad sector forever. A watchdog turns such a hang into a failure.
  for (uint32_t retries : {20u, 3u, 1u}) {
    SCOPED_TRACE(retries);
    gSettings.ParanoiaRetries = retries;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread watchdog([&, job = NextJob()] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!wake.wait_for(lock, std::chrono::seconds(60), [&] { return done; })) job->Cancel();
    });
    RipRun run = Rip();
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    wake.notify_one();
    watchdog.join();
    ASSERT_TRUE(run.Outcome.Finished) << "cancelled by the watchdog: " << run.Outcome.Cancelled;
    std::vector<uint8_t> file = ReadFile(Out("01 Title 1.raw")), pcm = TrackPcm(0);
    ASSERT_EQ(file.size(), pcm.size());
    // Exactly the two bad sectors are silence; everything else is exact and in place.
    std::fill(pcm.begin() + 100 * 2352, pcm.begin() + 102 * 2352, 0);
    EXPECT_TRUE(file == pcm);
    // The sectors given up show in the graph where they are: dark red at the band's edge.
    const int x = int(253.0f * 100 / 225 + 1);
    EXPECT_EQ(run.Job->Graph(0)->Pixel(x, 1), 0x7F0000u);
  }
}

// Normalisation's gain comes from the audio the file holds, after the reader's corrections: damaged
// reads of a quiet track peak far higher than its music and would have left it almost unscaled.
TEST_F(Paranoia, NormalisationTakesThePeakOfTheCorrectedAudio) {
  InsertDisc({2}, "read.MMC = audio\nscratch = 40 80 0.5\n", /*quietFirst=*/true);
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  Select({0});
  std::vector<uint8_t> pcm = TrackPcm(0);
  const uint32_t peak = ChunkPeak(pcm.data(), pcm.size(), 0);
  gSettings.RipMode = 1;  // one fast read: the damage as a single read sees it
  ASSERT_TRUE(Rip().Outcome.Finished);
  const std::vector<uint8_t> damaged = ReadFile(Out("01 Title 1.raw"));
  const float before = NormalizeGain(ChunkPeak(damaged.data(), damaged.size(), 0), 98);
  const float after = NormalizeGain(peak, 98);
  ASSERT_LT(before, after / 2) << "the fixture's damage must reach above the music's peak";

  gSettings.RipMode = 2;
  gSettings.Normalize = 1;
  gSettings.NormalizePercent = 98;
  ASSERT_TRUE(Rip().Outcome.Finished);
  ScaleChunk(pcm.data(), pcm.size(), after);
  EXPECT_TRUE(ReadFile(Out("01 Title 1.raw")) == pcm) << "gain " << after << ", not " << before;
}

TEST_F(Paranoia, CancelStopsAJobThatWouldRetryForever) {
  InsertDisc({3, 2}, "read.MMC = audio\nerror = 100 101 permanent\n");
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.RipMode = 2;
  gSettings.ParanoiaMode = 255;  // never skip: the library retries the bad sector forever
  Select({0, 1});
  std::thread canceller;
  RipRun run = Rip([&](const JobLogLine& line) {
    if (LogLineKind(line.Type) == kLogLiveStatus)
      canceller = std::thread([job = NextJob()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        job->Cancel();
      });
  });
  canceller.join();
  EXPECT_TRUE(run.Outcome.Cancelled);
  EXPECT_EQ(run.Outcome.Error, 0);
  EXPECT_EQ(run.Types(), (std::vector<uint32_t>{2, 7, 6, 5, 5, 8, 8}));
  // The job stopped at the bad sector; the cut-short file of the track is removed.
  EXPECT_EQ(run.Texts()[3], "Track 1 was cancelled; its unfinished file was removed.");
  EXPECT_FALSE(std::filesystem::exists(Out("01 Title 1.raw")));
  EXPECT_FALSE(std::filesystem::exists(Out("02 Title 2.raw")));
}

TEST_F(Paranoia, ReadsEachSectorOfACleanTrackAboutTwice) {
  // A seek before every chunk would make the library drop what it has verified and read it all
  // again: many times the sectors, and about 1 MB/s.
  InsertDisc({30});
  gSettings.Drive.SectorsPerRead = gSettings.MaxRip;
  ParanoiaReaderPtr reader = CreateParanoiaReader(gSettings, gToc);
  ASSERT_TRUE(reader);
  int32_t start, length;
  TrackExtent(gToc, 0, &start, &length);
  std::vector<uint8_t> chunk(40 * 2352), pcm = TrackPcm(0);
  for (int32_t at = 0; at < length; at += 40) {
    const int32_t count = std::min(40, length - at);
    ASSERT_TRUE(ReadChunkParanoia(*reader, start + at, uint32_t(count), chunk.data()));
    ASSERT_TRUE(std::equal(chunk.begin(), chunk.begin() + count * 2352, pcm.begin() + at * 2352)) << at;
  }
  const double perSector = double(ParanoiaSectorsRequested(*reader)) / length;
  EXPECT_GE(perSector, 2.0);
  EXPECT_LT(perSector, 2.3);
}
