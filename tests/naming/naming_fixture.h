// A track table and settings for naming tests, restored after each test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "disc/track_list.h"

// Title, artist and album must be given, and year, genre and comment default to empty.
struct TrackTexts {
  std::string title, artist, album, year = "", genre = "", comment = "";
};

class NamingTest : public ::testing::Test {
 protected:
  // Known values are set for every test: '-' as the replacement, spaces kept, and the folder
  // template "%3 - %4". TearDown restores the saved settings, so no test sees another's changes.
  void SetUp() override {
    saved_ = gSettings;
    gSettings.RepChar = '-';
    gSettings.RepSpaces = 0;
    gSettings.UseDirTemplate = 1;
    SetTextField(gSettings.DirFmt, "%3 - %4");
    gTrackList.Clear();
  }
  void TearDown() override {
    gSettings = saved_;
    gTrackList.Clear();
  }
  // Each entry is appended as an audio row after the existing rows.
  static void AddTracks(const std::vector<TrackTexts>& tracks) {
    for (const TrackTexts& t : tracks) {
      int row = gTrackList.RowCount();
      gTrackList.InsertRow(row, t.title, kImageAudio);
      gTrackList.SetCell(row, kColArtist, t.artist);
      gTrackList.SetCell(row, kColAlbum, t.album);
      gTrackList.SetCell(row, kColYear, t.year);
      gTrackList.SetCell(row, kColGenre, t.genre);
      gTrackList.SetCell(row, kColComment, t.comment);
    }
  }
  Settings saved_;
};
