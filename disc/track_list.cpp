/*
 * Row storage behind the track table. Each setter checks its range, changes rows_, the record or
 * the selection, and then calls Changed, which runs the observer when one is set. Getters return
 * an empty string, false or kImageNone for rows or columns out of range. An out-of-range setter
 * returns early without notifying.
 */
#include "disc/track_list.h"

TrackList gTrackList;

void TrackList::Changed() const {
  if (observer_) observer_();
}

void TrackList::Clear() {
  rows_.clear();
  record_ = DiscRecord{};
  noDisc_ = false;
  Changed();
}

void TrackList::SetRecord(DiscRecord record) {
  record_ = std::move(record);
  Changed();
}

bool TrackList::InsertRow(int pos, const std::string& title, int image) {
  // pos equal to RowCount appends the row.
  if (pos < 0 || pos > RowCount()) return false;
  Row row;
  row.cells[kColTitle] = title;
  row.image = image;
  rows_.insert(rows_.begin() + pos, std::move(row));
  Changed();
  return true;
}

int TrackList::SelectedCount() const {
  int n = 0;
  for (const Row& r : rows_) n += r.selected ? 1 : 0;
  return n;
}

int TrackList::NextSelected(int after) const {
  // Example: after 2 checks rows from 3; any value below -1 starts at row 0.
  for (int i = after < -1 ? 0 : after + 1; i < RowCount(); ++i)
    if (rows_[i].selected) return i;
  return -1;
}

bool TrackList::IsSelected(int row) const { return row >= 0 && row < RowCount() && rows_[row].selected; }

void TrackList::SetSelected(int row, bool selected) {
  if (row < 0 || row >= RowCount()) return;
  rows_[row].selected = selected;
  Changed();
}

void TrackList::SelectAll(bool selected) {
  // Notifies once, even when the list is empty.
  for (Row& r : rows_) r.selected = selected;
  Changed();
}

std::string TrackList::GetCell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kTrackListColumns) return {};
  return rows_[row].cells[column];
}

void TrackList::SetCell(int row, int column, const std::string& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kTrackListColumns) return;
  rows_[row].cells[column] = text;
  Changed();
}

int TrackList::Image(int row) const { return row >= 0 && row < RowCount() ? rows_[row].image : kImageNone; }
