/*
 * Writes texts from a freedb entry or a MusicBrainz release into the global track table row by
 * row, then stores the source's identity: gFreedbDisc for freedb, the table's record for
 * MusicBrainz.
 */
#include "app/track_texts.h"

#include <algorithm>

#include "disc/cdplayer_ini.h"
#include "disc/track_list.h"

namespace {

// An absent field yields an empty string, and the cell is set to that.
std::string Text(const std::optional<std::string>& field) { return field.value_or(std::string()); }

FreedbDiscRecord RecordOf(const FreedbDisc& disc, const FreedbEntry& entry) {
  // A negative revision is stored as 0; the three trailing fields start empty.
  FreedbDiscRecord record{disc.category, disc.discId, entry.revision < 0 ? 0 : entry.revision, {}, {}, {}};
  if (entry.compilation) record.compilationArtist = entry.artist.value_or("");
  record.discComment = entry.discComment;
  for (const auto& comment : entry.trackComment) record.trackCommentRead.push_back(comment.has_value());
  return record;
}

}  // namespace

void ApplyFreedbEntry(const FreedbDisc& disc, const FreedbEntry& entry, bool autoSave) {
  // Rows from kEntryMaxTracks on keep their old texts.
  for (int r = 0; r < gTrackList.RowCount() && r < kEntryMaxTracks; ++r) {
    gTrackList.SetCell(r, kColTitle, Text(entry.title[r]));
    gTrackList.SetCell(r, kColArtist, entry.compilation ? Text(entry.trackArtist[r]) : Text(entry.artist));
    gTrackList.SetCell(r, kColAlbum, Text(entry.album));
    gTrackList.SetCell(r, kColYear, Text(entry.year));
    // An empty genre counts as missing, so the disc's category fills the cell.
    gTrackList.SetCell(r, kColGenre, entry.genre && !entry.genre->empty() ? *entry.genre : disc.category);
    gTrackList.SetCell(r, kColComment, entry.trackComment[r] ? *entry.trackComment[r] : Text(entry.discComment));
  }
  gFreedbDisc = RecordOf(disc, entry);
  if (autoSave) SaveCdPlayerEntry();
}

void ApplyMusicBrainzRelease(const MusicBrainzRelease& release) {
  // The album stays the release's title on every disc of a set: the disc number is its own field.
  const std::string& album = release.title;
  // Extra tracks or extra rows are ignored; rows past the release's tracks keep their old texts.
  const int rows = std::min(gTrackList.RowCount(), static_cast<int>(release.tracks.size()));
  for (int r = 0; r < rows; ++r) {
    gTrackList.SetCell(r, kColTitle, release.tracks[r].title);
    gTrackList.SetCell(r, kColArtist, release.tracks[r].artist);
    gTrackList.SetCell(r, kColAlbum, album);
    gTrackList.SetCell(r, kColYear, release.year);
    gTrackList.SetCell(r, kColGenre, release.genre);
    gTrackList.SetCell(r, kColComment, "");
  }
  gTrackList.SetRecord(release.record);
}
