// Refills the TOC and the track list from the current drive.
#pragma once

enum RefreshMode { kRefreshToc = 1, kRefreshFullToc = 2 };

enum RefreshResult {
  kRefreshFailed = 0,   // a row could not be inserted
  kRefreshNewDisc = 1,  // a disc was read: one row per track, its texts not yet looked for
  kRefreshNoDisc = 2,   // no readable disc: the list holds the no-disc placeholder
};

// Reads the TOC (mode 1: READ TOC; mode 2: the full TOC) and fills one row per track with its
// default title, time and size. Looking for the disc's texts is left to the caller (the app
// layer's RefreshDisc), which learns from the result that there is a new disc to look up.
RefreshResult RefreshToc(int mode);
