// Bad input: every broken sheet, image, CD-Text file or profile is refused with one line that
// names the file (and the line, for text files), and nothing is inserted.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/vdrive/fixtures.h"

namespace {

// One refusal case: the sheet and its companion files to write, and the text the single-line error
// has to contain. Name also becomes the parameterised test's name (see the INSTANTIATE call), so
// it may hold only letters, digits and underscores.
struct BadCase {
  const char* Name;
  std::map<std::string, std::string> Files;  // beside disc.cue; "@N"/"~N": N stamped/silent sectors
  const char* Expected;                      // the error must contain this
};

const char* const kTrack = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

const BadCase kCases[] = {
    {"missing_bin", {{"disc.cue", kTrack}}, "disc.cue:1: cannot open"},
    {"bin_not_whole_sectors", {{"disc.cue", kTrack}, {"a.bin", std::string(2352 * 3 + 100, 'x')}}, "disc.cue:1:"},
    {"bin_shorter_than_index",
     {{"disc.cue", std::string(kTrack) + "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"}, {"a.bin", "@100"}},
     "disc.cue:4:"},
    {"disc_longer_than_100_minutes", {{"disc.cue", kTrack}, {"a.bin", "~500000"}}, "disc.cue:2:"},
    {"unknown_command", {{"disc.cue", std::string(kTrack) + "    WIBBLE 3\n"}, {"a.bin", "@10"}}, "disc.cue:4:"},
    {"track_before_file", {{"disc.cue", "  TRACK 01 AUDIO\n"}}, "disc.cue:1:"},
    {"index_before_track",
     {{"disc.cue", "FILE \"a.bin\" BINARY\n    INDEX 01 00:00:00\n"}, {"a.bin", "@10"}},
     "disc.cue:2:"},
    {"no_index_01", {{"disc.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n  TRACK 02 AUDIO\n"}}, "disc.cue:3:"},
    {"tracks_out_of_order",
     {{"disc.cue", std::string(kTrack) + "  TRACK 03 AUDIO\n    INDEX 01 00:00:01\n"}, {"a.bin", "@10"}},
     "disc.cue:4:"},
    {"index_03_without_02",
     {{"disc.cue", std::string(kTrack) + "    INDEX 03 00:00:05\n"}, {"a.bin", "@10"}},
     "disc.cue:4: INDEX 03 does not follow INDEX 01"},
    {"index_02_not_after_01",
     {{"disc.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:05\n    INDEX 02 00:00:05\n"},
      {"a.bin", "@10"}},
     "disc.cue:4:"},
    {"index_02_past_the_track",
     {{"disc.cue", std::string(kTrack) + "    INDEX 02 00:00:20\n"}, {"a.bin", "@10"}},
     "disc.cue:2: an INDEX"},
    {"index_02_in_a_later_file",
     {{"disc.cue", std::string(kTrack) + "FILE \"b.bin\" BINARY\n    INDEX 02 00:00:00\n"},
      {"a.bin", "@10"},
      {"b.bin", "@10"}},
     "disc.cue:5: INDEX 02 in another FILE than the INDEX before it is not supported"},
    {"split_pregap_file_truncated",
     {{"disc.cue", std::string(kTrack) + "  TRACK 02 AUDIO\n    INDEX 00 00:00:05\nFILE \"b.bin\" BINARY\n" +
                       "    INDEX 01 00:00:00\n"},
      {"a.bin", std::string(2352 * 8 + 100, 'x')},
      {"b.bin", "@10"}},
     "disc.cue:1: "},
    {"isrc_serial_not_digits",
     {{"disc.cue", std::string(kTrack) + "    ISRC USUM7083987X\n"}, {"a.bin", "@10"}},
     "disc.cue:4: ISRC needs 5 letters or digits followed by 7 digits"},
    {"unterminated_quote", {{"disc.cue", "FILE \"a.bin BINARY\n"}}, "disc.cue:1:"},
    {"no_tracks", {{"disc.cue", "REM nothing here\n"}}, "disc.cue:1:"},
    {"binary_garbage", {{"disc.cue", std::string("FILE \"a\0\xff\" BINARY\n", 18)}}, "disc.cue:1:"},
    {"wave_not_pcm",
     {{"disc.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"},
      {"a.wav", "RIFF\x10\0\0\0WAVEjunk"}},
     "a.wav:"},
    {"cdtext_file_missing",
     {{"disc.cue", std::string("CDTEXTFILE \"t.cdt\"\n") + kTrack}, {"a.bin", "@10"}},
     "disc.cue:1:"},
    {"cdtext_file_ragged",
     {{"disc.cue", std::string("CDTEXTFILE \"t.cdt\"\n") + kTrack},
      {"a.bin", "@10"},
      {"t.cdt", std::string(30, '\x80')}},
     "t.cdt"},
    {"cdtext_pack_type",
     {{"disc.cue", std::string("CDTEXTFILE \"t.cdt\"\n") + kTrack}, {"a.bin", "@10"}, {"t.cdt", std::string(36, 'A')}},
     "pack 0"},
    {"text_too_long_for_packs",
     {{"disc.cue", "FILE \"a.bin\" BINARY\n" +
                       [] {
                         // Builds 99 tracks, each with a 40-letter title. The letter is chosen by
                         // t % 26, so track 1 gets all 'b' and track 26 all 'a'. No a.bin is
                         // written for this case, and only some line of disc.cue has to be named.
                         std::string s;
                         for (int t = 1; t <= 99; ++t) {
                           // Each track's text is three short lines plus a 40-character title,
                           // which fits the 200-byte buffer.
                           char line[200];
                           std::snprintf(line, sizeof line,
                                         "  TRACK %02d AUDIO\n    TITLE \"%s\"\n    INDEX 01 00:00:%02d\n", t,
                                         std::string(40, char('a' + t % 26)).c_str(), 0);
                           s += line;
                           // A bare REM goes between tracks but not after the last one.
                           if (t < 99) s += "  REM\n";
                         }
                         return s;
                       }()}},
     "disc.cue:"},
    {"profile_unknown_key",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "# drive\nvendor = X\ncolour = red\n"}},
     "disc.profile:3:"},
    {"profile_bad_subchannel",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "subchannel = q rw\n"}},
     "disc.profile:1:"},
    {"profile_bad_q_rate",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "subq.bad_crc = 5%\n"}},
     "disc.profile:1:"},
    {"profile_bad_scratch_flag",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "scratch = 1 2 0.5 hidden\n"}},
     "disc.profile:1:"},
    {"profile_bad_rate",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "jitter = 2.5 3\n"}},
     "disc.profile:1:"},
    {"profile_bad_method",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "read.Foo = audio\n"}},
     "disc.profile:1:"},
    {"profile_bad_density",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "density.Read10 = 0x33\n"}},
     "disc.profile:1:"},
    {"profile_bad_capabilities",
     {{"disc.cue", kTrack}, {"a.bin", "@10"}, {"disc.profile", "\ncapabilities = 2A 05 00\n"}},
     "disc.profile:2:"},
};

