// TagFileSimple's APEv2 tags as mutagen and ffmpeg read them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/codecs/macdll/macdll_support.h"
#include "tests/codecs/macdll/test_signals.h"

namespace {

// SetUp gives each test a freshly encoded file of 5000 stereo blocks, and untagged keeps its bytes
// for comparison. The members are declared before SetUp runs, and dir before path, because path is
// built from dir.
class Tagging : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.Complete()) << dlerror();
    ASSERT_EQ(EncodeFile(lib, path, pcm), MAC_ERROR_SUCCESS);
    untagged = ReadFile(path);
  }
  // What mutagen reads; with a key and value, after it added that item itself.
  std::string Items(const std::string& setKey = "", const std::string& setValue = "") {
    // An empty key means only reading. Otherwise the script gets " set 'key' 'value'" and adds
    // that item before reading.
    std::string set = setKey.empty() ? "" : " set " + Quoted(setKey) + " " + Quoted(setValue);
    // stderr is merged into the output, so a failure of the script shows up in the compared text.
    return RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/codecs/macdll/read_ape_tag.py " + Quoted(path) + set +
                      " 2>&1");
  }

  MacLibrary lib;
  TempDir dir;
  std::string path = dir / "tagged.ape";
  std::vector<uint8_t> pcm = PcmBytes(Music(5000, 2));
  std::vector<uint8_t> untagged;
};

// lib.tag takes the path, seven texts, then two integers. The fourth text ends up as Comment, and
// all of them read back as UTF-8.
TEST_F(Tagging, SevenTextsReadBackInUtf8AndTheAudioStillDecodes) {
  ASSERT_EQ(lib.tag(path.c_str(), "Sigur Rós", "Ágætis byrjun", "Svefn-g-englar", "Кириллица ok", "Post-rock", "1999",
                    "3", 0, 0),
            MAC_ERROR_SUCCESS);
  // The script lists items as Key=Value lines sorted by key.
  EXPECT_EQ(Items(),
            "Album=Ágætis byrjun\nArtist=Sigur Rós\nComment=Кириллица ok\nGenre=Post-rock\n"
            "Title=Svefn-g-englar\nTrack=3\nYear=1999\n");
  std::vector<uint8_t> file = ReadFile(path);
  ASSERT_GT(file.size(), untagged.size());
  // The tag is appended, so the file still starts with every byte of the untagged file.
  EXPECT_TRUE(std::equal(untagged.begin(), untagged.end(), file.begin())) << "the audio was touched";
  std::string probed = RunCommand("ffprobe -v error -show_format " + Quoted(path));
  // ffprobe reports the same items with a TAG: prefix.
  for (const char* item : {"TAG:Artist=Sigur Rós\n", "TAG:Track=3\n"})
    EXPECT_NE(probed.find(item), std::string::npos) << item;
  ApeDecode decoded = DecodeApe(dir, path);
  EXPECT_EQ(decoded.errors, "");
  EXPECT_TRUE(decoded.pcm == pcm);
}

TEST_F(Tagging, EmptyOrMissingTextsGiveNoItem) {
  // Empty strings and nullptr alike leave their items out.
  ASSERT_EQ(lib.tag(path.c_str(), "", "Album", nullptr, "", "", "", "12", 0, 0), MAC_ERROR_SUCCESS);
  EXPECT_EQ(Items(), "Album=Album\nTrack=12\n");
}

TEST_F(Tagging, AllTextsEmptyLeavesTheFileWithoutATag) {
  ASSERT_EQ(lib.tag(path.c_str(), "A", "B", "C", "D", "E", "F", "1", 0, 0), MAC_ERROR_SUCCESS);
  // With 1 as the eighth argument and every text empty, the tag is removed and the file is back to
  // its untagged bytes.
  ASSERT_EQ(lib.tag(path.c_str(), "", "", "", "", "", "", "", 1, 0), MAC_ERROR_SUCCESS);
  EXPECT_TRUE(ReadFile(path) == untagged);
}

