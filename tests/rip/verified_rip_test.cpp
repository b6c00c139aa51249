// Verified rips against a loopback AccurateRip server: tracks the database confirms are done after
// the fast read, others are read again in Paranoia mode; read offsets are corrected before the
// checksums; the rip log and the cue sheet record it all.
#include <gtest/gtest.h>

#include "accuraterip/disc_ids.h"
#include "accuraterip/track_checksum.h"
#include "disc/toc.h"
#include "rip/rip_log.h"
#include "tests/accuraterip/ar_fixture.h"
#include "tests/rip/rip_fixture.h"
#include "tools/demo_disc/dbar_file.h"
#include "vdrive/cue_sheet.h"

namespace {

class VerifiedRip : public RipFixture {
 protected:
  // The disc's ids, and a dBAR file holding the image's own checksums (v1, confidence 5).
  AccurateRipIds Ids() const {
    std::vector<ArTocTrack> tracks;
    for (int i = 0; i < gToc.TrackCount(); ++i) tracks.push_back({gToc.Address(i), gToc.IsData(i)});
    return ComputeAccurateRipIds(tracks, gToc.Address(gToc.TrackCount()));
  }
  std::vector<uint8_t> ImageDbar() const {
    const AccurateRipIds ids = Ids();
    std::vector<uint32_t> v1;
    for (int row = 0; row < ids.AudioTracks; ++row) {
      const std::vector<uint8_t> pcm = TrackPcm(row);
      ArTrackChecksum sum(uint32_t(pcm.size() / 4), row == 0, row + 1 == ids.AudioTracks);
      sum.Add(pcm.data(), pcm.size());
      v1.push_back(sum.V1());
    }
    return DbarChunkBytes(ids, v1, 5);
  }
  void Setup(uint32_t ripMode) {
    ASSERT_TRUE(server_.Start());
    SetTextField(gSettings.AccurateRipServer, server_.Base().c_str());
    SetTextField(gSettings.OutModule, "Microsoft Waveform (*.wav)");
    gSettings.WavInfoChunk = 0;
    gSettings.RipMode = ripMode;
    gSettings.RipLog = 1;
    gSettings.CueSheet = 1;
    Select({0, 1, 2});
  }
  static size_t Count(const std::vector<std::string>& texts, const std::string& text) {
    return size_t(std::count(texts.begin(), texts.end(), text));
  }
  // Each of the three WAV files (44-byte header) holds exactly its track's PCM from the image.
  void ExpectFilesEqualTheImage() {
    for (int row = 0; row < 3; ++row) {
      const std::vector<uint8_t> file =
          ReadFile(Out("0" + std::to_string(row + 1) + " Title " + std::to_string(row + 1) + ".wav"));
      const std::vector<uint8_t> pcm = TrackPcm(row);
      ASSERT_EQ(file.size(), 44 + pcm.size());
      EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), file.begin() + 44)) << row;
    }
  }
  TestArServer server_;
};

const std::string kMatched = "AccurateRip: matched (v1, confidence 5 of 5, pressing 1)";

}  // namespace

TEST_F(VerifiedRip, OnlyTheScratchedTrackIsReadAgain) {
  // Sectors of track 2 (225 to 449) come back damaged on some reads.
  InsertDisc({3, 3, 3}, std::string(kPlainProfile) + "scratch = 300 320 0.5\n");
  server_.AddFile(Ids(), ImageDbar());
  Setup(3);
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  const std::vector<std::string> texts = run.Texts();
  // The Paranoia reader repairs what the fast read lost: track 2 then matches too.
  EXPECT_EQ(Count(texts, kMatched), 3u);
  EXPECT_EQ(Count(texts, "Track 1 is not confirmed by AccurateRip; reading it again in Paranoia mode."), 0u);
  EXPECT_EQ(Count(texts, "Track 2 is not confirmed by AccurateRip; reading it again in Paranoia mode."), 1u);
  EXPECT_EQ(Count(texts, "Track 3 is not confirmed by AccurateRip; reading it again in Paranoia mode."), 0u);
  ASSERT_EQ(run.Outcome.AccurateRip.size(), 3u);
  EXPECT_EQ(run.Outcome.AccurateRip[0].second, kMatched.substr(13));

  const std::string log = ReadText(Out("Artist - Album.log"));
  std::string why;
  EXPECT_TRUE(VerifyRipLog(log, &why)) << why;
  EXPECT_NE(log.find("Mode: Verified\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Track 2\n  File: 02 Title 2.wav\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Re-read in Paranoia mode"), log.rfind("Re-read in Paranoia mode")) << "only track 2";
  EXPECT_NE(log.find("Re-read in Paranoia mode"), std::string::npos) << log;
  // What the Paranoia reader met stands in the scratched track's entry, and only there.
  const size_t track2 = log.find("Track 2\n"), track3 = log.find("Track 3\n");
  const size_t corrections = log.find("  Paranoia corrections: ");
  EXPECT_TRUE(corrections > track2 && corrections < track3) << log;
  EXPECT_EQ(corrections, log.rfind("  Paranoia corrections: ")) << log;
  CueSheet sheet;
  ASSERT_TRUE(ParseCueSheet(Out("Artist - Album.cue"), &sheet, &why)) << why;
  ASSERT_EQ(sheet.Tracks.size(), 3u);
  EXPECT_EQ(sheet.Files[size_t(sheet.Tracks[1].File)].Path, Out("02 Title 2.wav"));
  EXPECT_EQ(sheet.Tracks[2].Text[kTextTitle], "Title 3");
}

TEST_F(VerifiedRip, ADiscNotInTheDatabaseIsReadTwiceAndCompared) {
  InsertDisc({2, 2, 2});
  Setup(3);
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  const std::vector<std::string> texts = run.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "AccurateRip: " + DbarPath(Ids()) + ": not in the database"),
            texts.end());
  for (int track = 1; track <= 3; ++track)
    EXPECT_EQ(Count(texts, "Track " + std::to_string(track) +
                               " is not confirmed by AccurateRip; reading it again in Paranoia mode."),
              1u);
  size_t agree = 0;
  for (const std::string& text : texts) agree += text.rfind("The reads agree: fast read ", 0) == 0;
  EXPECT_EQ(agree, 3u);
  ExpectFilesEqualTheImage();
}

class OffsetRip : public VerifiedRip, public ::testing::WithParamInterface<int> {};

TEST_P(OffsetRip, CorrectedRipsAreBitExactAndMatchTheDatabase) {
  const int correction = GetParam();
  InsertDisc({3, 3, 3}, std::string(kPlainProfile) + "offset = " + std::to_string(-correction) + "\noverread = yes\n");
  server_.AddFile(Ids(), ImageDbar());
  Setup(1);
  gSettings.AccurateRip = 1;
  const std::string offsets = "OTHER DRIVE=+30;BRINDLE VIRTUAL CD-ROM=" + std::to_string(correction);
  SetTextField(gSettings.ReadOffsets, offsets.c_str());
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  EXPECT_EQ(Count(run.Texts(), kMatched), 3u);
  ExpectFilesEqualTheImage();
}

INSTANTIATE_TEST_SUITE_P(DriveOffsets, OffsetRip, ::testing::Values(6, -1164, 667));
