// FormatText against format strings a translator could write: whatever the format asks, only the
// arguments the caller passed are read, each as the kind it is, and the text stays bounded (never an
// out-of-memory abort).
#include "i18n/format_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(FormatText, FieldsWiderThanTheLimitArePrintedAsTheyStand) {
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

TEST(FormatText, ResultStopsAtTheLimitOnACharacterBoundary) {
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

TEST(FormatText, HostileFormatsReadOnlyWhatWasPassed) {
  const struct {
    const char* format;
    std::string expected;
    const char* why;
  } cases[] = {
      {"Track %d as '%s' (%s)", "Track 7 as 'x' ()", "a missing argument prints nothing"},
      {"%s %s %s", " x ", "a number asked as text prints nothing"},
      {"%d%d", "7", "a text asked as a number prints nothing"},
      {"%q%s", "x", "an unknown conversion takes its argument, printing nothing"},
      {"100%% %d%%", "100% 7%", "%% is a percent sign and takes no argument"},
      {"%%d %%s", "%d %s", "an escaped conversion is plain text"},
      {"end %", "end ", "a lone percent sign at the end is dropped"},
      {"%ld|%lls", "7|x", "length letters are skipped"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, {7, "x"}), c.expected) << c.format << ": " << c.why;
}

TEST(FormatText, ConversionsFlagsAndWidths) {
  EXPECT_EQ(FormatText("%5d|%-5s|%05d|%5s", {42, "ab", -42, "longer"}), "   42|ab   |-0042|longer");
  EXPECT_EQ(FormatText("%x %X %08x %u %i", {255, 255, -1, 3000000000LL, -3}), "ff FF ffffffff 3000000000 -3");
  EXPECT_EQ(FormatText("%c%c%c", {'O', 'K', '\0'}), "OK") << "a zero character prints nothing";
  EXPECT_EQ(FormatText("%s", {"%d%s%n"}), "%d%s%n") << "an argument's text is never a format";
  EXPECT_EQ(FormatText("%2000d", {1}), std::string(1999, ' ') + "1") << "a long width pads, nothing more";
  EXPECT_EQ(FormatText("%s\n\nError code: %ld", {"Invalid argument", 22}), "Invalid argument\n\nError code: 22");
  EXPECT_EQ(FormatText("%d %d", {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()}),
            "-9223372036854775808 9223372036854775807");
}

}  // namespace