TEST_F(Tagging, RetaggingReplacesTheTagAndKeepsForeignItemsUnlessClearing) {
  ASSERT_EQ(lib.tag(path.c_str(), "Old Artist", "Old Album", "Old Title", "", "", "1998", "1", 0, 0),
            MAC_ERROR_SUCCESS);
  // mutagen adds this item itself, outside the library.
  Items("Replaygain_Track_Gain", "-6.5 dB");  // an item of another program's making
  ASSERT_EQ(lib.tag(path.c_str(), "New Artist", "New Album", "New Title", "", "", "", "2", 0, 0), MAC_ERROR_SUCCESS);
  // Year was not given again: an empty text removes the old item.
  EXPECT_EQ(Items(),
            "Album=New Album\nArtist=New Artist\nReplaygain_Track_Gain=-6.5 dB\nTitle=New "
            "Title\nTrack=2\n");

  // With 1 as the eighth argument the foreign item goes as well, leaving only Artist.
  ASSERT_EQ(lib.tag(path.c_str(), "Last", "", "", "", "", "", "", 1, 0), MAC_ERROR_SUCCESS);
  EXPECT_EQ(Items(), "Artist=Last\n");
  // One tag (header and footer) behind the untouched audio.
  std::vector<uint8_t> file = ReadFile(path);
  // The size is a 32-byte header, 8 bytes of value length and flags, the key "Artist" with its NUL
  // (7 bytes), "Last" (4 bytes) and a 32-byte footer.
  EXPECT_EQ(file.size(), untagged.size() + 32 + 8 + 7 + 4 + 32);
}

TEST_F(Tagging, AFooterClaimingAMissingHeaderTakesNoAudio) {
  // A tag of one item whose footer says a header comes before it; there is none.
  std::vector<uint8_t> damaged = untagged;
  // The item is a value length of 3, flags of 0, the key "Foo" with its NUL, then "bar": 15 bytes
  // in all.
  const uint8_t item[] = {3, 0, 0, 0, 0, 0, 0, 0, 'F', 'o', 'o', 0, 'b', 'a', 'r'};
  // Preamble; version 2000, bytes with the footer, items, flags (a header comes first), reserved.
  std::vector<uint8_t> footer = {'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X'};
  // The fields are written little-endian: size 15 + 32 = 47, one item, and flags with the top bit
  // set to claim a header.
  for (uint32_t field : {2000u, uint32_t(sizeof item + 32), 1u, 0x80000000u, 0u, 0u})
    for (int shift = 0; shift < 32; shift += 8) footer.push_back(uint8_t(field >> shift));
  damaged.insert(damaged.end(), std::begin(item), std::end(item));
  damaged.insert(damaged.end(), footer.begin(), footer.end());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
  // A header trusted from the footer would start 32 bytes before the item, inside the audio. The
  // new tag must keep the audio and the Foo item intact.
  ASSERT_EQ(lib.tag(path.c_str(), "A", "", "", "", "", "", "", 0, 0), MAC_ERROR_SUCCESS);
  std::vector<uint8_t> file = ReadFile(path);
  ASSERT_GT(file.size(), untagged.size());
  EXPECT_TRUE(std::equal(untagged.begin(), untagged.end(), file.begin())) << "the audio was touched";
  EXPECT_EQ(Items(), "Artist=A\nFoo=bar\n");
}

TEST_F(Tagging, RefusesOldId3AndMissingFiles) {
  // 1 as the ninth argument is refused, and the file is left unchanged.
  EXPECT_NE(lib.tag(path.c_str(), "A", "", "", "", "", "", "", 0, 1), MAC_ERROR_SUCCESS);
  EXPECT_TRUE(ReadFile(path) == untagged);
  // A file that does not exist gives MAC_ERROR_READ, and a null path gives
  // MAC_ERROR_BAD_PARAMETER.
  EXPECT_EQ(lib.tag((dir / "missing.ape").c_str(), "A", "", "", "", "", "", "", 0, 0), MAC_ERROR_READ);
  EXPECT_EQ(lib.tag(nullptr, "A", "", "", "", "", "", "", 0, 0), MAC_ERROR_BAD_PARAMETER);
}

}  // namespace
