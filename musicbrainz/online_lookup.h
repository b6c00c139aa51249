// The online lookup the query thread runs after a TOC refresh or on request: MusicBrainz first
// (when UseMusicBrainz is on), freedb when MusicBrainz has nothing for the disc.
#pragma once
#include "drive/drive_address.h"

// Reads the drive's TOC afresh and looks the disc up at MusicBrainzServer; when that finds no
// release or fails, runs the freedb query and read (RunFreedbQuery). A cancelled choice of
// releases ends the lookup. Returns 1 when a source filled the track table, else the freedb code.
int RunOnlineLookup(DriveAddress drive);
// Makes RunOnlineLookup the query thread's work and lets the TOC refresh start it.
void InstallOnlineLookup();
// Ends a MusicBrainz transfer of the running lookup (the lookup then ends without texts).
void CancelOnlineLookup();
