// CD-Text packs: built from sheet lines (checked byte for byte against a published pack dump),
// and passed through unchanged from CDTEXTFILEs in their three usual forms.
#include "vdrive/cd_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/vdrive/fixtures.h"

namespace {

// Parses two hex digits at a time; a trailing odd digit is dropped, and a non-hex pair makes
// std::stoi throw.
std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

// An unopenable path gives an empty vector rather than an error.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// READ TOC with format 5 in CDB byte 2 and an allocation length of 0xFFFF in bytes 7 and 8, so the
// whole answer fits.
CommandResult ReadCdText(VirtualDrive* drive) {
  return Send(drive, {0x43, 0, 0x05, 0, 0, 0, 0, 0xFF, 0xFF, 0}, 0xFFFF);
}

// The sheet and pack dump of the CD-Text reference in the shared corpus (libburn's cdtext.txt):
// packs 0-13 hold the title, performer and songwriter texts with their CRCs.
TEST(CdTextPacks, SheetLinesGiveThePublishedPacks) {
  // 70000 silent sectors cover the last index, 13:20:33 = (13 × 60 + 20) × 75 + 33 = 60033
  // sectors.
  ScratchDir dir;
  WriteSilentBin(dir.File("audiodata.bin"), 70000);
  VirtualDrive* drive =
      InsertImage(dir,
                  "CATALOG 1234567890123\nFILE \"audiodata.bin\" BINARY\nTITLE \"Joyful Nights\"\n"
                  "  TRACK 01 AUDIO\n    FLAGS DCP\n    TITLE \"Song of Joy\"\n"
                  "    PERFORMER \"Felix and The Purrs\"\n    SONGWRITER \"Friedrich Schiller\"\n"
                  "    ISRC XYBLG1101234\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    FLAGS DCP\n"
                  "    TITLE \"Humpty Dumpty\"\n    PERFORMER \"Catwalk Beauties\"\n"
                  "    SONGWRITER \"Mother Goose\"\n    ISRC XYBLG1100005\n    INDEX 01 08:20:12\n"
                  "  TRACK 03 AUDIO\n    FLAGS DCP\n    TITLE \"Mee Owwww\"\n    PERFORMER \"Mia Kitten\"\n"
                  "    SONGWRITER \"Mia Kitten\"\n    ISRC XYBLG1100006\n    INDEX 01 13:20:33\n",
                  "", "NIGHTCATS");
  ASSERT_NE(drive, nullptr);
  CommandResult r = ReadCdText(drive);
  ASSERT_EQ(r.SenseText(), "good");
  const char* published[] = {"800000004a6f7966756c204e69676874f0f7", "8000010c7300536f6e67206f66204a6f431c",
                             "8001020a790048756d7074792044756d43f9", "8002030a707479004d6565204f7777772472",
                             "800304087700000000000000000000006eaf", "810005000046656c697820616e6420544d51",
                             "8101060b686520507572727300436174a740", "8102070377616c6b20426561757469655980",
                             "8102080f73004d6961204b697474656e30c9", "8103090a000000000000000000000000ad19",
                             "82000a00004672696564726963682053708f", "82010b0b6368696c6c6572004d6f74683343",
                             "82020c04657220476f6f7365004d6961d6f5", "82030d03204b697474656e0000000000f583"};
  // A 4-byte header plus 17 packs of 18 bytes each, 310 bytes in all. The 17 packs are 14 text
  // packs followed by 3 size packs.
  ASSERT_EQ(r.Data.size(), 4u + 17 * 18);
  // The big-endian length field counts the bytes after itself: 2 header bytes plus 306 pack bytes,
  // 308 in all.
  EXPECT_EQ(((r.Data[0] << 8) | r.Data[1]), 2 + 17 * 18);
  // Compares packs 0 to 13 one at a time, so a failure names the pack.
  for (size_t i = 0; i < std::size(published); ++i)
    EXPECT_EQ(std::vector<uint8_t>(r.Data.begin() + 4 + long(18 * i), r.Data.begin() + 4 + long(18 * (i + 1))),
              Hex(published[i]))
        << "pack " << i;
  // Size information: ISO-8859-1, tracks 1-3, 5/5/4 text packs and 3 size packs, last sequence
  // number 16, English.
  std::vector<uint8_t> info;
  // Packs 14 to 16 are the size packs. Their second byte runs 0, 1, 2, and their third byte is the
  // sequence number, equal to the pack's index.
  for (int i = 14; i < 17; ++i) {
    const uint8_t* pack = &r.Data[size_t(4 + 18 * i)];
    EXPECT_EQ(pack[0], 0x8F);
    EXPECT_EQ(pack[1], i - 14);
    EXPECT_EQ(pack[2], i);
    // The CRC covers the first 16 bytes and is stored big-endian in the last two.
    EXPECT_EQ(InvertedCcittCrc(pack, 16), (pack[16] << 8) | pack[17]);
    // Joins the 12 payload bytes of each size pack into one 36-byte block.
    info.insert(info.end(), pack + 4, pack + 16);
  }
  // Byte 0 (character set) stays 0. Bytes 1 and 2 are the first and last track. Bytes 4, 5 and 6
  // count the packs of the three text kinds: 5 + 5 + 4 = 14 text packs. Byte 19 counts the 3 size
  // packs. Byte 20 is the last sequence number, 16, and byte 28 is the language.
  std::vector<uint8_t> expected(36, 0);
  expected[1] = 1, expected[2] = 3, expected[4] = 5, expected[5] = 5, expected[6] = 4, expected[19] = 3;
  expected[20] = 16, expected[28] = 0x09;
  EXPECT_EQ(info, expected);
}

TEST(CdTextPacks, FilesPassThroughInEveryForm) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 300);
  // Skip is the number of bytes before the first pack in the file. Packs is how many packs the
  // drive must return.
  struct Form {
    const char* File;
    size_t Skip;
    size_t Packs;
  } forms[] = {
      {"gnu.cdt", 0, 45},          // packs only
      {"two-blocks.cdt", 0, 96},   // packs and one trailing NUL byte
      {"with-header.cdt", 4, 52},  // a READ TOC answer with its 4-byte header
  };
  // Gives each insert a different last argument, "sheet0" to "sheet2".
  int n = 0;
  for (const Form& form : forms) {
    std::vector<uint8_t> file = ReadAll(std::string(BW_SOURCE_DIR) + "/tests/vdrive/data/" + form.File);
    WriteFile(dir.File(form.File), std::string(file.begin(), file.end()));
    VirtualDrive* drive = InsertImage(dir,
                                      std::string("CDTEXTFILE \"") + form.File +
                                          "\"\nFILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                                      "", "sheet" + std::to_string(n++));
    ASSERT_NE(drive, nullptr);
    CommandResult r = ReadCdText(drive);
    ASSERT_EQ(r.SenseText(), "good") << form.File;
    // Only the packs come back, so the answer is 4 + 18 × Packs bytes. The two-blocks form's
    // trailing NUL is not returned.
    ASSERT_EQ(r.Data.size(), 4 + 18 * form.Packs) << form.File;
    // std::equal reads only as far as the answer, so bytes after the last pack in the file are not
    // compared.
    EXPECT_TRUE(std::equal(r.Data.begin() + 4, r.Data.end(), file.begin() + long(form.Skip))) << form.File;
  }
}

// A sheet with no text lines and no CDTEXTFILE has no packs to return.
TEST(CdTextPacks, DiscWithoutTextRefusesFormat5) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 300);
  VirtualDrive* drive = InsertImage(dir, "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  ASSERT_NE(drive, nullptr);
  // A format-5 request must be refused with sense 5/24/00, not answered with an empty list.
  EXPECT_EQ(ReadCdText(drive).SenseText(), "5/24/00");
}

}  // namespace
