/*
 * Builds JSON text by string concatenation: JsonQuote escapes each value, and JsonObject and
 * JsonArray append comma-separated entries to Body. Nesting works by passing one builder's Text()
 * into another's AddRaw. TerminalText is the plain-text counterpart for lines printed to a
 * terminal.
 */
#include "cli/json.h"

#include <cstdio>

#include "platform/text_util.h"

std::string TerminalText(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // Bytes from 0x80 up pass unchanged, so multibyte UTF-8 stays readable; only C0 controls and
    // DEL change, ESC becoming \x1B.
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A length of 0 marks a byte that starts no valid sequence; only that one byte is replaced,
    // and scanning resumes at the next byte.
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    // A complete multibyte sequence is copied whole, since JSON needs no escape for it.
    if (length > 1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  return out + "\"";
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
  // The comma goes only between entries, so an empty builder gives {} or [].
  if (!Body.empty()) Body += ",";
  Body += JsonQuote(key);
  Body += ":";
  // Raw JSON is appended unchecked; the caller must pass one complete value.
  Body.append(json);
  return *this;
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) { return AddRaw(key, JsonQuote(text)); }

JsonObject& JsonObject::Add(std::string_view key, long long number) { return AddRaw(key, std::to_string(number)); }

JsonObject& JsonObject::AddBool(std::string_view key, bool value) { return AddRaw(key, value ? "true" : "false"); }

JsonArray& JsonArray::AddRaw(std::string_view json) {
  if (!Body.empty()) Body += ",";
  Body.append(json);
  return *this;
}
