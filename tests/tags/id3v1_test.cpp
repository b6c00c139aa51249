/*
 * Checks the 128-byte ID3v1 tag that WriteId3v1Tag writes at the file's position. The fields are
 * fixed-width Latin-1, cut or zero-padded, followed by a track byte and a genre byte taken from
 * the genre list the fixture loads, and mutagen reads the result back.
 */
#include "tags/id3v1.h"

#include "tags_fixture.h"

TEST_F(TagsTest, Id3v1EmptyTrack) {
  const TrackTexts track{.Number = 1};
  size_t result = 0;
  long position = 0;
  std::string bytes = Write([&](FILE* f) { return WriteId3v1Tag(f, track); }, &result, &position);
  EXPECT_EQ(result, 128u);
  EXPECT_EQ(position, 128);
  // After TAG, 123 zeros fill the title, artist, album, year and comment fields and the zero at
  // byte 125; then come track 1 and 0xFF, the genre byte when no genre is given.
  EXPECT_EQ(bytes, "TAG" + std::string(123, '\0') + "\x01\xFF");
}

TEST_F(TagsTest, Id3v1FieldsCutPaddedAndReadBack) {
  const TrackTexts track{std::string(30, 'T') + "cut",
                         "Art\xC3\xADst \xE2\x82\xAC",
                         "Album",
                         "19999",
                         "rOcK",
                         std::string(27, 'c') + "\xC3\xA9" + "x",
                         5};
  size_t result = 0;
  std::string bytes = Write([&](FILE* f) { return WriteId3v1Tag(f, track); }, &result);
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(3, 30), std::string(30, 'T')) << "35 characters are cut to 30";
  EXPECT_EQ(bytes.substr(33, 30), "Art\xEDst ?" + std::string(22, '\0')) << "ISO-8859-1, '?' for the euro sign";
  EXPECT_EQ(bytes.substr(63, 30), "Album" + std::string(25, '\0'));
  EXPECT_EQ(bytes.substr(93, 4), "1999") << "no terminator behind a full field";
  // The comment field is 28 bytes: 27 c's, the two-byte UTF-8 character stored as one Latin-1
  // byte, and the trailing x cut off.
  EXPECT_EQ(bytes.substr(97, 28), std::string(27, 'c') + "\xE9");
  EXPECT_EQ(bytes.substr(125), std::string("\0\x05\x11", 3));
  // mutagen shows an ID3v1 tag as version 2.1 frames; TCON is the genre number.
  EXPECT_EQ(ReadWithMutagen(), "v2.1\nTIT2|0|" + std::string(30, 'T') +
                                   "\nTPE1|0|Art\xC3\xADst ?\nTALB|0|Album\nTDRC|0|1999\nCOMM|0|eng|ID3v1 Comment|" +
                                   std::string(27, 'c') + "\xC3\xA9\nTRCK|0|5\nTCON|0|17\n");
}

TEST_F(TagsTest, Id3v1GenreByte) {
  // Names match regardless of case but not with a trailing blank. Unknown or empty names give 255,
  // while Blues shows that 0 is a real genre number.
  struct Case {
    const char* genre;
    unsigned char expected;
  } cases[] = {{"Rock", 17}, {"ROCK", 17}, {"Rock ", 255}, {"SynthPop", 255}, {"JPop", 146}, {"", 255}, {"Blues", 0}};
  for (const Case& c : cases) {
    const TrackTexts track{.Genre = c.genre, .Number = 1};
    size_t result = 0;
    std::string bytes = Write([&](FILE* f) { return WriteId3v1Tag(f, track); }, &result);
    EXPECT_EQ(static_cast<unsigned char>(bytes[127]), c.expected) << c.genre;
  }
}
