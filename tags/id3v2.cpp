#include "tags/id3v2.h"

#include <sys/types.h>

#include <string>

#include "platform/text_util.h"
#include "tags/genre_list.h"
#include "tags/text_encoding.h"

namespace {

constexpr size_t kGenreLimit = 127;
constexpr size_t kCommentLimit = 507;

void PutBigEndian(unsigned char* out, uint32_t value) {
  out[0] = static_cast<unsigned char>(value >> 24);
  out[1] = static_cast<unsigned char>(value >> 16);
  out[2] = static_cast<unsigned char>(value >> 8);
  out[3] = static_cast<unsigned char>(value);
}

size_t WriteHeader(FILE* file, uint32_t tagSize) {
  if (tagSize > 0x0FFFFFFF) tagSize = 0x0FFFFFFF;
  unsigned char header[10] = {'I', 'D', '3', 3, 0, 0};
  for (int i = 0; i < 4; ++i) header[9 - i] = static_cast<unsigned char>((tagSize >> (7 * i)) & 0x7F);
  return std::fwrite(header, 1, sizeof header, file);
}

// One frame: the header, the encoding byte, then prefix (the comment's language and empty
// description) and text in that encoding. Returns the bytes written.
size_t WriteFrame(FILE* file, const char* id, const std::string& text, bool comment) {
  const bool latin1 = FitsLatin1(text);
  std::string data(1, latin1 ? '\0' : '\1');
  if (comment) data += latin1 ? std::string("eng\0", 4) : std::string("eng\xFF\xFE\0\0", 7);
  data += latin1 ? ToLatin1(text) : ToUtf16WithBom(text);
  unsigned char header[10] = {};
  for (int i = 0; i < 4; ++i) header[i] = static_cast<unsigned char>(id[i]);
  PutBigEndian(header + 4, static_cast<uint32_t>(data.size()));
  return std::fwrite(header, 1, sizeof header, file) + std::fwrite(data.data(), 1, data.size(), file);
}

}  // namespace

size_t WriteId3v2Tag(FILE* file, const TrackTexts& track) {
  size_t total = 0;
  WriteHeader(file, 0);
  const struct {
    const char* id;
    const std::string& text;
  } textFrames[] = {{"TIT2", track.Title}, {"TPE1", track.Artist}, {"TALB", track.Album}, {"TYER", track.Year}};
  for (const auto& frame : textFrames)
    if (!frame.text.empty()) total += WriteFrame(file, frame.id, frame.text, false);
  std::string genre(CutUtf8(track.Genre, kGenreLimit));
  if (!genre.empty()) {
    // A genre outside the list is written as its plain text, not as "(-1)".
    int index = LookupGenre(genre);
    std::string content = index >= 0 ? "(" + std::to_string(index) + ")" + LowerCase(genre) : genre;
    total += WriteFrame(file, "TCON", content, false);
  }
  std::string comment(CutUtf8(track.Comment, kCommentLimit));
  if (!comment.empty()) total += WriteFrame(file, "COMM", comment, true);
  total += WriteFrame(file, "TRCK", std::to_string(track.Number), false);
  total += WriteFrame(file, "TENC", "Brindleworth 1.4", false);

  off_t end = ftello(file);
  fseeko(file, 0, SEEK_SET);
  WriteHeader(file, static_cast<uint32_t>(total));
  fseeko(file, end, SEEK_SET);
  return 10 + total;
}
