// File and folder names built from the name templates and the track table's texts.
#pragma once
#include <cstddef>

#include "config/settings.h"
#include "disc/track_list.h"

// The row argument of BuildName that stands for the whole job (common texts of the selection).
constexpr int kWholeJob = -1;

// Bytes of each track text that a name template takes.
constexpr size_t kNameTextLimit = 127;

// Builds a name from tmpl for one row (0-based) of list or for kWholeJob: %1 is the track number
// with at least two digits ("00" for the whole job), %2 to %7 are Title, Artist, Album, Year,
// Genre and Comment (for the whole job the texts all selected rows share); %8 is the album artist,
// %9 the disc number and %0 the number of discs of the disc's record (empty when unknown).
// The expansion is then cleaned: each of / : * ? " < > | and each control character (a zero byte
// included) becomes settings.RepChar (a RepChar of 0 ends the name there), spaces become "_" when settings.RepSpaces is
// on, and each backslash becomes "/", a folder level; empty folder levels (a leading or doubled separator) are dropped,
// so a name never starts with "/". Bytes that are not valid UTF-8 are read as ISO-8859-1, so a
// name is always UTF-8. A level longer than a file name may be (less room for an extension) is
// cut at a character boundary, and so is the last level when the name and an extension would not
// fit into outSize bytes; *shortened (when given) then says so, for the log. Writes the
// zero-terminated name into out and returns 1. Returns 0 and leaves out empty when a folder level
// is "." or "..", which would leave the output folder, or when not even one character of the last
// level fits.
int BuildName(const TrackList& list, const Settings& settings, int row, const char* tmpl, char* out, size_t outSize,
              bool* shortened = nullptr);
// The whole job's folder name from settings.DirFmt: BuildName of kWholeJob, but a folder gets no
// extension, so every level may take a whole file name (255 bytes) before it is cut.
int BuildFolderName(const TrackList& list, const Settings& settings, char* out, size_t outSize,
                    bool* shortened = nullptr);
// The same over gTrackList and gSettings.
inline int BuildName(int row, const char* tmpl, char* out, size_t outSize, bool* shortened = nullptr) {
  return BuildName(gTrackList, gSettings, row, tmpl, out, outSize, shortened);
}

// True when name is what tmpl gives with every value present but empty (after the same
// cleaning): none of the texts contributed to it. A template without placeholders is always empty.
bool IsEmptyName(const Settings& settings, const char* tmpl, const char* name);
inline bool IsEmptyName(const char* tmpl, const char* name) { return IsEmptyName(gSettings, tmpl, name); }
