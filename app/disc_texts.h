// A disc refresh as the front ends run it: the TOC and the rows, then the disc's texts from the
// sources in their order: the cdplayer.ini cache, CD-Text, and online (MusicBrainz, then freedb)
// on the lookup thread.
#pragma once
#include "disc/refresh.h"  // the modes

// Whether a refresh may start the online lookup: as CDDBQueryMode says, or not at all (for a caller
// that runs a lookup of its own next).
enum class OnlineTexts { kAsSettingsSay, kNone };

// RefreshToc(mode); when it found a disc, the first source that has texts fills the rows, as the
// settings allow: CDPlayerINI, CDText, then CDDBQueryMode (2: after the user said yes) starts the
// online lookup (error 7 when no thread could be made). Returns 0 when the rows could not be
// filled (the caller shows error 4), else 1, also with no disc in the drive.
int RefreshDisc(int mode, OnlineTexts online = OnlineTexts::kAsSettingsSay);
