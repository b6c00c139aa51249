// A language file decides the format string: hostile ones must give a bounded text, never an
// out-of-memory abort.
#include <gtest/gtest.h>

#include <string>

#include "i18n/format_text.h"

namespace {

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(FormatTextBounds, FieldsWiderThanTheLimitArePrintedAsTheyStand) {
  struct Case {
    std::string format, expected;
  };
  const std::string limit = std::to_string(kFormatMaxWidth), over = std::to_string(kFormatMaxWidth + 1);
  const Case cases[] = {
      // The wide field takes no argument: the next field gets it.
      {"%99999999999d|%d", "%99999999999d|1"},
      {"%-0" + over + "ls|%d", "%-0" + over + "ls|1"},
      {"%184467440737095516170d", "%184467440737095516170d"},  // would wrap a 64-bit width
      {"%" + over + "%", "%" + over + "%"},
      {"%" + limit + "d", std::string(kFormatMaxWidth - 1, ' ') + "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, {1, 2}), c.expected) << c.format;
}

TEST(FormatTextBounds, ResultStopsAtTheLimitOnACharacterBoundary) {
  // Many fields of the largest width, a long argument repeated, and a long plain text with
  // two-byte characters placed so that the limit falls inside one of them.
  const std::string wide = "%" + std::to_string(kFormatMaxWidth) + "d";
  const std::string longArg(kFormatMaxResult / 2, 'a');
  EXPECT_EQ(FormatText(Repeat(wide, 1000), {1}).size(), kFormatMaxResult);
  EXPECT_EQ(FormatText("%s%s%s", {longArg, longArg, longArg}), longArg + longArg);
  const std::string text = FormatText("x" + Repeat("\xc3\xa9", kFormatMaxResult), {});
  ASSERT_EQ(text.size(), kFormatMaxResult - 1);
  EXPECT_EQ(text.substr(text.size() - 2), "\xc3\xa9");
  // A text of exactly the limit is whole.
  EXPECT_EQ(FormatText(std::string(kFormatMaxResult, 'b'), {}).size(), kFormatMaxResult);
}

}  // namespace
