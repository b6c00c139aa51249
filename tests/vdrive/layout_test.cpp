// Disc layout from CUE sheets: where tracks, pregaps, gaps and sessions land, checked through
// READ TOC and through the bytes READ CD returns for chosen sectors.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/vdrive/fixtures.h"

namespace {

struct TocEntry {
  int Number, Control;
  int32_t Lba;
  bool operator==(const TocEntry&) const = default;
};

std::vector<TocEntry> ReadToc0(VirtualDrive* drive) {
  CommandResult r = Send(drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804);
  EXPECT_EQ(r.SenseText(), "good");
  std::vector<TocEntry> entries;
  for (size_t at = 4; at + 8 <= r.Data.size(); at += 8)
    entries.push_back({r.Data[at + 2], r.Data[at + 1] & 0x0F, Be32At(r.Data, at + 4)});
  return entries;
}

// Where a sector's bytes should come from: a stamped file sector, or silence.
struct Source {
  int32_t Lba;
  int Tag;     // -1: silence
  int Sector;  // file sector
};

struct LayoutCase {
  const char* Name;
  const char* Cue;
  std::vector<std::pair<std::string, int>> Bins;  // name (".wav" = WAVE), sectors; tag = position
  std::vector<TocEntry> Toc;                      // ending with the lead-out (0xAA)
  std::vector<Source> Sectors;
};

const LayoutCase kCases[] = {
    {"index00_and_generated_pregap",
     "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 00:02:00\n"
     "    INDEX 01 00:04:00\n  TRACK 03 AUDIO\n    PREGAP 00:01:00\n    INDEX 01 00:06:00\n",
     {{"a.bin", 600}},
     {{1, 0, 0}, {2, 0, 300}, {3, 0, 525}, {0xAA, 0, 675}},
     {{0, 0, 0},
      {299, 0, 299},
      {300, 0, 300},
      {449, 0, 449},
      {450, -1, 0},
      {524, -1, 0},
      {525, 0, 450},
      {674, 0, 599}}},
    {"bin_then_wave_with_postgap",
     "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    FLAGS DCP PRE\n    INDEX 01 00:00:00\n    POSTGAP 00:00:10\n"
     "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:00:30\n",
     {{"a.bin", 100}, {"b.wav", 80}},
     {{1, 0x03, 0}, {2, 0, 140}, {0xAA, 0, 190}},
     {{99, 0, 99}, {100, -1, 0}, {109, -1, 0}, {110, 1, 0}, {140, 1, 30}, {189, 1, 79}}},
    // One file per track in a folder, named with '\\' and in another case than on disk, each
    // file ending with the next track's INDEX 00.
    {"file_per_track_with_gaps_at_file_ends",
     "FILE \"rip\\01 ONE.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
     "    INDEX 00 00:01:00\nFILE \"Rip\\02 Two.WAV\" WAVE\n    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n"
     "    INDEX 00 00:00:70\nFILE \"RIP\\03 three.wav\" WAVE\n    INDEX 01 00:00:02\n",
     {{"Rip/01 One.wav", 100}, {"Rip/02 Two.wav", 80}, {"Rip/03 Three.wav", 20}},
     {{1, 0, 0}, {2, 0, 100}, {3, 0, 182}, {0xAA, 0, 200}},
     {{74, 0, 74},
      {75, 0, 75},
      {99, 0, 99},
      {100, 1, 0},
      {169, 1, 69},
      {170, 1, 70},
      {179, 1, 79},
      {180, 2, 0},
      {199, 2, 19}}},
    {"tracks_numbered_from_four",
     "FILE \"a.bin\" BINARY\n  TRACK 04 AUDIO\n    INDEX 01 00:00:00\n  TRACK 05 AUDIO\n    INDEX 01 00:02:00\n",
     {{"a.bin", 302}},
     {{4, 0, 0}, {5, 0, 150}, {0xAA, 0, 302}},
     {{150, 0, 150}}},
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, TocAndSectorsFollowTheSheet) {
  const LayoutCase& c = GetParam();
  ScratchDir dir;
  for (size_t i = 0; i < c.Bins.size(); ++i) {
    const auto& [name, sectors] = c.Bins[i];
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    if (name.ends_with(".wav"))
      WriteStampedWave(dir.File(name), sectors, int(i));
    else
      WriteStampedBin(dir.File(name), sectors, int(i));
  }
  VirtualDrive* drive = InsertImage(dir, c.Cue);
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(ReadToc0(drive), c.Toc);
  for (const Source& s : c.Sectors) {
    CommandResult r = ReadCd(drive, s.Lba, 1);
    ASSERT_EQ(r.SenseText(), "good") << "LBA " << s.Lba;
    ASSERT_EQ(r.Data.size(), 2352u);
    for (int i = 0; i < 2352; i += 97)
      ASSERT_EQ(r.Data[size_t(i)], s.Tag < 0 ? 0 : StampByte(s.Tag, s.Sector, i)) << "LBA " << s.Lba << " byte " << i;
  }
  // One past the lead-out is outside the disc.
  EXPECT_EQ(ReadCd(drive, c.Toc.back().Lba, 1).SenseText(), "5/21/00");
}

INSTANTIATE_TEST_SUITE_P(Sheets, Layout, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.Name); });

