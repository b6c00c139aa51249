// The rip log's text and its checksum line; the job's cue sheet read back by cd-info and by the
// virtual drive's own sheet parser.
#include "rip/rip_log.h"

#include <cdda_interface.h>
#include <cdda_paranoia.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "rip/cue_writer.h"
#include "rip/read_events.h"
#include "tests/output/test_support.h"
#include "vdrive/cue_sheet.h"

namespace fs = std::filesystem;

namespace {

// Three tracks, one for each verdict. Track 2 starts as a copy of track 1, so the fields it does
// not set (peak, copy CRC, ArChecked, Ok) keep track 1's values. Track 3 sets only its number,
// status and reason.
RipLog SampleLog() {
  RipLog log;
  log.Program = "Brindleworth 1.4";
  log.Drive = "BRINDLE VIRTUAL CD 1.0";
  log.ReadOffset = "+6 samples";
  log.Mode = "Verified";
  log.Settings = {"Paranoia mode: 0xDF, 20 retries", "Normalize: off"};
  log.AccurateRip = "a/1/7/dBAR-004-0000171a-000059b4-0d001c04.bin: found";
  RipLogTrack one;
  one.Number = 1;
  one.File = "01 Café.wav";
  one.PeakPercent = 98.25;
  one.CopyCrc = 0x1A2B3C4D;
  one.ArChecked = true;
  // The expected text reads these values as "matched (v1, confidence 12 of 17, pressing 1)".
  one.Ar = {ArStatus::Matched, 1, 12, 0, 17};
  one.Ok = true;
  one.Status = "accurate";
  one.Reasons = {"not covered: the disc's first 5 sectors lie outside AccurateRip's checksum and were read once"};
  RipLogTrack two = one;
  two.Number = 2;
  two.File = "02 B.wav";
  two.HasTestCrc = true;
  // A test CRC equal to the copy CRC is what makes the log print "(the reads agree)".
  two.TestCrc = one.CopyCrc;
  // A not-matched result prints only the database total, "17 submissions in the database".
  two.Ar = {ArStatus::NotMatched, 0, 0, -1, 17};
  two.Reread = true;
  two.Problems = {"Paranoia corrections: 4"};
  two.Status = "suspicious";
  two.Reasons = {"2 sectors unreadable at 0:01.20-0:01.21 (silence in the file)"};
  RipLogTrack three;
  three.Number = 3;
  three.Status = "failed";
  three.Reasons = {"Error reading audio data"};
  log.Tracks = {one, two, three};
  return log;
}

}  // namespace

