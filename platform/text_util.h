// Small text helpers shared by the file formats of this folder.
#pragma once
#include <string_view>

// ASCII case-insensitive comparison, as the registry and INI files compare names.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The text without leading and trailing spaces and tabs.
std::string_view TrimBlanks(std::string_view text);

// The longest prefix of text that has at most maxBytes bytes and does not end inside a UTF-8
// character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// The number of a device name made of prefix and decimal digits ("sr12" with prefix "sr" gives
// 12); -1 for any other name.
int DeviceNumber(std::string_view name, std::string_view prefix);
