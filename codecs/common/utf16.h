// UTF-8 and UTF-16 (little-endian code units, as the WMA writer's texts) in
// both directions. Malformed input becomes U+FFFD, so a text never stops
// half-way.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Lead bytes set how many continuation bytes follow: below 0x80 none, 0xC2–0xDF one, 0xE0–0xEF
// two, 0xF0–0xF7 three. The bytes 0x80–0xC1 (stray continuation bytes and the leads of overlong
// two-byte forms) get -1.
inline std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : byte >= 0xF0 && byte < 0xF8 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 ? 1 : -1;
    char32_t cp = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
    // The whole sequence must lie inside text, so with extra 2 the bytes at i+1 and i+2 must both
    // exist.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3F);
    }
    // Two-byte overlongs are already excluded by the 0xC2 floor. Here E0 80 80 yields cp 0, below
    // 0x800, and is refused.
    bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    // On any fault only the lead byte is consumed, so each following byte is judged again. A
    // cut-off E2 82 at the end becomes two U+FFFD.
    if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    // Above the BMP the code point becomes a surrogate pair. U+1F600 leaves 0xF600 after the
    // subtraction, giving 0xD83D then 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// units: UTF-16 code units, read up to count or the first zero unit.
inline std::string Utf16ToUtf8(const uint16_t *units, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && units[i] != 0; ++i) {
    char32_t cp = units[i];
    // A high surrogate directly followed by a low one is joined, and the second unit is consumed.
    // D83D DE00 gives 0x1F600, while an unpaired surrogate becomes U+FFFD.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp < 0xE000)
      cp = 0xFFFD;
    // The value decides the width, from one to four bytes; U+00E9 becomes C3 A9.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}
