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
  one.Ar = {ArStatus::Matched, 1, 12, 0, 17};
  one.Ok = true;
  one.Status = "accurate";
  RipLogTrack two = one;
  two.Number = 2;
  two.File = "02 B.wav";
  two.HasTestCrc = true;
  two.TestCrc = one.CopyCrc;
  two.Ar = {ArStatus::NotMatched, 0, 0, -1, 17};
  two.Reread = true;
  two.Problems = {"Suspicious position: 0:01.20"};
  log.Tracks = {one, two};
  return log;
}

}  // namespace

TEST(RipLog, RecordsEachTrackAndItsProof) {
  const std::string text = FormatRipLog(SampleLog());
  for (const char* expected :
       {"Brindleworth 1.4 rip log\n", "Drive: BRINDLE VIRTUAL CD 1.0\n", "Read offset: +6 samples\n",
        "Mode: Verified\n",
        "Track 1\n  File: 01 Café.wav\n  Peak level: 98.2 %\n  Copy CRC: 1A2B3C4D\n"
        "  AccurateRip: matched (v1, confidence 12 of 17, pressing 1)\n  Status: accurate\n",
        "  Test CRC: 1A2B3C4D (the reads agree)\n  AccurateRip: not matched (17 submissions in the database)\n"
        "  Re-read in Paranoia mode: AccurateRip did not confirm the fast read\n  Suspicious position: 0:01.20\n",
        "Summary: 2 of 2 tracks ripped; 1 of 2 accurately ripped (AccurateRip); 1 re-read in Paranoia mode\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\nLog checksum: SHA-256 [0-9a-f]{64}\n$"))) << text;
}

TEST(RipLog, TheChecksumDetectsAnyEdit) {
  const std::string text = FormatRipLog(SampleLog());
  std::string why;
  EXPECT_TRUE(VerifyRipLog(text, &why)) << why;
  const size_t crc = text.find("1A2B3C4D");
  std::string edited = text;
  edited[crc] = '2';  // one character
  EXPECT_FALSE(VerifyRipLog(edited, &why));
  EXPECT_NE(why.find("changed"), std::string::npos) << why;
  std::string appended = text + "Track 3\n";
  EXPECT_FALSE(VerifyRipLog(appended, &why));
  std::string noLine = text.substr(0, text.rfind("Log checksum"));
  EXPECT_FALSE(VerifyRipLog(noLine, &why));
  EXPECT_NE(why.find("no checksum line"), std::string::npos) << why;
  EXPECT_FALSE(VerifyRipLog("", &why));
}

TEST(CueSheetWriter, RoundTripsThroughCdInfoAndOurParser) {
  TempDir temp;
  const fs::path dir = temp.Path;
  CueSheetDisc disc;
  disc.Title = "Grüße \"live\"";
  disc.Performer = "The Band";
  disc.Genre = "Rock";
  disc.Date = "1999";
  disc.DiscId = "0d001c04";
  disc.Catalog = "1234567890123";
  const int sectors[3] = {600, 1000, 307};
  for (int t = 0; t < 3; ++t) {
    const std::string file = "0" + std::to_string(t + 1) + " Song " + std::to_string(t + 1) + ".bin";
    std::ofstream(dir / file, std::ios::binary) << std::string(size_t(sectors[t]) * 2352, '\0');
    disc.Tracks.push_back({t + 1, file, "Song " + std::to_string(t + 1), t == 1 ? "Guest" : ""});
  }
  const std::string text = FormatCueSheet(disc);
  EXPECT_EQ(text.substr(0, text.find("FILE")),
            "REM GENRE \"Rock\"\nREM DATE \"1999\"\nREM DISCID 0d001c04\nCATALOG 1234567890123\n"
            "PERFORMER \"The Band\"\nTITLE \"Grüße 'live'\"\n");
  const fs::path cue = dir / "album.cue";
  std::ofstream(cue) << text;

  CueSheet sheet;
  std::string error;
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
  const std::string info =
      RunCommand("cd-info --no-device-info --no-header --no-cddb --cue-file '" + cue.string() + "' 2>&1");
  std::vector<int> numbers;
  std::regex row(R"(^\s*(\d+): \d\d:\d\d:\d\d\s+\d+ audio)");
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) numbers.push_back(std::stoi(m[1]));
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3})) << info;
  // cd-info takes a sheet's bytes as ISO-8859-1 (the CD-Text set) and prints them as UTF-8.
  std::string title;
  for (unsigned char c : std::string("Grüße 'live'"))
    title += c < 0x80 ? std::string(1, char(c)) : std::string{char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
  for (const std::string& expected : {"CD-TEXT for Disc:\n\tTITLE: " + title + "\n\tPERFORMER: The Band\n",
                                      std::string("CD-TEXT for Track  2:\n\tTITLE: Song 2\n\tPERFORMER: Guest\n"),
                                      std::string("Media Catalog Number (MCN): 1234567890123")})
    EXPECT_NE(info.find(expected), std::string::npos) << expected << "\nin\n" << info;
}

// The reader's events as the log shows them: neighbouring bad sectors make one range, places just
// before the track count as its start, repairs are counted, a clean read gives no line.
TEST(ReadEvents, SuspiciousPositionsAndCorrections) {
  constexpr long kSector = 1176;  // 16-bit samples per sector
  const int32_t start = 1000;
  ReadEvents events;
  EXPECT_TRUE(events.ProblemLines(start).empty());
  events.Note(1100 * kSector, PARANOIA_CB_VERIFY);  // routine events leave no trace
  for (long sector : {995L, 1075L, 1076L, 1077L, 1000L + 4500 + 75 + 3})
    events.Note(sector * kSector + 17, sector == 1076 ? PARANOIA_CB_READERR : PARANOIA_CB_SKIP);
  for (int event : {PARANOIA_CB_FIXUP_EDGE, PARANOIA_CB_FIXUP_DROPPED, PARANOIA_CB_SCRATCH})
    events.Note(2000 * kSector, event);
  EXPECT_EQ(
      events.ProblemLines(start),
      (std::vector<std::string>{"Suspicious positions: 0:00.00, 0:01.00-0:01.02, 1:01.03", "Paranoia corrections: 3"}));
  events.Reset();
  EXPECT_TRUE(events.ProblemLines(start).empty());
}
