#include "freedb/entry.h"

#include <charconv>

#include "freedb/response.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void Append(std::optional<std::string>& field, std::string_view value) {
  if (field)
    *field += value;
  else
    field = std::string(value);
}

// The track number and value of "<keyword><n>=<value>"; false unless n is 0..99 written in digits
// right after the keyword and followed by "=".
bool TrackLine(std::string_view line, std::string_view keyword, int* track, std::string_view* value) {
  std::string_view rest = line.substr(keyword.size());
  size_t digits = rest.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > 2 || rest[digits] != '=') return false;
  std::from_chars(rest.data(), rest.data() + digits, *track);
  *value = rest.substr(digits + 1);
  return *track < kEntryMaxTracks;
}

// The value after the first "=", or false when there is none.
bool ValueAfterEquals(std::string_view line, std::string_view* value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  *value = line.substr(eq + 1);
  return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void Decode(std::optional<std::string>& field) {
  if (field) *field = DecodeXmcdEscapes(*field);
}

}  // namespace

bool IsVariousArtists(std::string_view artist) {
  std::string lower;
  for (char c : artist) lower += Lower(c);
  return lower == "various" || StartsWith(lower, "various ") || lower == "va" || lower == "v.a." || lower == "v/a";
}

std::string DecodeXmcdEscapes(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char next = i + 1 < value.size() ? value[i + 1] : '\0';
    if (value[i] == '\\' && (next == 'n' || next == 't' || next == '\\')) {
      out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string EncodeXmcdEscapes(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n' || c == '\r') {
      // A line end in any convention (CR LF, LF, CR) is one "\n": a raw CR or LF would end the line.
      out += "\\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

void ParseXmcdEntry(std::string_view text, bool compilationDetect, FreedbEntry* entry) {
  *entry = FreedbEntry{};
  // Long disc and track titles arrive split over several lines; the pieces are joined before the
  // " / " split, so a split that falls inside the artist cannot tear artist and title apart.
  std::optional<std::string> discTitle;
  std::array<std::optional<std::string>, kEntryMaxTracks> trackTitle;

  for (std::string_view line : SplitCddbLines(text, text.size())) {
    std::string_view value;
    int n = 0;
    if (StartsWith(line, "DTITLE=")) Append(discTitle, line.substr(7));
    if (StartsWith(line, "TTITLE") && TrackLine(line, "TTITLE", &n, &value)) Append(trackTitle[n], value);
    if (StartsWith(line, "EXTD") && ValueAfterEquals(line, &value) && !value.empty()) Append(entry->discComment, value);
    if (StartsWith(line, "EXTT") && TrackLine(line, "EXTT", &n, &value)) Append(entry->trackComment[n], value);
    if (StartsWith(line, "DGENRE=")) entry->genre = DecodeXmcdEscapes(line.substr(7));
    if (StartsWith(line, "DYEAR=")) entry->year = DecodeXmcdEscapes(line.substr(6));
    if (StartsWith(line, "# Revision: ")) {
      std::string_view number = line.substr(12);
      int revision = -1;
      auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), revision);
      if (error == std::errc() && revision >= 0) entry->revision = revision;
    }
  }

  Decode(discTitle);
  Decode(entry->discComment);
  for (int i = 0; i < kEntryMaxTracks; ++i) {
    Decode(trackTitle[i]);
    Decode(entry->trackComment[i]);
  }
  if (discTitle) {
    size_t at = discTitle->find(" / ");
    entry->artist = at == std::string::npos ? *discTitle : discTitle->substr(0, at);
    entry->album = at == std::string::npos ? *discTitle : discTitle->substr(at + 3);
    entry->compilation = compilationDetect && IsVariousArtists(*entry->artist);
  }
  for (int i = 0; i < kEntryMaxTracks; ++i) {
    if (!trackTitle[i]) continue;
    size_t at = entry->compilation ? trackTitle[i]->find(" / ") : std::string::npos;
    if (at == std::string::npos) {
      entry->title[i] = trackTitle[i];
    } else {
      entry->trackArtist[i] = trackTitle[i]->substr(0, at);
      entry->title[i] = trackTitle[i]->substr(at + 3);
    }
  }
}
