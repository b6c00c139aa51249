/*
 * Checks the ID3v2.3 tag WriteId3v2Tag writes: a 10-byte header with a synchsafe size, then text
 * frames in a fixed order. Empty texts are left out, and track and encoder frames are present in
 * every case shown. Each text is ISO-8859-1 when it fits, otherwise UTF-16 with a byte-order mark.
 */
#include "tags/id3v2.h"

#include "tags_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// A text frame as the writer must lay it out in ISO-8859-1.
std::string Frame(const std::string& id, const std::string& text) {
  // The frame size counts the text plus its leading encoding byte and is plain big-endian, not
  // synchsafe; two zero flag bytes and encoding 0 follow it.
  uint32_t size = static_cast<uint32_t>(text.size() + 1);
  return id + Bytes({int(size >> 24), int(size >> 16 & 0xFF), int(size >> 8 & 0xFF), int(size & 0xFF), 0, 0, 0}) + text;
}

}  // namespace

TEST_F(TagsTest, Id3v2TrackWithoutTextsHoldsNumberAndEncoder) {
  const TrackTexts track{.Number = 1};
  size_t result = 0;
  long position = 0;
  std::string bytes = Write([&](FILE* f) { return WriteId3v2Tag(f, track); }, &result, &position, "AUDIO");
  EXPECT_EQ(result, 49u);
  EXPECT_EQ(position, 49);
  // Version 3.0, no flags and a tag size of 39: a 12-byte TRCK frame plus a 27-byte encoder frame.
  // AUDIO behind it shows that the writer stops at the tag's end.
  EXPECT_EQ(bytes,
            "ID3" + Bytes({3, 0, 0, 0, 0, 0, 0x27}) + Frame("TRCK", "1") + Frame("TENC", "Brindleworth 1.4") + "AUDIO");
}

TEST_F(TagsTest, Id3v2FramesInOrderWithSynchsafeTagSize) {
  // Frames of 160 (title of 149), 13 and 27 bytes: a tag size of 200, synchsafe 00 00 01 48.
  TrackTexts track{.Title = std::string(149, 't'), .Number = 12};
  size_t result = 0;
  std::string bytes = Write([&](FILE* f) { return WriteId3v2Tag(f, track); }, &result);
  EXPECT_EQ(result, 210u);
  EXPECT_EQ(bytes.substr(0, 10), "ID3" + Bytes({3, 0, 0, 0, 0, 0x01, 0x48}));
  EXPECT_EQ(bytes.substr(10, 8), "TIT2" + Bytes({0, 0, 0, 150}));
  EXPECT_EQ(bytes.substr(170), Frame("TRCK", "12") + Frame("TENC", "Brindleworth 1.4"));

  track = {"Title", "Artist", "Album", "1999", "Hard Rock", "Live", 12};
  bytes = Write([&](FILE* f) { return WriteId3v2Tag(f, track); }, &result);
  // Size 9 is the encoding byte, the three-byte language, the terminator of an empty description
  // and the four text bytes.
  std::string comment = "COMM" + Bytes({0, 0, 0, 9, 0, 0, 0}) + "eng" + Bytes({0}) + "Live";
  // A listed genre becomes its number in parentheses followed by the name in lower case.
  EXPECT_EQ(bytes.substr(10), Frame("TIT2", "Title") + Frame("TPE1", "Artist") + Frame("TALB", "Album") +
                                  Frame("TYER", "1999") + Frame("TCON", "(79)hard rock") + comment +
                                  Frame("TRCK", "12") + Frame("TENC", "Brindleworth 1.4"));
  EXPECT_EQ(result, bytes.size());
  EXPECT_EQ(ReadWithMutagen(),
            "v2.3\nTIT2|0|Title\nTPE1|0|Artist\nTALB|0|Album\nTYER|0|1999\nTCON|0|(79)hard rock\n"
            "COMM|0|eng||Live\nTRCK|0|12\nTENC|0|Brindleworth 1.4\n");
}

TEST_F(TagsTest, Id3v2TextsOutsideLatin1AreUtf16) {
  const TrackTexts first{
      "Caf\xC3\xA9", "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0", "", "", "Rock", "\xE2\x9C\x93 ok", 1};
  const TrackTexts second{.Genre = "Neue Deutsche Welle", .Number = 2};
  size_t result = 0;
  std::string bytes = Write([&](FILE* f) { return WriteId3v2Tag(f, first); }, &result);
  EXPECT_EQ(bytes.substr(10, 15), Frame("TIT2", "Caf\xE9")) << "ISO-8859-1, one byte for the e acute";
  // Size 15 is encoding 1, the FF FE byte-order mark and six two-byte characters, with no
  // terminator.
  EXPECT_EQ(bytes.substr(25, 13), "TPE1" + Bytes({0, 0, 0, 15, 0, 0, 1, 0xFF, 0xFE}));
  EXPECT_EQ(ReadWithMutagen(),
            "v2.3\nTIT2|0|Caf\xC3\xA9\nTPE1|1|\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0\nTCON|0|(17)rock\n"
            "COMM|1|eng||\xE2\x9C\x93 ok\nTRCK|0|1\nTENC|0|Brindleworth 1.4\n");
  Write([&](FILE* f) { return WriteId3v2Tag(f, second); }, &result);
  // A genre not in the list is written as given, with no number.
  EXPECT_EQ(ReadWithMutagen(), "v2.3\nTCON|0|Neue Deutsche Welle\nTRCK|0|2\nTENC|0|Brindleworth 1.4\n");
}