// An Enhanced CD: audio in session 1, a data track in session 2 that starts 11,400 sectors after
// session 1's lead-out, with a full TOC that closes each session with its own A0/A1/A2.
TEST(MultiSession, SecondSessionFollowsTheLeadOutAndLeadIn) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 300, 0);
  WriteStampedBin(dir.File("d.bin"), 100, 1);
  VirtualDrive* drive = InsertImage(dir,
                                    "REM SESSION 01\nFILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                    "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\nREM SESSION 02\nFILE \"d.bin\" BINARY\n"
                                    "  TRACK 03 MODE1/2352\n    INDEX 01 00:00:00\n");
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(ReadToc0(drive), (std::vector<TocEntry>{{1, 0, 0}, {2, 0, 150}, {3, 4, 11700}, {0xAA, 4, 11800}}));

  CommandResult full = Send(drive, {0x43, 0x02, 0x02, 0, 0, 0, 0, 0x08, 0x00, 0}, 2048);
  ASSERT_EQ(full.SenseText(), "good");
  EXPECT_EQ(full.Data[2], 1);
  EXPECT_EQ(full.Data[3], 2);
  // session, ADR/control, POINT, PMIN, PSEC, PFRAME of every descriptor
  std::vector<std::vector<int>> descriptors;
  for (size_t at = 4; at + 11 <= full.Data.size(); at += 11)
    descriptors.push_back({full.Data[at], full.Data[at + 1], full.Data[at + 3], full.Data[at + 8], full.Data[at + 9],
                           full.Data[at + 10]});
  std::vector<std::vector<int>> expected = {
      {1, 0x10, 0xA0, 1, 0, 0}, {1, 0x10, 0xA1, 2, 0, 0},   {1, 0x10, 0xA2, 0, 6, 0},
      {1, 0x10, 1, 0, 2, 0},    {1, 0x10, 2, 0, 4, 0},      {2, 0x14, 0xA0, 3, 0, 0},
      {2, 0x14, 0xA1, 3, 0, 0}, {2, 0x14, 0xA2, 2, 39, 25}, {2, 0x14, 3, 2, 38, 0}};
  EXPECT_EQ(descriptors, expected);

  // Session information names the first track of the last session.
  CommandResult sessions = Send(drive, {0x43, 0, 0x01, 0, 0, 0, 0, 0, 12, 0}, 12);
  EXPECT_EQ(sessions.Data[3], 2);
  EXPECT_EQ(sessions.Data[6], 3);
  EXPECT_EQ(Be32At(sessions.Data, 8), 11700);

  // The lead-out and lead-in between the sessions are not readable; the data track is.
  EXPECT_EQ(ReadCd(drive, 300, 1).SenseText(), "5/63/00");
  EXPECT_EQ(ReadCd(drive, 11699, 1).SenseText(), "5/63/00");
  EXPECT_EQ(ReadCd(drive, 299, 2).SenseText(), "5/63/00");
  CommandResult data = ReadCd(drive, 11700, 1);
  ASSERT_EQ(data.SenseText(), "good");
  EXPECT_EQ(data.Data[100], StampByte(1, 0, 100));
}

// Data tracks: CD-DA-only reads refuse them; READ(10) at 2048 bytes returns the user data; a
// MODE1/2048 file gets its sync and header made up.
TEST(DataTrack, ReadsAnswerByTheSectorMode) {
  ScratchDir dir;
  std::string user(2048 * 20, '\0');
  for (size_t i = 0; i < user.size(); ++i) user[i] = char(i / 2048 + 1);
  WriteFile(dir.File("d.iso"), user);
  VirtualDrive* drive = InsertImage(dir, "FILE \"d.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n");
  ASSERT_NE(drive, nullptr);

  CommandResult raw = ReadCd(drive, 5, 1);
  ASSERT_EQ(raw.SenseText(), "good");
  const uint8_t header[16] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x05, 0x01};
  EXPECT_TRUE(std::equal(header, header + 16, raw.Data.begin()));
  EXPECT_EQ(raw.Data[16], 6);

  EXPECT_EQ(Send(drive, {0xBE, 0x04, 0, 0, 0, 5, 0, 0, 1, 0xF8, 0, 0}, 2352).SenseText(), "5/64/00");
  CommandResult cooked = Send(drive, {0x28, 0, 0, 0, 0, 7, 0, 0, 2, 0}, 4096);
  ASSERT_EQ(cooked.SenseText(), "good");
  EXPECT_EQ(cooked.Data[0], 8);
  EXPECT_EQ(cooked.Data[4095], 9);
}

}  // namespace
