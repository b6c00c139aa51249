// Verified rips against a loopback AccurateRip server: tracks the database confirms are done after
// the fast read, others are read again in Paranoia mode; read offsets are corrected before the
// checksums; the rip log and the cue sheet record it all.
#include <gtest/gtest.h>

#include "accuraterip/disc_ids.h"
#include "disc/toc.h"
#include "rip/rip_log.h"
#include "tests/rip/ar_rip_fixture.h"
#include "vdrive/cue_sheet.h"

namespace {

class VerifiedRip : public ArRipFixture {
 protected:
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
  ASSERT_EQ(run.Outcome.Tracks.size(), 3u);
  for (const RipTrackResult& track : run.Outcome.Tracks) {
    EXPECT_EQ(track.AccurateRip, kMatched.substr(13)) << track.Number;
    EXPECT_EQ(track.Verdict, TrackVerdict::Accurate) << track.Number;
  }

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
  // Track 2's sectors 200 to 220 come back damaged on some reads.
  InsertDisc({2, 2, 2}, std::string(kPlainProfile) + "scratch = 200 220 0.5\n");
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
  // The fast read is the test read; the Paranoia read, which repaired the scratch, is the copy kept.
  size_t agree = 0, differ = 0;
  for (const std::string& text : texts) {
    agree += text.rfind("The reads agree: fast read ", 0) == 0;
    differ += text.rfind("The reads differ: fast read ", 0) == 0;
  }
  EXPECT_EQ(agree, 2u);
  EXPECT_EQ(differ, 1u);
  ExpectFilesEqualTheImage();
  const std::string log = ReadText(Out("Artist - Album.log"));
  EXPECT_NE(log.find("(the reads differ)"), std::string::npos) << log;
}

// Paranoia mode 223 lets the reader skip sectors it cannot read: the file is whole, but the log
// must not call the copy OK.
TEST_F(VerifiedRip, ATrackWithSkippedSectorsIsNotCalledOk) {
  InsertDisc({2, 2, 2}, std::string(kPlainProfile) + "error = 40 41 permanent\n");
  Setup(2);
  gSettings.ParanoiaMode = 223;
  gSettings.ParanoiaRetries = 1;
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  const std::string log = ReadText(Out("Artist - Album.log"));
  const size_t track1 = log.find("Track 1\n"), track2 = log.find("Track 2\n");
  ASSERT_TRUE(track1 != std::string::npos && track2 != std::string::npos) << log;
  const std::string entry = log.substr(track1, track2 - track1);
  EXPECT_NE(entry.find("    2 sectors unreadable at 0:00.40-0:00.41 (silence in the file)\n"), std::string::npos)
      << entry;
  EXPECT_NE(entry.find("  Status: suspicious\n"), std::string::npos) << entry;
  // One read, checked by nothing else: the other tracks make no claim.
  EXPECT_NE(log.find("  Status: unverified\n", track2), std::string::npos) << log;
  EXPECT_NE(log.find("Summary: 3 of 3 tracks ripped;"), std::string::npos) << log;
}

TEST_F(VerifiedRip, NormalisedTracksAreNotComparedRatherThanNotMatched) {
  InsertDisc({2, 2, 2}, kPlainProfile, true);  // a quiet first track, so that the scaling changes it
  server_.AddFile(Ids(), ImageDbar());
  Setup(1);
  gSettings.AccurateRip = 1;
  gSettings.Normalize = 1;
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  const std::string note = "not compared (normalised audio is not comparable with the database)";
  ASSERT_EQ(run.Outcome.Tracks.size(), 3u);
  for (const RipTrackResult& track : run.Outcome.Tracks) EXPECT_EQ(track.AccurateRip, note) << track.Number;
  const std::string log = ReadText(Out("Artist - Album.log"));
  EXPECT_EQ(log.find("not matched"), std::string::npos) << log;
  EXPECT_NE(log.find("Track 1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  AccurateRip: " + note + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("0 of 3 accurately ripped (AccurateRip), 3 not compared (normalised audio);"), std::string::npos)
      << log;
}

class CatalogueRip : public VerifiedRip, public ::testing::WithParamInterface<const char*> {};

// The drive reports the number in READ SUB-CHANNEL; a disc without one (or with zeros) has none.
TEST_P(CatalogueRip, TheCueSheetCarriesTheDiscsCatalogueNumber) {
  catalog_ = GetParam();
  InsertDisc({2, 2});
  SetTextField(gSettings.OutModule, "Microsoft Waveform (*.wav)");
  gSettings.CueSheet = 1;
  Select({0, 1});
  ASSERT_TRUE(Rip().Outcome.Finished);
  CueSheet sheet;
  std::string why;
  ASSERT_TRUE(ParseCueSheet(Out("Artist - Album.cue"), &sheet, &why)) << why;
  EXPECT_EQ(sheet.Catalog, catalog_ == "0000000000000" ? "" : catalog_);
  EXPECT_EQ(ReadText(Out("Artist - Album.cue")).find("CATALOG") == std::string::npos, sheet.Catalog.empty());
}

INSTANTIATE_TEST_SUITE_P(Discs, CatalogueRip, ::testing::Values("0724349895625", "", "0000000000000"));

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
