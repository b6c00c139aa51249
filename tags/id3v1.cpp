#include "tags/id3v1.h"

#include <cstring>
#include <string>

#include "disc/track_list.h"
#include "naming/row_text.h"
#include "tags/genre_list.h"
#include "tags/text_encoding.h"

namespace {
constexpr size_t kTextLimit = 511;
constexpr size_t kGenreLimit = 63;
}  // namespace

size_t WriteId3v1Tag(FILE* file, int row) {
  unsigned char tag[128] = {'T', 'A', 'G'};
  static constexpr struct {
    int column;
    size_t offset, width;
  } kFields[] = {{kColTitle, 3, 30}, {kColArtist, 33, 30}, {kColAlbum, 63, 30}, {kColYear, 93, 4}, {kColComment, 97, 28}};
  for (const auto& field : kFields) {
    std::string text = ToLatin1(RowText(row, field.column, kTextLimit));
    std::memcpy(tag + field.offset, text.data(), std::min(text.size(), field.width));
  }
  int genre = LookupGenre(RowText(row, kColGenre, kGenreLimit));
  tag[126] = static_cast<unsigned char>(row + 1);
  tag[127] = genre >= 0 ? static_cast<unsigned char>(genre) : kNoGenre;
  return std::fwrite(tag, 1, sizeof tag, file);
}
