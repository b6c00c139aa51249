/*
 * Helpers that reduce a language-file text to what must match its English form: its escapes,
 * printf and numbered fields, zero-separated list parts, and menu accelerator.
 */
#include "tests/resources/lng_checks.h"

#include <cctype>
#include <regex>

#include "i18n/language.h"

std::string Unescape(std::string_view value, bool* unknown) {
  *unknown = false;
  // Stopping before the last byte means a trailing backslash is never examined. The ++i skips the
  // escaped character, so "\\\\n" counts as one known escape.
  for (size_t i = 0; i + 1 < value.size(); ++i) {
    if (value[i] != '\\') continue;
    const char escaped = value[++i];
    if (escaped != 'n' && escaped != 't' && escaped != '0' && escaped != '\\') *unknown = true;
  }
  // The loop only flags unknown escapes; UnescapeText does the conversion.
  return UnescapeText(value);
}

std::vector<std::string> Placeholders(std::string_view text) {
  // Matches "%%", a printf conversion with optional flags, width, precision and length, or '%'
  // plus one digit; "%02d of %1" yields "%02d" and "%1".
  static const std::regex field(R"(%(%|[-+ #0]*\d*(\.\d+)?(hh|h|ll|l|z)?[diouxXcsp]|\d))");
  std::vector<std::string> fields;
  std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), field); it != std::sregex_iterator(); ++it)
    fields.push_back(it->str());
  return fields;
}

std::vector<std::string> ListParts(std::string_view text) {
  std::vector<std::string> parts;
  // A leading zero ends the list, so "a\0b\0\0" yields {"a","b"} and the final zero is not a part.
  while (!text.empty() && text.front() != '\0') {
    size_t end = text.find('\0');
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return parts;
}

std::string Accelerator(std::string_view caption, int* count) {
  *count = 0;
  std::string key;
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // "&&" is a literal ampersand, not a marker, and both characters are skipped.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    ++*count;
    unsigned char c = static_cast<unsigned char>(caption[i + 1]);
    // The byte count comes from the UTF-8 lead byte. A later marker overwrites key, so the last
    // one wins.
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    key = std::string(caption.substr(i + 1, length));
    if (length == 1) key[0] = static_cast<char>(std::tolower(c));
  }
  return key;
}
