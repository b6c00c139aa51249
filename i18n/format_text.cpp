/*
 * A printf-like formatter over typed arguments, where each conversion uses up the next argument in
 * order. A missing or mismatched argument gives an empty field instead of reading past the list.
 * Flags '-' and '0', a width and any run of 'l' are accepted, and the result is bounded by
 * kFormatMaxResult.
 */
#include "i18n/format_text.h"

namespace {

// Zero padding goes after a leading minus, so "-7" at width 4 becomes "-007".
std::string Pad(std::string body, size_t width, bool left, bool zero) {
  if (body.size() >= width) return body;
  const size_t fill = width - body.size();
  if (left) return body + std::string(fill, ' ');
  if (zero) {
    const size_t sign = !body.empty() && body[0] == '-' ? 1 : 0;
    return body.substr(0, sign) + std::string(fill, '0') + body.substr(sign);
  }
  return std::string(fill, ' ') + body;
}

std::string Digits(unsigned long long value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // The do-while makes a value of zero still give "0".
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value);
  return out;
}

}  // namespace

std::string FormatText(const std::string& format, std::initializer_list<TextArg> args) {
  std::string out;
  auto next = args.begin();
  // The bound is checked only before each step, so one field may overshoot; the trim at the end
  // removes the excess.
  for (size_t i = 0; i < format.size() && out.size() <= kFormatMaxResult; ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    bool left = false, zero = false;
    for (; j < format.size() && (format[j] == '-' || format[j] == '0'); ++j) (format[j] == '-' ? left : zero) = true;
    size_t width = 0;
    for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j)
      if (width <= kFormatMaxWidth) width = width * 10 + (format[j] - '0');  // stops growing past the limit
    while (j < format.size() && format[j] == 'l') ++j;
    if (j >= format.size()) break;
    const char conversion = format[j];
    // A width above the limit is copied out literally together with its conversion letter, and no
    // argument is used up.
    if (width > kFormatMaxWidth) {
      out.append(format, i, j + 1 - i);
      i = j;
      continue;
    }
    i = j;
    if (conversion == '%') {
      out += '%';
      continue;
    }
    // Once the arguments run out, later conversions get null and print only their padding. Unknown
    // conversion letters still use up an argument.
    const TextArg* arg = next != args.end() ? next++ : nullptr;
    std::string body;
    switch (conversion) {
      case 'd':
      case 'i':
        if (arg && arg->isNumber) {
          // The magnitude in unsigned arithmetic: negating the smallest long long overflows.
          const unsigned long long n = static_cast<unsigned long long>(arg->number);
          body = arg->number < 0 ? "-" + Digits(0 - n, 10, false) : Digits(n, 10, false);
        }
        break;
      case 'u':
        if (arg && arg->isNumber) body = Digits(static_cast<unsigned long long>(arg->number), 10, false);
        break;
      case 'x':
      case 'X':
        if (arg && arg->isNumber)
          body = Digits(static_cast<unsigned long long>(arg->number) & 0xFFFFFFFFull, 16, conversion == 'X');
        break;
      case 's':
        if (arg && !arg->isNumber) body = arg->text;
        zero = false;
        break;
      case 'c':
        // A zero character prints nothing, so no NUL byte enters the text.
        if (arg && arg->isNumber && arg->number != 0) body = std::string(1, static_cast<char>(arg->number));
        zero = false;
        break;
      default: break;
    }
    out += Pad(body, width, left, zero);
  }
  if (out.size() > kFormatMaxResult) {
    // If the byte at the bound is a UTF-8 continuation byte, the cut moves back to that
    // character's lead byte, and the character is dropped whole.
    size_t cut = kFormatMaxResult;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    out.resize(cut);
  }
  return out;
}
