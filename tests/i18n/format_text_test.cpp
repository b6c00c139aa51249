// FormatText against format strings a translator could write: whatever the format asks, only the
// arguments the caller passed are read, each as the kind it is.
#include "i18n/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
}

}  // namespace
