/*
 * Byte-level text helpers. They compare and trim ASCII, cut and validate UTF-8, convert Latin-1,
 * flatten control characters and parse device names. The UTF-8 checks share Utf8SequenceLength,
 * which decodes one character and rejects every ill-formed case, so IsValidUtf8 only walks the
 * text by its results.
 */
#include "platform/text_util.h"

#include <cstdint>

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // maxBytes is the index of the first dropped byte. If that byte is a continuation byte, the cut
  // falls inside a character. For "é" (C3 A9) with maxBytes 1, text[1] is A9, so the cut moves to
  // 0 and the result is empty.
  size_t cut = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that was split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // C0 and C1 are excluded because they can only begin overlong two-byte forms. F5 to FF and stray
  // continuation bytes give 0.
  const size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
  // four.
  uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
  static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, which is below 0x800 for three bytes, so it is rejected as overlong.
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Utf8OrLatin1(std::string_view text) {
  // Otherwise every byte is re-encoded, even runs that were valid UTF-8. 0xE9 becomes C3 A9, and
  // ASCII bytes stay as they are.
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

int DeviceNumber(std::string_view name, std::string_view prefix) {
  // At most six digits, so the number stays within 999999 and cannot overflow int. A name equal to
  // the prefix is rejected.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
    return -1;
  int number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return line;
}
