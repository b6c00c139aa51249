// printf-style formatting of the program's texts, which a language file may replace: the
// conversions are applied to the given arguments by their own type, so a translated text whose
// conversions do not match can never read a wrong or missing argument.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

using TextArg = std::variant<int64_t, std::string>;

// Understands %d %i %u %x %X %c %s with an optional "0" flag, width and "l" length, and "%%".
// Each conversion takes the next argument; a number meets %s as decimal digits, a text meets a
// numeric conversion as itself; conversions beyond the arguments produce nothing.
std::string FormatText(const std::string& format, std::initializer_list<TextArg> args);