// No fixture state of its own; each case builds its own ScratchDir.
class BadInput : public testing::TestWithParam<BadCase> {};

// Writes the case's files, tries to insert disc.cue, and checks four things: the call returns -1,
// the drive count is unchanged, the expected text appears, and the message has no newline.
TEST_P(BadInput, RefusedWithFileAndLine) {
  const BadCase& c = GetParam();
  ScratchDir dir;
  for (const auto& [name, content] : c.Files) {
    // The first character picks how content is read. "@N" writes N stamped sectors, "~N" writes N
    // silent ones, and anything else is written verbatim. An empty string reads the terminating
    // NUL, so it would be written as an empty file.
    if (content[0] == '@')
      WriteStampedBin(dir.File(name), std::stoi(content.substr(1)));
    else if (content[0] == '~')
      WriteSilentBin(dir.File(name), std::stoi(content.substr(1)));
    else
      WriteFile(dir.File(name), content);
  }
  // The count taken before the insert proves a failed insert leaves no drive behind.
  int before = VDriveCount();
  std::string error;
  EXPECT_EQ(VDriveInsert(dir.File("disc.cue"), &error), -1);
  EXPECT_EQ(VDriveCount(), before);
  EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
  // The error must be exactly one line, so a newline anywhere fails the case.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The fourth argument gives each instance the case's Name instead of a numeric suffix.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BadCase>& p) { return std::string(p.param.Name); });

// The broken sheets of libcdio's test suite (bad catalog numbers, modes and times).
TEST(BadInputCorpus, LibcdioSheetsAreRefused) {
  // One 10-sector cdda.bin is shared by every corpus sheet copied into this directory.
  ScratchDir dir;
  WriteStampedBin(dir.File("cdda.bin"), 10);
  // Each pair is a corpus sheet and the line number its error must name.
  const std::pair<const char*, int> sheets[] = {{"bad-cat1.cue", 4},  {"bad-cat2.cue", 4},  {"bad-cat3.cue", 4},
                                                {"bad-mode1.cue", 6}, {"bad-msf-1.cue", 7}, {"bad-msf-2.cue", 7},
                                                {"bad-msf-3.cue", 7}};
  for (const auto& [sheet, line] : sheets) {
    // If the corpus file cannot be opened, the stream yields nothing and an empty sheet is
    // written.
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/tests/vdrive/data/" + sheet, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteFile(dir.File(sheet), content);
    std::string error;
    EXPECT_EQ(VDriveInsert(dir.File(sheet), &error), -1) << sheet;
    // The expected prefix is built as "sheet:line:", for example "bad-mode1.cue:6:".
    EXPECT_NE(error.find(std::string(sheet) + ":" + std::to_string(line) + ":"), std::string::npos) << error;
  }
}

// A sheet path that does not exist must still give one line that names the path.
TEST(BadInputCorpus, MissingSheet) {
  std::string error;
  EXPECT_EQ(VDriveInsert("/nonexistent/disc.cue", &error), -1);
  // rfind with position 0 only matches at the start, so the error must begin with the path.
  EXPECT_EQ(error.rfind("/nonexistent/disc.cue: cannot open", 0), 0u) << error;
}

}  // namespace
