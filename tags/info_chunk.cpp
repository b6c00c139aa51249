/*
 * Writes a LIST/INFO chunk by putting down a header with size 0, adding each non-empty subchunk,
 * then seeking back to patch the size with the subchunk bytes plus 4 for "INFO" and returning to
 * the end.
 */
#include "tags/info_chunk.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace {

// An id and a 32-bit little-endian size, so size 5 gives 05 00 00 00.
size_t WriteId(FILE* file, const char* id, uint32_t size) {
  unsigned char bytes[8] = {};
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<unsigned char>(id[i]);
    bytes[4 + i] = static_cast<unsigned char>(size >> (8 * i));
  }
  return std::fwrite(bytes, 1, sizeof bytes, file);
}

size_t WriteHeader(FILE* file, uint32_t size) { return WriteId(file, "LIST", size) + std::fwrite("INFO", 1, 4, file); }

size_t WriteSubchunk(FILE* file, const char* id, const std::string& text) {
  // The terminating zero is counted in the size; an even text length takes one more pad zero.
  size_t written = WriteId(file, id, static_cast<uint32_t>(text.size() + 1));
  written += std::fwrite(text.c_str(), 1, text.size() + 1, file);
  // "None" (4 bytes) is written as 8 header bytes, 5 text bytes and 1 pad, 14 in all; "Yes" takes
  // 12.
  if (text.size() % 2 == 0) written += std::fwrite("", 1, 1, file);
  return written;
}

}  // namespace

size_t WriteInfoChunk(FILE* file, const TrackTexts& track, bool copyright) {
  off_t start = ftello(file);
  WriteHeader(file, 0);
  const std::string copyrightText = copyright ? "Yes" : "None", software = "Brindleworth 1.4";
  const struct {
    const char* id;
    const std::string& text;
  } subchunks[] = {{"IART", track.Artist}, {"ICMT", track.Comment}, {"ICOP", copyrightText}, {"ICRD", track.Year},
                   {"IGNR", track.Genre},  {"INAM", track.Title},   {"ISFT", software}};
  size_t total = 0;
  for (const auto& sub : subchunks)
    if (!sub.text.empty()) total += WriteSubchunk(file, sub.id, sub.text);
  off_t end = ftello(file);
  fseeko(file, start, SEEK_SET);
  WriteHeader(file, static_cast<uint32_t>(total + 4));
  fseeko(file, end, SEEK_SET);
  return 12 + total;
}
