/*
 * Checks the RIFF LIST/INFO chunk WriteInfoChunk writes. It holds sub-chunks in id order, each
 * with a little-endian size that counts the terminating zero, padded to an even length. ICOP is
 * always there as Yes or None, the encoder text comes last and the album is left out. An
 * independent reader then finds the texts in a WAV file.
 */
#include "tags/info_chunk.h"

#include "tags_fixture.h"

namespace {

std::string Le32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
  return out;
}

std::string Sub(const std::string& id, const std::string& text) {
  // The size counts text plus terminator. An odd text length needs only the terminator to end
  // even, while an even one adds a pad zero; for example, None takes 8+4+2 = 14 bytes.
  return id + Le32(static_cast<uint32_t>(text.size() + 1)) + text + std::string(text.size() % 2 ? 1 : 2, '\0');
}

}  // namespace

TEST_F(TagsTest, InfoChunkWithoutTexts) {
  const TrackTexts track{.Number = 1};
  // 52 is 12 for LIST, size and INFO, plus 14 for ICOP None and 26 for the encoder text; Yes takes
  // two bytes less.
  struct Case {
    uint32_t copyright;
    const char* text;
    size_t length;
  } cases[] = {{0, "None", 52}, {1, "Yes", 50}};
  for (const Case& c : cases) {
    size_t result = 0;
    long position = 0;
    std::string bytes =
        Write([&](FILE* f) { return WriteInfoChunk(f, track, c.copyright != 0); }, &result, &position, "next");
    EXPECT_EQ(result, c.length);
    EXPECT_EQ(position, static_cast<long>(c.length));
    EXPECT_EQ(bytes, "LIST" + Le32(static_cast<uint32_t>(c.length - 8)) + "INFO" + Sub("ICOP", c.text) +
                         Sub("ISFT", "Brindleworth 1.4") + "next");
  }
}

TEST_F(TagsTest, InfoChunkOrderPadsAndAReaderSeesTheTexts) {
  const TrackTexts track{"Title \xC3\xA9t\xC3\xA9", "Pop", "Album is never written", "2004", "Rock", "Odd", 3};
  // A WAV file with a short data chunk, then the INFO chunk, as the WAV writer lays it out.
  const std::string format = "fmt " + Le32(16) + std::string("\x01\x00\x02\x00", 4) + Le32(44100) + Le32(176400) +
                             std::string("\x04\x00\x10\x00", 4);
  const std::string data = "data" + Le32(8) + std::string(8, '\0');
  size_t result = 0;
  std::string bytes = Write(
      [&](FILE* f) {
        std::string head = "RIFF" + Le32(0) + "WAVE" + format + data;
        std::fwrite(head.data(), 1, head.size(), f);
        size_t chunk = WriteInfoChunk(f, track, false);
        // The RIFF size was written as 0 and is patched once the chunk's length is known: 4 for
        // WAVE plus every chunk after it. Seeking back to the end keeps the fixture's later writes
        // and ftell behind the chunk.
        std::fseek(f, 4, SEEK_SET);
        std::string riffSize = Le32(static_cast<uint32_t>(4 + format.size() + data.size() + chunk));
        std::fwrite(riffSize.data(), 1, 4, f);
        std::fseek(f, 0, SEEK_END);
        return chunk;
      },
      &result);
  std::string chunk = bytes.substr(12 + format.size() + data.size());
  EXPECT_EQ(chunk, "LIST" + Le32(static_cast<uint32_t>(result - 8)) + "INFO" + Sub("IART", "Pop") + Sub("ICMT", "Odd") +
                       Sub("ICOP", "None") + Sub("ICRD", "2004") + Sub("IGNR", "Rock") +
                       Sub("INAM", "Title \xC3\xA9t\xC3\xA9") + Sub("ISFT", "Brindleworth 1.4"));
  // Offset 20 is just past LIST, size, INFO and the 8-byte IART header.
  EXPECT_EQ(chunk.substr(20, 6), std::string("Pop\0IC", 6)) << "odd length: one zero, no pad";

  std::string command =
      "ffprobe -v error -show_entries format_tags -of default=noprint_wrappers=1 '" + path_.string() + "'";
  EXPECT_EQ(Output(command),
            "TAG:artist=Pop\nTAG:comment=Odd\nTAG:copyright=None\nTAG:date=2004\nTAG:genre=Rock\n"
            "TAG:title=Title \xC3\xA9t\xC3\xA9\nTAG:encoder=Brindleworth 1.4\n");
}
