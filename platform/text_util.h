// Small text helpers shared by the file formats of this folder.
#pragma once
#include <string>
#include <string_view>

// ASCII case-insensitive comparison, as the registry and INI files compare names.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The text without leading and trailing spaces and tabs.
std::string_view TrimBlanks(std::string_view text);

// The longest prefix of text that has at most maxBytes bytes and does not end inside a UTF-8
// character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// The length of the well-formed UTF-8 character at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i);
// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Texts from discs and cue sheets come as UTF-8 or as ISO-8859-1 (the CD-Text standard's set):
// the text itself when it is valid UTF-8, otherwise its bytes read as ISO-8859-1 characters.
std::string Utf8OrLatin1(std::string_view text);

// The text with every control character (C0 and DEL; a zero byte included) as a space, for a
// line of a line-based file (playlist, cue sheet, log) that must stay one line.
std::string OneLine(std::string_view text);

// The number of a device name made of prefix and decimal digits ("sr12" with prefix "sr" gives
// 12); -1 for any other name.
int DeviceNumber(std::string_view name, std::string_view prefix);
