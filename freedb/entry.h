// An xmcd entry as the read command returns it, and its parser.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

constexpr int kEntryMaxTracks = 100;

// Every text is UTF-8 and starts unset; an unset text differs from an empty one (an empty EXTT
// line gives its track an empty comment instead of the disc comment).
struct FreedbEntry {
  std::optional<std::string> album;    // DTITLE after its first " / ", or all of it
  std::optional<std::string> artist;   // DTITLE before its first " / ", or all of it
  bool compilation = false;            // CompilationDetect on and the artist reads "various"/"va..."
  std::optional<std::string> year;     // DYEAR
  std::optional<std::string> genre;    // DGENRE
  std::optional<std::string> discComment;  // EXTD, continuation lines appended
  std::array<std::optional<std::string>, kEntryMaxTracks> title;        // TTITLEn
  std::array<std::optional<std::string>, kEntryMaxTracks> trackArtist;  // compilations only
  std::array<std::optional<std::string>, kEntryMaxTracks> trackComment; // EXTTn
  int revision = -1;  // the "# Revision: " line; -1 when the entry has none
};

// Parses the xmcd lines of text (already UTF-8) into *entry, which is cleared first. Lines of other
// keywords, comments, track numbers outside 0..99 and lines without "=" are ignored.
void ParseXmcdEntry(std::string_view text, bool compilationDetect, FreedbEntry* entry);
