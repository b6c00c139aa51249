// The freedb query thread: at most one at a time, started by the TOC refresh and the
// "Get freedb Info" command.
#pragma once
#include "drive/drive_address.h"

// Starts the query thread for the disc in the current drive unless one is running. Returns 1 when
// a query runs, 0 when the thread could not be created (the caller shows error 7).
int StartFreedbQuery();
// True while a query thread runs.
bool FreedbQueryRunning();
// Waits until a running query thread has ended. Must not be called on the user-interface thread
// while that thread is the one that runs the host's RunOnUiThread work.
void WaitFreedbQuery();
// Lets the TOC refresh start the query thread (its gStartFreedbQuery hook).
void InstallFreedbQuery();

// The query thread's work, on whatever thread calls it: reads the TOC of drive in MSF form afresh
// and runs the query and read (FreedbLookup). Returns FreedbLookup's code.
int RunFreedbQuery(DriveAddress drive);
// Replaces the query thread's work (RunFreedbQuery until then): a text source that comes before
// freedb installs its own lookup, which falls back to RunFreedbQuery. Call before the first start.
void SetQueryThreadWork(int (*work)(DriveAddress drive));
