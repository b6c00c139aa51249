// What a text source found, written into the track table. Runs on the user-interface thread (the
// thread that owns the track table); a lookup's worker hands its result over through
// Host::RunOnUiThread.
#pragma once
#include "freedb/lookup.h"
#include "musicbrainz/release.h"

// Every row gets the entry's texts (the category stands in for a missing genre), gFreedbDisc the
// entry's identity, and with autoSave the texts go into the cdplayer.ini cache.
void ApplyFreedbEntry(const FreedbDisc& disc, const FreedbEntry& entry, bool autoSave);
// Per row its track's title and artist, and the release's album, year and genre; comments cleared.
void ApplyMusicBrainzRelease(const MusicBrainzRelease& release);
