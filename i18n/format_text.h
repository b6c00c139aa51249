// printf-style formatting of texts that may come from a language file. Only %d %i %u %x %X %s %c
// and %% are understood (with '-', '0', a width and an 'l'); each takes the next argument, and an
// argument of the wrong kind or a missing one prints nothing, so a translated text can never read
// memory the caller did not pass.
#pragma once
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

std::string FormatText(const std::string& format, std::initializer_list<TextArg> args);
