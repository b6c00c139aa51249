/*
 * Editing commands built only from TrackList's public row, cell and selection calls.
 */
#include "disc/track_editing.h"

#include "platform/text_util.h"

void InvertSelection(TrackList& list) {
  for (int row = 0; row < list.RowCount(); ++row) list.SetSelected(row, !list.IsSelected(row));
}

void WriteSelectedCells(TrackList& list, int column, const std::string& text) {
  // Each SetCell fires the list's observer, so the observer runs once per selected row.
  for (int row = list.NextSelected(-1); row >= 0; row = list.NextSelected(row)) list.SetCell(row, column, text);
}

void SwapTitleArtist(TrackList& list) {
  for (int row = list.NextSelected(-1); row >= 0; row = list.NextSelected(row)) {
    // Both cells are copied before either is written, so the title write cannot feed the artist
    // write.
    const std::string artist(CutUtf8(list.GetCell(row, kColArtist), 1023));
    const std::string title(CutUtf8(list.GetCell(row, kColTitle), 1023));
    list.SetCell(row, kColTitle, artist);
    list.SetCell(row, kColArtist, title);
  }
}

std::string TrackListText(const TrackList& list) {
  std::string text;
  for (int row = 0; row < list.RowCount(); ++row) {
    for (int column = 0; column < kTrackListColumns; ++column) {
      text += CutUtf8(list.GetCell(row, column), 127);
      // The last column also gets a tab before the CR LF.
      text += '\t';
    }
    text += "\r\n";
  }
  return text;
}
