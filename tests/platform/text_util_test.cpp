// Texts of unknown character set: UTF-8 is kept, anything else is read as ISO-8859-1.
#include "platform/text_util.h"

#include <gtest/gtest.h>

TEST(Utf8OrLatin1, KeepsUtf8AndReadsEverythingElseAsLatin1) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},
      {"Caf\xe9", "Caf\xc3\xa9"},
      {"\xc0\x80", "\xc3\x80\xc2\x80"},                          // overlong zero
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},              // a surrogate
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},  // past U+10FFFF
      {"ab\xc3", "ab\xc3\x83"},                                  // cut inside a character
      {"\xff\xfe", "\xc3\xbf\xc3\xbe"},
  };
  for (const auto& c : cases) {
    const std::string out = Utf8OrLatin1(c.in);
    EXPECT_EQ(out, c.out) << c.in;
    EXPECT_TRUE(IsValidUtf8(out)) << c.in;
  }
}
