/*
 * Fills a zeroed 128-byte buffer as an ID3v1.1 tag and writes it in one call: each text, converted
 * to ISO-8859-1, is copied up to its field width, so shorter texts keep zero padding and byte 125
 * stays zero.
 */
#include "tags/id3v1.h"

#include <cstring>
#include <string>

#include "platform/text_util.h"
#include "tags/genre_list.h"
#include "tags/text_encoding.h"

namespace {
constexpr size_t kGenreLimit = 63;
}  // namespace

size_t WriteId3v1Tag(FILE* file, const TrackTexts& track) {
  unsigned char tag[128] = {'T', 'A', 'G'};
  const struct {
    const std::string& text;
    size_t offset, width;
  } fields[] = {{track.Title, 3, 30},
                {track.Artist, 33, 30},
                {track.Album, 63, 30},
                {track.Year, 93, 4},
                {track.Comment, 97, 28}};
  for (const auto& field : fields) {
    std::string text = ToLatin1(field.text);
    std::memcpy(tag + field.offset, text.data(), std::min(text.size(), field.width));
  }
  // The genre is cut to 63 bytes before the lookup, so only a name that short can match.
  int genre = LookupGenre(CutUtf8(track.Genre, kGenreLimit));
  tag[126] = static_cast<unsigned char>(track.Number);
  tag[127] = genre >= 0 ? static_cast<unsigned char>(genre) : kNoGenre;
  return std::fwrite(tag, 1, sizeof tag, file);
}
