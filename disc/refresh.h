// Refills the TOC and the track list from the current drive, then looks for disc texts.
#pragma once

enum RefreshMode { kRefreshToc = 1, kRefreshFullToc = 2 };

// Reads the TOC (mode 1: READ TOC; mode 2: the full TOC), fills one row per track and, by the
// settings, consults cdplayer.ini, CD-Text and freedb. With no readable disc the list holds the
// no-disc placeholder and the result is still 1; 0 only when a row could not be inserted.
int RefreshToc(int mode);

// Starts the freedb query for the disc now in the track list; installed by the freedb client.
// Returns 0 when the query thread could not be created. While none is installed, no query runs.
extern int (*gStartFreedbQuery)();
