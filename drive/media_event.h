// Whether a disc came or went since the last look: the media class of GET EVENT STATUS
// NOTIFICATION in its polled form, with TEST UNIT READY for drives that do not report it.
#pragma once
#include "drive/drive_address.h"

enum class MediaChange { None, Inserted, Removed };

// What one look at the drive found. Keep one per drive and pass it to every look, so that a
// drive without media events is judged by the disc being there or not.
struct MediaWatch {
  bool Known = false;  // whether DiscPresent holds an earlier look's answer
  bool DiscPresent = false;
};

// Asks the drive once and says what changed since the last look.
MediaChange PollMedia(const DriveAddress& drive, MediaWatch& watch);
