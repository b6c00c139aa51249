// The toc command with GapDetection on: pregaps, the hidden track, ISRCs and pre-emphasis as the
// virtual drive's sub-channel carries them, also when 5 % of the Q frames fail their CRC.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/cli/cli_fixture.h"

namespace {

// 32 sectors of hidden audio before track 1 (flagged PRE, with an ISRC), a 150-sector pregap before
// track 2, a 40-sector one before track 3 (with an ISRC); 30 s in all.
const char kSheet[] =
    "FILE \"gaps.bin\" BINARY\n"
    "  TRACK 01 AUDIO\n"
    "    FLAGS PRE\n"
    "    ISRC GBAAA9900001\n"
    "    INDEX 00 00:00:00\n"
    "    INDEX 01 00:00:32\n"
    "  TRACK 02 AUDIO\n"
    "    INDEX 00 00:10:00\n"
    "    INDEX 01 00:12:00\n"
    "  TRACK 03 AUDIO\n"
    "    ISRC GBAAA9900003\n"
    "    INDEX 00 00:20:00\n"
    "    INDEX 01 00:20:40\n";

class TocGaps : public CliTest {
 protected:
  std::string Image(const std::string& profile) {
    const std::string folder = MakeTempFolder();
    std::ofstream(folder + "/gaps.cue") << kSheet;
    std::ofstream(folder + "/gaps.bin", std::ios::binary) << std::string(30 * 75 * 2352, '\x01');
    std::ofstream(folder + "/gaps.profile") << profile;
    return folder + "/gaps.cue";
  }
};

TEST_F(TocGaps, ShowsWhatTheSubChannelCarries) {
  for (const char* profile : {"", "subq.bad_crc = 0.05\n", "subchannel = none\nsubq.bad_crc = 0.05\n"}) {
    SCOPED_TRACE(profile);
    const std::string cue = Image(profile);
    CliRun json = Run({"--image", cue, "--set", "GapDetection=1", "--json", "toc"});
    ASSERT_EQ(json.Status, 0) << json.Err;
    EXPECT_EQ(JsonEval(json.Out,
                       "[d['gaps']['hidden_sectors']] + [(t['number'], t['index0'], t['index1'], t['found'], "
                       "t['isrc'], t['pre_emphasis']) for t in d['gaps']['tracks']]"),
              "[32, (1, 0, 32, True, 'GBAAA9900001', True), (2, 750, 900, True, '', False), "
              "(3, 1500, 1540, True, 'GBAAA9900003', False)]");
    CliRun text = Run({"--image", cue, "--set", "GapDetection=1", "toc"});
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_NE(text.Out.find("\n 0  hidden track: 32 sectors (0:00.32) before track 1\n"), std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("\n 2  INDEX 00      750  INDEX 01      900  pregap 0:02.00\n"), std::string::npos)
        << text.Out;
    // The image's sheet written from the sub-channel is the sheet the image came from.
    CliRun sheet = Run({"--image", cue, "toc", "--cue", "gaps.bin"});
    ASSERT_EQ(sheet.Status, 0) << sheet.Err;
    EXPECT_EQ(sheet.Out, kSheet);
  }
  // Off by default: the rows only.
  CliRun plain = Run({"--image", Image(""), "--json", "toc"});
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  EXPECT_EQ(JsonEval(plain.Out, "'gaps' in d"), "False");
}

}  // namespace
