/*
 * Starts playback at a row's track and turns READ SUB-CHANNEL's position answer into the player's
 * display text.
 */
#include "disc/player.h"

#include <cstdio>

#include "config/settings.h"
#include "disc/tracks.h"
#include "drive/mmc.h"

void PlayerStartAt(int row) {
  int32_t start = 0, length = 0;
  TrackExtent(gToc, row, &start, &length);
  // A row outside the TOC gets start 0, so play begins at LBA 0.
  PlayAudio(gSettings.Drive, static_cast<uint32_t>(start));
}

std::string FormatPlayerPosition(const uint8_t* answer) {
  const uint32_t address =
      (uint32_t{answer[12]} << 24) | (uint32_t{answer[13]} << 16) | (uint32_t{answer[14]} << 8) | answer[15];
  // At 75 sectors a second, 4500 gives 60 s, shown as 01:00.
  const uint32_t seconds = address / 75;
  char text[32];
  std::snprintf(text, sizeof text, "%02d - %02u:%02u", answer[6], seconds / 60, seconds % 60);
  return text;
}

std::string PlayerPosition() {
  uint8_t answer[16] = {};
  // The result is ignored; a failed command leaves the zeroed buffer.
  ReadSubChannel(gSettings.Drive, answer, sizeof answer, 0, 1, 1, 0);
  return FormatPlayerPosition(answer);
}
