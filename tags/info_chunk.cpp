#include "tags/info_chunk.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "disc/track_list.h"
#include "naming/row_text.h"

namespace {

constexpr size_t kTextLimit = 511;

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
  if (text.size() % 2 == 0) written += std::fwrite("", 1, 1, file);
  return written;
}

}  // namespace

size_t WriteInfoChunk(FILE* file, int row) {
  off_t start = ftello(file);
  WriteHeader(file, 0);
  const char* copyright = gSettings.Copyright ? "Yes" : "None";
  const struct {
    const char* id;
    int column;
    const char* fixed;  // a fixed text instead of a row text
  } subchunks[] = {{"IART", kColArtist, nullptr}, {"ICMT", kColComment, nullptr}, {"ICOP", -1, copyright},
                   {"ICRD", kColYear, nullptr},   {"IGNR", kColGenre, nullptr},   {"INAM", kColTitle, nullptr},
                   {"ISFT", -1, "Brindleworth 1.4"}};
  size_t total = 0;
  for (const auto& sub : subchunks) {
    std::string text = sub.fixed ? sub.fixed : RowText(row, sub.column, kTextLimit);
    if (!text.empty()) total += WriteSubchunk(file, sub.id, text);
  }
  off_t end = ftello(file);
  fseeko(file, start, SEEK_SET);
  WriteHeader(file, static_cast<uint32_t>(total + 4));
  fseeko(file, end, SEEK_SET);
  return 12 + total;
}
