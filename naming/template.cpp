/*
 * Expands name templates in one left-to-right pass, replacing lone digit placeholders with present
 * values and quoting every other character after a percent sign.
 */
#include "naming/template.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string ExpandTemplate(std::string_view tmpl, const TemplateValues& values) {
  std::string out;
  for (size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] != '%') {
      out += tmpl[i];
      continue;
    }
    if (i + 1 >= tmpl.size()) break;
    char next = tmpl[i + 1];
    const bool single = IsDigit(next) && !(i + 2 < tmpl.size() && IsDigit(tmpl[i + 2]));
    // Digits "1" to "9" map to slots 0 to 8, and "0" maps to slot 9.
    const size_t slot = next == '0' ? 9 : static_cast<size_t>(next - '1');
    if (single && values[slot])
      out += *values[slot];
    else
      out += next;
    ++i;
  }
  return out;
}
