/*
 * Writes a cue sheet with one FILE per track. The disc's remarks and texts come first, then each
 * track's file, track line, texts and INDEX 01 at the file's start.
 */
#include "rip/cue_writer.h"

#include <cstdio>

#include "platform/text_util.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // OneLine turns control characters into spaces before double quotes become apostrophes, so a
  // quoted text can neither end early nor break its line.
  for (char c : OneLine(text)) out += c == '"' ? '\'' : c;
  return out + "\"";
}

std::string FileType(const std::string& file) {
  const size_t dot = file.rfind('.');
  // The extension runs from the last dot. A name with no dot has none and gets BINARY.
  const std::string_view extension = dot == std::string::npos ? std::string_view() : std::string_view(file).substr(dot);
  if (EqualsNoCase(extension, ".wav")) return "WAVE";
  if (EqualsNoCase(extension, ".mp3")) return "MP3";
  if (EqualsNoCase(extension, ".aif") || EqualsNoCase(extension, ".aiff")) return "AIFF";
  return "BINARY";
}

void AddText(std::string& out, const char* indent, const char* keyword, const std::string& text) {
  if (!text.empty()) out += std::string(indent) + keyword + " " + Quoted(text) + "\n";
}

}  // namespace

std::string FormatCueSheet(const CueSheetDisc& disc) {
  std::string out;
  if (!disc.Genre.empty()) out += "REM GENRE " + Quoted(disc.Genre) + "\n";
  if (!disc.Date.empty()) out += "REM DATE " + Quoted(disc.Date) + "\n";
  // The disc id and catalogue number are written unquoted, as given.
  if (!disc.DiscId.empty()) out += "REM DISCID " + disc.DiscId + "\n";
  if (!disc.Catalog.empty()) out += "CATALOG " + disc.Catalog + "\n";
  AddText(out, "", "PERFORMER", disc.Performer);
  AddText(out, "", "TITLE", disc.Title);
  for (const CueSheetTrack& track : disc.Tracks) {
    out += "FILE " + Quoted(track.File) + " " + FileType(track.File) + "\n";
    char line[32];
    // %02d writes track 7 as "07". The line fits 32 bytes for any int.
    std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n", track.Number);
    out += line;
    AddText(out, "    ", "TITLE", track.Title);
    AddText(out, "    ", "PERFORMER", track.Performer);
    // Every file begins exactly at its track's INDEX 01, so each index is 00:00:00 in its own
    // file.
    out += "    INDEX 01 00:00:00\n";
  }
  return out;
}
