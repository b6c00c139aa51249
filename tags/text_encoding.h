// Track texts (UTF-8) in the character sets of the tag formats.
#pragma once
#include <string>
#include <string_view>

// True when every character of text is in ISO-8859-1 (U+0000 to U+00FF).
bool FitsLatin1(std::string_view text);

// The text in ISO-8859-1, each character outside it (and each invalid UTF-8 byte) as "?".
std::string ToLatin1(std::string_view text);

// The text as UTF-16 little-endian with its byte-order mark FF FE; invalid UTF-8 bytes become
// U+FFFD.
std::string ToUtf16WithBom(std::string_view text);

// The text in lower case: ASCII letters and the Latin-1 capitals U+00C0 to U+00DE.
std::string LowerCase(std::string_view text);
