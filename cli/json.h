// A small JSON writer for the CLI's --json output. Texts are escaped and always come out as valid
// UTF-8: bytes that are not UTF-8 (Latin-1 disc texts, say) become U+FFFD.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The text for a terminal: control characters (a line break in a file name, an escape sequence)
// are shown as \xNN, so that names cannot rewrite or fake the output around them.
std::string TerminalText(std::string_view text);

// The text as a quoted JSON string.
std::string JsonQuote(std::string_view text);

// Builds one object or array; values are appended in order.
struct JsonObject {
  std::string Body;
  JsonObject& Add(std::string_view key, std::string_view text);
  JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
  JsonObject& Add(std::string_view key, long long number);
  JsonObject& Add(std::string_view key, int number) { return Add(key, static_cast<long long>(number)); }
  JsonObject& AddBool(std::string_view key, bool value);
  JsonObject& AddRaw(std::string_view key, std::string_view json);
  std::string Text() const { return "{" + Body + "}"; }
};

struct JsonArray {
  std::string Body;
  JsonArray& AddRaw(std::string_view json);
  std::string Text() const { return "[" + Body + "]"; }
};
