// APEv2 tags: the items of the tag at the end of a file, and a new tag in their place.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TagItem {
  std::string key;
  std::string value;   // UTF-8 text, or whatever an item kept from an older tag holds
  uint32_t flags = 0;  // 0: UTF-8 text, read/write
};

// Replaces the APEv2 tag at the end of the file at path (or appends one where there is none).
// Each of `items` replaces an item of the old tag with the same key (keys compare without case)
// and an empty value removes it; the old tag's other items stay unless clearFirst. Returns a
// MAC_ERROR_* code.
int WriteTag(const char* path, const std::vector<TagItem>& items, bool clearFirst);
