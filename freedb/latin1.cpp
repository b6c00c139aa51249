/*
 * Converts between ISO-8859-1 and UTF-8 one byte at a time.
 */
#include "freedb/latin1.h"

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // A byte of 0x80 or above becomes two bytes: 0xE9 gives C3 A9, and 0xA0 gives C2 A0.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool Utf8ToLatin1(std::string_view text, std::string* latin1) {
  latin1->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      *latin1 += static_cast<char>(c);
      continue;
    }
    // Only the two-byte forms C2 80..C3 BF map into ISO-8859-1.
    if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size()) return false;
    unsigned char next = static_cast<unsigned char>(text[i + 1]);
    if ((next & 0xC0) != 0x80) return false;
    *latin1 += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
    ++i;
  }
  return true;
}
