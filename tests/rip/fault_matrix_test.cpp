// Every drive fault of the virtual drive against every rip mode, on a small disc of four tracks of
// 600 sectors: each file is compared sample by sample with the image, and no track whose file
// differs may be called accurate or consistent unless its reasons name the difference as not
// covered. Boundary errors must be reported against the track that holds the damaged sectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "i18n/format_text.h"
#include "tests/rip/ar_rip_fixture.h"

namespace {

// What the secure modes (Paranoia, verified) must make of a fault.
enum class Outcome {
  Exact,       // comparing reads repairs it: every file is the disc's audio
  Flagged,     // comparing reads shows it: a file that differs is suspicious
  Unknowable,  // every read is the same (an offset, stable damage): the log names what was not covered
};

struct Mention {
  int Row;           // the track that holds damaged sectors
  const char* Text;  // where, as a time inside that track, in its reasons when its file differs
};

struct Fault {
  const char* Name;
  const char* Profile;  // drive profile lines beyond the read method
  int Correction;       // the drive's read-offset correction the settings name (samples)
  Outcome Secure;
  unsigned Untouched;  // rows the fault does not reach (bit per row): exact and not suspicious in any mode
  std::vector<Mention> Mentions;
};

const Fault kFaults[] = {
    {"clean", "", 0, Outcome::Exact, 0xF, {}},
    {"error at the end of track 1 and the start of track 2",
     "error = 599 600 permanent\n",
     0,
     Outcome::Flagged,
     0xC,
     {{0, "0:07.74"}, {1, "0:00.00"}}},
    {"error at the disc's first sector", "error = 0 0 permanent\n", 0, Outcome::Flagged, 0xE, {{0, "0:00.00"}}},
    {"error inside track 2", "error = 1000 1002 permanent\n", 0, Outcome::Flagged, 0xD, {{1, "0:05.25"}}},
    {"error that clears when read again", "error = 599 600 3\n", 0, Outcome::Exact, 0xC, {}},
    {"every read shifted by up to 40 samples", "jitter = 1 40\n", 0, Outcome::Flagged, 0, {}},
    {"the disc's first sectors differ on every read", "scratch = 0 2 1\n", 0, Outcome::Flagged, 0xE, {}},
    {"a scratch that reads the same every time", "scratch = 1000 1010 stable\n", 0, Outcome::Unknowable, 0xD, {}},
    {"frames dropped or repeated inside reads", "skips = 0.3\n", 0, Outcome::Exact, 0, {}},
    {"read offset +30 on a drive that cannot overread", "offset = -30\n", 30, Outcome::Unknowable, 0x7, {}},
};

struct Mode {
  const char* Name;
  uint32_t RipMode;
  bool AccurateRip;
};

const Mode kModes[] = {
    {"fast", 1, false}, {"Paranoia", 2, false}, {"verified", 3, true}, {"fast, AccurateRip", 1, true}};

using FaultMatrix = ArRipFixture;

std::string Joined(const std::vector<std::string>& reasons) {
  std::string text;
  for (const std::string& reason : reasons) text += "\n  " + reason;
  return text;
}

TEST_F(FaultMatrix, NoTrackThatDiffersIsCalledGood) {
  ASSERT_TRUE(server_.Start());
  for (const Fault& fault : kFaults) {
    // A drive keeps the profile of its image for the whole process: each fault gets its own image.
    discName_ = "disc" + std::to_string(&fault - kFaults);
    InsertDisc({8, 8, 8, 8}, std::string(kPlainProfile) + "seed = 3\n" + fault.Profile);
    server_.AddFile(Ids(), ImageDbar());
    for (const Mode& mode : kModes) {
      SCOPED_TRACE(std::string(fault.Name) + ", " + mode.Name);
      std::filesystem::remove_all(Out(""));
      SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
      SetTextField(gSettings.AccurateRipServer, server_.Base().c_str());
      const std::string offsets = "BRINDLE VIRTUAL CD-ROM=" + std::to_string(fault.Correction);
      SetTextField(gSettings.ReadOffsets, fault.Correction ? offsets.c_str() : "");
      gSettings.RipMode = mode.RipMode;
      gSettings.AccurateRip = mode.AccurateRip;
      gSettings.ParanoiaRetries = 5;
      Select({0, 1, 2, 3});
      const RipRun run = Rip();
      const bool secure = mode.RipMode != 1;
      // Fast mode ends the job at a hard read error; every other run keeps every track.
      if (secure) {
        EXPECT_EQ(run.Outcome.Error, 0);
      }
      // Every selected track ends with a result, also those a stopped job never reached.
      EXPECT_EQ(run.Outcome.Tracks.size(), 4u);
      for (const RipTrackResult& track : run.Outcome.Tracks) {
        const int row = track.Number - 1;
        SCOPED_TRACE("track " + std::to_string(track.Number) + ": " + VerdictWord(track.Verdict) +
                     Joined(track.Reasons));
        if (track.Verdict == TrackVerdict::Failed) {
          EXPECT_FALSE(secure);
          EXPECT_FALSE(std::filesystem::exists(Out(FormatText("0%d Title %d.raw", {row + 1, row + 1}))));
          continue;
        }
        const bool exact = ReadFile(Out(track.File)) == TrackPcm(row);
        const bool good = track.Verdict == TrackVerdict::Accurate || track.Verdict == TrackVerdict::Consistent;
        const bool namedNotCovered = std::any_of(track.Reasons.begin(), track.Reasons.end(),
                                                 [](const std::string& r) { return r.rfind("not covered: ", 0) == 0; });
        EXPECT_TRUE(exact || !good || namedNotCovered);
        if (fault.Untouched >> row & 1) {
          EXPECT_TRUE(exact);
          EXPECT_NE(track.Verdict, TrackVerdict::Suspicious) << "flagged for another track's damage";
        }
        if (!secure) continue;
        if (fault.Secure == Outcome::Exact) {
          EXPECT_TRUE(exact);
        }
        if (fault.Secure == Outcome::Flagged && !exact) {
          EXPECT_EQ(track.Verdict, TrackVerdict::Suspicious);
        }
        for (const Mention& mention : fault.Mentions) {
          if (mention.Row == row && !exact) {
            EXPECT_NE(Joined(track.Reasons).find(mention.Text), std::string::npos) << "no mention of " << mention.Text;
          }
        }
      }
    }
  }
}

}  // namespace
