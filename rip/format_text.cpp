/*
 * A printf-like formatter over a typed argument list. FormatText scans the format, copies plain
 * text, and parses each % into a zero flag, width, ignored "l" and conversion letter. Convert
 * renders the next argument by its own type, and FormatText then pads the result to the width.
 */
#include "rip/format_text.h"

#include <cctype>

namespace {

std::string Digits(uint64_t v, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // do-while, so that 0 still yields "0".
  do {
    out.insert(out.begin(), digits[v % base]);
    v /= base;
  } while (v);
  return out;
}

std::string Convert(char conversion, const TextArg& arg) {
  if (const std::string* text = std::get_if<std::string>(&arg)) return *text;
  const int64_t v = std::get<int64_t>(arg);
  switch (conversion) {
    case 'c': return std::string(1, static_cast<char>(v));
    // x, X and u take the low 32 bits, so -1 gives ffffffff and 4294967295.
    case 'x': return Digits(static_cast<uint32_t>(v), 16, false);
    case 'X': return Digits(static_cast<uint32_t>(v), 16, true);
    case 'u': return Digits(static_cast<uint32_t>(v), 10, false);
    // Negating v+1 and adding 1 after the cast keeps INT64_MIN from overflowing.
    default: return v < 0 ? "-" + Digits(static_cast<uint64_t>(-(v + 1)) + 1, 10, false) : Digits(v, 10, false);
  }
}

}  // namespace

std::string FormatText(const std::string& format, std::initializer_list<TextArg> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    bool zero = j < format.size() && format[j] == '0';
    if (zero) ++j;
    size_t width = 0;
    // The width < 64 bound keeps the width from growing without limit on a long run of digits.
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && width < 64)
      width = width * 10 + (format[j++] - '0');
    while (j < format.size() && format[j] == 'l') ++j;
    // A format that ends inside a conversion drops that unfinished conversion.
    if (j >= format.size()) break;
    const char conversion = format[j];
    if (std::string("diuxXcs").find(conversion) == std::string::npos) {
      out.append(format, i, j - i + 1);  // not a conversion we know: kept as written
      i = j;
      continue;
    }
    i = j;
    // A conversion past the last argument is consumed and writes nothing.
    if (next == args.end()) continue;
    std::string value = Convert(conversion, *next++);
    if (value.size() < width) {
      const bool pad = zero && conversion != 's' && conversion != 'c';
      // Zero padding goes after a minus sign, so -5 with %04d gives "-005". Texts and characters
      // are always padded with spaces.
      const size_t sign = pad && !value.empty() && value[0] == '-' ? 1 : 0;
      value.insert(sign, width - value.size(), pad ? '0' : ' ');
    }
    out += value;
  }
  return out;
}
