// The track table: one row per TOC track with eight text columns, an audio/data mark and a
// selection. Its cells are the only store of track texts. Both front ends show this model.
// Worker threads never call the setters directly: they go through Host::RunOnUiThread.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "disc/disc_record.h"

enum TrackListColumn {
  kColTitle = 0,
  kColTime = 1,
  kColSize = 2,
  kColArtist = 3,
  kColAlbum = 4,
  kColYear = 5,
  kColGenre = 6,
  kColComment = 7,
  kTrackListColumns = 8,
};

enum TrackImage { kImageAudio = 0, kImageData = 1, kImageNone = 3 };

class TrackList {
 public:
  // Removes every row and the disc's record, and leaves the no-disc state off.
  void Clear();
  // Inserts a row at pos (0..RowCount()) with its title and image; false when pos is out of range.
  bool InsertRow(int pos, const std::string& title, int image);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int SelectedCount() const;
  // The next selected row after `after` (-1 starts from the top), or -1 when there is none.
  int NextSelected(int after) const;
  bool IsSelected(int row) const;
  void SetSelected(int row, bool selected);
  void SelectAll(bool selected);
  // Cell text; an empty string for a row or column out of range.
  std::string GetCell(int row, int column) const;
  void SetCell(int row, int column, const std::string& text);
  int Image(int row) const;

  // What the disc's lookup knows beyond the columns; kept with the rows, so that a copy of the
  // table (a rip job's) carries it.
  const DiscRecord& Record() const { return record_; }
  void SetRecord(DiscRecord record);

  // The no-disc state: a single grey placeholder row. Set and cleared by the TOC refresh.
  void SetNoDisc(bool noDisc) { noDisc_ = noDisc; }
  bool NoDisc() const { return noDisc_; }

  // Called after every change (the GUI repaints); runs on the thread that made the change.
  void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  struct Row {
    std::array<std::string, kTrackListColumns> cells;
    int image = kImageAudio;
    bool selected = false;
  };
  void Changed() const;
  std::vector<Row> rows_;
  DiscRecord record_;
  bool noDisc_ = false;
  std::function<void()> observer_;
};

// The program-wide track table.
extern TrackList gTrackList;
