// The genre list: 147 names in ID3v1 index order, built from the program's resource at start-up.
// Loaded once before any other thread reads it; read-only afterwards.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

constexpr int kGenreCount = 147;
// The ID3v1 genre byte for "no genre".
constexpr unsigned char kNoGenre = 255;

// Builds the list from the resource compiled into the program. Returns 1, or 0 and leaves the
// list empty when the resource is damaged (start-up then shows error 3 and ends).
int LoadGenreList();

// Builds the list from resource bytes: names, each followed by two zero bytes, in index order;
// the names behind the 147th are ignored. Returns 1, or 0 and leaves the list empty when the
// bytes hold fewer than 147 well-formed names.
int LoadGenreList(const unsigned char* data, size_t size);

// The number of names loaded: kGenreCount, or 0 before a successful load.
int GenreCount();

// The name at index; empty for an index out of range.
std::string GenreName(int index);

// The index of the name equal to the whole text without regard to case (no trimming, no prefix
// match); -1 when there is none.
int LookupGenre(std::string_view text);
