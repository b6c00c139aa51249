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
  std::optional<std::string> album;                               // DTITLE after its first " / ", or all of it
  std::optional<std::string> artist;                              // DTITLE before its first " / ", or all of it
  bool compilation = false;                                       // CompilationDetect on and IsVariousArtists(artist)
  std::optional<std::string> year;                                // DYEAR
  std::optional<std::string> genre;                               // DGENRE
  std::optional<std::string> discComment;                         // EXTD, continuation lines appended
  std::array<std::optional<std::string>, kEntryMaxTracks> title;  // TTITLEn
  std::array<std::optional<std::string>, kEntryMaxTracks> trackArtist;   // compilations only
  std::array<std::optional<std::string>, kEntryMaxTracks> trackComment;  // EXTTn
  int revision = -1;  // the "# Revision: " line; -1 when the entry has none
};

// Whether a disc artist names various artists: "various" alone or followed by a blank, or exactly
// "va", "v.a." or "v/a", in any case. ("Van Halen" is a band.)
bool IsVariousArtists(std::string_view artist);

// The format's escapes: "\n", "\t" and "\\" stand for a line end, a tab and a backslash.
std::string DecodeXmcdEscapes(std::string_view value);
std::string EncodeXmcdEscapes(std::string_view text);

// Parses the xmcd lines of text (already UTF-8) into *entry, which is cleared first. Lines of other
// keywords, comments, track numbers outside 0..99 and lines without "=" are ignored. Continued
// values are joined before their escapes are decoded, so a line break inside an escape is harmless.
void ParseXmcdEntry(std::string_view text, bool compilationDetect, FreedbEntry* entry);
