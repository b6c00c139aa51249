// printf-style formatting of texts that may come from a language file. Only %d %i %u %x %X %s %c
// and %% are understood (with '-', '0', a width and an 'l'); each takes the next argument, and an
// argument of the wrong kind or a missing one prints nothing, so a translated text can never read
// memory the caller did not pass.
//
// A language file decides the format, so its demands are bounded: a field wider than
// kFormatMaxWidth is no field (the directive is printed as it stands and takes no argument), and
// the result stops at kFormatMaxResult bytes (cut at a UTF-8 character boundary). A language file
// value holds at most 2047 bytes and the program's texts ask for widths of two digits, so no real
// text comes near either limit.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>

struct TextArg {
  TextArg(long long n) : isNumber(true), number(n) {}
  TextArg(int n) : isNumber(true), number(n) {}
  TextArg(unsigned n) : isNumber(true), number(n) {}
  TextArg(long n) : isNumber(true), number(n) {}
  TextArg(char c) : isNumber(true), number(static_cast<unsigned char>(c)) {}
  TextArg(const char* s) : isNumber(false), text(s ? s : "") {}
  TextArg(const std::string& s) : isNumber(false), text(s) {}
  bool isNumber;
  long long number = 0;
  std::string text;
};

constexpr size_t kFormatMaxWidth = 2048;
constexpr size_t kFormatMaxResult = 65536;

std::string FormatText(const std::string& format, std::initializer_list<TextArg> args);
