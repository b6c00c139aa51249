// The online text sources of the disc in the current drive, MusicBrainz (when UseMusicBrainz is on)
// and then freedb, on a thread of their own, at most one lookup at a time. The lookup works on a
// plan copied on the user-interface thread and hands what it found back to that thread, which
// writes it into the track table: the worker never reads a program-wide record.
#pragma once
#include <atomic>

#include "drive/drive_address.h"
#include "freedb/lookup.h"
#include "musicbrainz/lookup.h"

struct OnlineLookupPlan {
  DriveAddress Drive;  // whose TOC each source reads afresh
  bool UseMusicBrainz = false;
  MusicBrainzLookupPlan MusicBrainz;
  FreedbLookupPlan Freedb;
};

// The plan from gSettings; on the user-interface thread. MusicBrainz keeps quiet about no match
// and failures, since freedb comes next.
OnlineLookupPlan MakeOnlineLookupPlan();

// The work of a lookup, on whatever thread calls it; what a source found is applied on the
// user-interface thread (ApplyFreedbEntry, ApplyMusicBrainzRelease) before these return.
// freedb alone: the TOC in MSF form, query and read. Returns the freedb code (kQueryFound...).
int RunFreedbLookup(const DriveAddress& drive, const FreedbLookupPlan& plan, const std::atomic<bool>* cancel = nullptr);
// MusicBrainz alone: the TOC in LBA form and the lookup. Returns the MusicBrainzResult.
int RunMusicBrainzLookup(const DriveAddress& drive, const MusicBrainzLookupPlan& plan,
                         const std::atomic<bool>* cancel = nullptr);
// MusicBrainz first, freedb when MusicBrainz has nothing for the disc or fails. A cancelled choice
// of releases, or *cancel set, ends the lookup. Returns 1 when a source filled the track table,
// else the freedb code (kMbCancelled when it ended during MusicBrainz).
int RunOnlineLookup(const OnlineLookupPlan& plan, const std::atomic<bool>* cancel);

// Starts RunOnlineLookup on a plan of gSettings unless a lookup runs; on the user-interface
// thread. Returns 1 when a lookup runs, 0 when no thread could be made (the caller shows error 7).
int StartOnlineLookup();
// True while a lookup runs.
bool OnlineLookupRunning();
// Waits until a running lookup has ended. Not on the user-interface thread while that thread is
// the one that runs the host's RunOnUiThread work.
void WaitOnlineLookup();
// Ends the running lookup: its transfer (MusicBrainz or freedb) stops within a tenth of a second
// and the lookup ends without texts and without an error box.
void CancelOnlineLookup();