// Each fragment is searched for on its own, so their order in the log is not checked. The peak of
// 98.25 prints with one decimal as 98.2. The summary counts 2 ripped (tracks 1 and 2), 1 accurate
// (only track 1 matched) and 1 re-read (track 2).
TEST(RipLog, RecordsEachTrackAndItsProof) {
  const std::string text = FormatRipLog(SampleLog());
  for (const char* expected :
       {"Brindleworth 1.4 rip log\n", "Drive: BRINDLE VIRTUAL CD 1.0\n", "Read offset: +6 samples\n",
        "Mode: Verified\n",
        "Track 1\n  File: 01 Café.wav\n  Peak level: 98.2 %\n  Copy CRC: 1A2B3C4D\n"
        "  AccurateRip: matched (v1, confidence 12 of 17, pressing 1)\n  Status: accurate\n"
        "    not covered: the disc's first 5 sectors lie outside AccurateRip's checksum and were read once\n\n",
        "  Test CRC: 1A2B3C4D (the reads agree)\n  AccurateRip: not matched (17 submissions in the database)\n"
        "  Re-read in Paranoia mode\n  Paranoia corrections: 4\n  Status: suspicious\n"
        "    2 sectors unreadable at 0:01.20-0:01.21 (silence in the file)\n\n",
        "Track 3\n  Status: failed\n    Error reading audio data\n\n",
        "Summary: 2 of 3 tracks ripped; 1 of 3 accurately ripped (AccurateRip); 1 re-read in Paranoia mode\n"
        "Verdicts: 1 accurate, 1 suspicious, 1 failed\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
  // The checksum line must end the text: a newline, then 64 lowercase hex digits, then the final
  // newline.
  EXPECT_TRUE(std::regex_search(text, std::regex("\nLog checksum: SHA-256 [0-9a-f]{64}\n$"))) << text;
}

TEST(RipLog, TheChecksumDetectsAnyEdit) {
  const std::string text = FormatRipLog(SampleLog());
  std::string why;
  EXPECT_TRUE(VerifyRipLog(text, &why)) << why;
  // The first "1A2B3C4D" is track 1's copy CRC. Changing its leading '1' to '2' alters one byte
  // that is not in the checksum line.
  const size_t crc = text.find("1A2B3C4D");
  std::string edited = text;
  edited[crc] = '2';  // one character
  EXPECT_FALSE(VerifyRipLog(edited, &why));
  EXPECT_NE(why.find("changed"), std::string::npos) << why;
  // Text after the checksum line leaves that line no longer last, so the log must also fail.
  std::string appended = text + "Track 3\n";
  EXPECT_FALSE(VerifyRipLog(appended, &why));
  // Cutting at "Log checksum" removes the whole line, and the reason given must say so rather than
  // "changed".
  std::string noLine = text.substr(0, text.rfind("Log checksum"));
  EXPECT_FALSE(VerifyRipLog(noLine, &why));
  EXPECT_NE(why.find("no checksum line"), std::string::npos) << why;
  // An empty text has no checksum line and must not verify.
  EXPECT_FALSE(VerifyRipLog("", &why));
}

TEST(CueSheetWriter, RoundTripsThroughCdInfoAndOurParser) {
  TempDir temp;
  const fs::path dir = temp.Path;
  CueSheetDisc disc;
  // The embedded double quotes must come back as single quotes, since the sheet's TITLE is itself
  // quoted (see the expected header below).
  disc.Title = "Grüße \"live\"";
  disc.Performer = "The Band";
  disc.Genre = "Rock";
  disc.Date = "1999";
  disc.DiscId = "0d001c04";
  disc.Catalog = "1234567890123";
  // Each file holds sectors × 2352 bytes of zeros, one raw audio sector each; 600 + 1000 + 307 =
  // 1907 sectors in all.
  const int sectors[3] = {600, 1000, 307};
  for (int t = 0; t < 3; ++t) {
    const std::string file = "0" + std::to_string(t + 1) + " Song " + std::to_string(t + 1) + ".bin";
    std::ofstream(dir / file, std::ios::binary) << std::string(size_t(sectors[t]) * 2352, '\0');
    // Only track 2 gets a performer, which is why cd-info's output below must show "PERFORMER:
    // Guest" for track 2.
    disc.Tracks.push_back({t + 1, file, "Song " + std::to_string(t + 1), t == 1 ? "Guest" : ""});
  }
  const std::string text = FormatCueSheet(disc);
  // Everything before the first FILE line is the disc header: the REM lines, then CATALOG,
  // PERFORMER and TITLE in that order.
  EXPECT_EQ(text.substr(0, text.find("FILE")),
            "REM GENRE \"Rock\"\nREM DATE \"1999\"\nREM DISCID 0d001c04\nCATALOG 1234567890123\n"
            "PERFORMER \"The Band\"\nTITLE \"Grüße 'live'\"\n");
  const fs::path cue = dir / "album.cue";
  std::ofstream(cue) << text;

  CueSheet sheet;
  std::string error;
  // The parser gives each track a File index into sheet.Files, and the file path comes back joined
  // to the sheet's directory.
  ASSERT_TRUE(ParseCueSheet(cue.string(), &sheet, &error)) << error << "\n" << text;
  ASSERT_EQ(sheet.Tracks.size(), 3u);
  EXPECT_EQ(sheet.DiscText[kTextTitle], "Grüße 'live'");
  EXPECT_EQ(sheet.Genre, "Rock");
  EXPECT_EQ(sheet.Tracks[1].Text[kTextPerformer], "Guest");
  EXPECT_EQ(sheet.Tracks[2].Text[kTextTitle], "Song 3");
  EXPECT_EQ(sheet.Files[size_t(sheet.Tracks[2].File)].Path, (dir / "03 Song 3.bin").string());

  // cd-info reads one BIN named like the sheet, so it cannot place the tracks of a sheet with a
  // file per track; it must still read every track and every text of it.
  std::ofstream(dir / "album.bin", std::ios::binary) << std::string(1907 * 2352, '\0');
  // Merging stderr into the captured text puts cd-info's errors in the failure message.
  const std::string info =
      RunCommand("cd-info --no-device-info --no-header --no-cddb --cue-file '" + cue.string() + "' 2>&1");
  std::vector<int> numbers;
  // A track row is its number, an mm:ss:ff time, a sector number and the word "audio".
  std::regex row(R"(^\s*(\d+): \d\d:\d\d:\d\d\s+\d+ audio)");
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) numbers.push_back(std::stoi(m[1]));
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3})) << info;
  // cd-info takes a sheet's bytes as ISO-8859-1 (the CD-Text set) and prints them as UTF-8.
  std::string title;
  // The title is already UTF-8, so each of its bytes of 0x80 or more is encoded again as if it
  // were Latin-1. For example, ü (C3 BC) becomes C3 83 C2 BC.
  for (unsigned char c : std::string("Grüße 'live'"))
    title += c < 0x80 ? std::string(1, char(c)) : std::string{char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
  for (const std::string& expected : {"CD-TEXT for Disc:\n\tTITLE: " + title + "\n\tPERFORMER: The Band\n",
                                      std::string("CD-TEXT for Track  2:\n\tTITLE: Song 2\n\tPERFORMER: Guest\n"),
                                      std::string("Media Catalog Number (MCN): 1234567890123")})
    EXPECT_NE(info.find(expected), std::string::npos) << expected << "\nin\n" << info;
}

