// A host for the freedb tests: records the messages the engine shows, answers the matches dialog
// with a fixed row, and runs work for the user-interface thread on the calling thread, one piece
// at a time.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "disc/track_list.h"
#include "host/host.h"

class FreedbTestHost : public Host {
 public:
  static constexpr int kPreselected = -2;

  void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
    std::lock_guard<std::mutex> lock(mutex);
    messages.push_back(title + ": " + text);
  }
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  void SetStatusText(const std::string&) override {}
  void UpdateSelectionInfo() override {}
  void RunOnUiThread(const std::function<void()>& fn) override {
    std::lock_guard<std::mutex> lock(mutex);
    fn();
  }
  int ChooseRow(RowChoice kind, const std::string&, const std::vector<std::string>& rows, int preselected) override {
    std::lock_guard<std::mutex> lock(mutex);
    offeredKind = kind;
    offered = rows;
    return pick == kPreselected ? preselected : pick;
  }

  std::mutex mutex;
  std::vector<std::string> messages;  // "title: text"
  std::vector<std::string> offered;   // the rows of the last matches dialog
  RowChoice offeredKind = RowChoice::FreedbMatches;
  int pick = kPreselected;  // the row ChooseRow answers
};

// The texts of one column of the track table, row by row.
inline std::vector<std::string> ColumnCells(int column) {
  std::vector<std::string> cells;
  for (int i = 0; i < gTrackList.RowCount(); ++i) cells.push_back(gTrackList.GetCell(i, column));
  return cells;
}
