// JSON strings: escapes, and text that is not UTF-8.
#include "cli/json.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonQuote, EscapesAndReplacesWhatIsNotUtf8) {
  // The NUL case is built with an explicit length of 8, since a plain literal would end at the
  // zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
      {"tab\tline\nret\r\x01\x7f", "\"tab\\tline\\nret\\r\\u0001\\u007f\""},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5\""},
      {"Latin-1 caf\xE9!", "\"Latin-1 caf\xEF\xBF\xBD!\""},
      {"overlong \xC0\xAF, surrogate \xED\xA0\x80, cut \xE2\x82",
       "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD, surrogate "
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD, cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
      {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
  };
  // The raw input follows each failure, so the broken case can be found.
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonQuote(text), json) << text;
}

}  // namespace
