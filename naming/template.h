// Name templates: "%1" to "%9" and "%0" stand for numbered values; any other "%" quotes the next
// character.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// Values 1 to 9 and 0 of a template, values[0] being "%1" and values[9] "%0". An absent value
// leaves its placeholder to the quoting rule ("%8" gives "8"); a present value may be empty.
using TemplateValues = std::array<std::optional<std::string>, 10>;

// Expands the template from left to right: "%" and a digit not followed by another digit
// gives the value when it is present; any other "%" is dropped and the next character copied
// ("%%" gives "%", "%12" gives "12"); a "%" at the end is dropped.
std::string ExpandTemplate(std::string_view tmpl, const TemplateValues& values);
