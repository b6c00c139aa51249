/*
 * Holds the genre names, parsed from the built-in resource or from given data, in one list that
 * GenreCount, GenreName and LookupGenre read.
 */
#include "tags/genre_list.h"

#include <cstring>
#include <vector>

#include "tags/text_encoding.h"

extern const unsigned char kGenreResource[];
extern const size_t kGenreResourceSize;

namespace {
std::vector<std::string> gGenres;
}  // namespace

int LoadGenreList() { return LoadGenreList(kGenreResource, kGenreResourceSize); }

int LoadGenreList(const unsigned char* data, size_t size) {
  gGenres.clear();
  std::vector<std::string> names;
  size_t pos = 0;
  // The data must hold kGenreCount names, each followed by two zero bytes. An empty name, a
  // missing second zero, or data that runs out returns 0 and leaves the list empty, because it was
  // cleared first.
  while (static_cast<int>(names.size()) < kGenreCount) {
    const void* end = pos < size ? std::memchr(data + pos, 0, size - pos) : nullptr;
    if (!end) return 0;
    size_t length = static_cast<const unsigned char*>(end) - (data + pos);
    if (length == 0 || pos + length + 1 >= size || data[pos + length + 1] != 0) return 0;
    names.emplace_back(reinterpret_cast<const char*>(data + pos), length);
    pos += length + 2;
  }
  gGenres = std::move(names);
  return 1;
}

int GenreCount() { return static_cast<int>(gGenres.size()); }

std::string GenreName(int index) { return index >= 0 && index < GenreCount() ? gGenres[index] : std::string(); }

int LookupGenre(std::string_view text) {
  std::string lowered = LowerCase(text);
  for (int i = 0; i < GenreCount(); ++i)
    if (LowerCase(gGenres[i]) == lowered) return i;
  return -1;
}