// What the reader met belongs to the track that holds the sector, whichever track was being read:
// neighbouring sectors make one range, a sector read well after failing is recovered, repairs are
// counted, and a seek forgets what lies beyond it.
TEST(ReadEvents, EachTrackGetsWhatLiesInIt) {
  // 2352 bytes per sector / 2 bytes per sample gives 1176. Note takes sample positions, so sector
  // × kSector + 17 lies inside that sector.
  constexpr long kSector = 1176;  // 16-bit samples per sector
  ReadEvents events;
  EXPECT_TRUE(events.Report(1000, 600, 40).Faults.empty());
  events.Note(1100 * kSector, PARANOIA_CB_VERIFY);  // routine events leave no trace
  // Relative to the track at 1000, skips at 1075–1077 give 0:01.00–0:01.02 at 75 sectors a second.
  // The last skip, at 5578, is 3978 sectors into the track at 1600, which gives 0:53.03. The skip
  // at 900 falls in the track at 0 as 0:12.00.
  for (long sector : {900L, 1075L, 1076L, 1077L, 1000L + 4500 + 75 + 3})
    events.Note(sector * kSector + 17, PARANOIA_CB_SKIP);
  // Three repair events at sector 2000 fall in the second track and are counted there as "Paranoia
  // corrections: 3".
  for (int event : {PARANOIA_CB_FIXUP_EDGE, PARANOIA_CB_FIXUP_DROPPED, PARANOIA_CB_SCRATCH})
    events.Note(2000 * kSector, event);
  // Sector 1599 is 599 sectors into the first track, which gives 0:07.74. Sector 1600 is the
  // second track's 0:00.00.
  events.NoteRead(1599, 1, false);  // the last sector of one track and the first of the next
  events.NoteRead(1600, 1, false);
  events.NoteRead(1200, 1, false);  // failed, then read well in a longer request
  events.NoteRead(1190, 40, true);
  const TrackReadReport first = events.Report(1000, 600, 40);
  // Unreadable sectors are listed before Paranoia's give-ups, even though 0:07.74 comes after
  // 0:01.00.
  EXPECT_EQ(first.Faults, (std::vector<std::string>{
                              "1 sector unreadable at 0:07.74 (silence in the file)",
                              "Paranoia gave up verifying at 0:01.00-0:01.02 (the copy may differ from there on)"}));
  EXPECT_EQ(first.Notes, (std::vector<std::string>{"Read errors recovered by reading again: 1 sector"}));
  const TrackReadReport second = events.Report(1600, 5000, 40);
  EXPECT_EQ(second.Faults,
            (std::vector<std::string>{"1 sector unreadable at 0:00.00 (silence in the file)",
                                      "Paranoia gave up verifying at 0:53.03 (the copy may differ from there on)",
                                      "Paranoia gave up verifying just before the track (its start may differ)"}));
  EXPECT_EQ(second.Notes, (std::vector<std::string>{"Paranoia corrections: 3"}));
  EXPECT_EQ(events.Report(0, 1000, 40).Faults,
            (std::vector<std::string>{"Paranoia gave up verifying at 0:12.00 (the copy may differ from there on)"}));
  // Forgetting from 1600 drops the failed read at 1600, the corrections at 2000 and the skip at
  // 5578.
  events.ForgetFrom(1600);
  EXPECT_EQ(events.Report(1600, 5000, 40).Faults,
            (std::vector<std::string>{"Paranoia gave up verifying just before the track (its start may differ)"}));
  // Track 1's two faults lie below 1600, so they survive the ForgetFrom call.
  EXPECT_EQ(events.Report(1000, 600, 40).Faults.size(), 2u);
}
