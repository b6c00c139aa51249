/*
 * Converts UTF-8 track texts for the tag formats; every conversion but LowerCase first decodes to
 * code points with Decode, so invalid bytes are handled the same way throughout.
 */
#include "tags/text_encoding.h"

#include <cstdint>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code points of a UTF-8 text; an invalid or cut sequence gives U+FFFD for its first byte.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte fixes the length: C3 A9 ("é") gives length 2 and cp 0x03, then 0x03 << 6 |
    // 0x29 = 0xE9.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      valid = (byte(i + k) & 0xC0) == 0x80;
      cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms (C0 80 decodes to 0, under the two-byte minimum 0x80), values past U+10FFFF
    // and surrogates are refused.
    valid = valid && cp >= kMinimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    out.push_back(valid ? cp : kReplacement);
    // A refused sequence advances one byte, so the next byte is tried as a lead.
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace

bool FitsLatin1(std::string_view text) {
  for (char32_t cp : Decode(text))
    if (cp > 0xFF) return false;
  return true;
}

std::string ToLatin1(std::string_view text) {
  std::string out;
  for (char32_t cp : Decode(text)) out += cp <= 0xFF ? static_cast<char>(cp) : '?';
  return out;
}

std::string ToUtf16WithBom(std::string_view text) {
  std::string out = "\xFF\xFE";
  const auto unit = [&out](uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (char32_t cp : Decode(text)) {
    if (cp < 0x10000) {
      unit(cp);
    } else {
      // A surrogate pair: U+1F600 gives D83D DE00, each unit written low byte first.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0..U+00DE (but U+00D7, the multiplication sign) are C3 80..C3 9E.
      unsigned char next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      // The byte after C3 is skipped whether or not it was changed, so the ASCII test never sees a
      // continuation byte.
      ++i;
    }
  }
  return out;
}
