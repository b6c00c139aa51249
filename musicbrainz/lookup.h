// The MusicBrainz lookup of one disc: the work of a lookup thread once it has the disc's TOC. It
// works on a plan of copies and leaves the track table to the user-interface thread.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "disc/toc.h"
#include "host/error_numbers.h"
#include "musicbrainz/release.h"

// Result codes of MusicBrainzLookup.
enum MusicBrainzResult {
  kMbFound = 1,
  kMbNoMatch = 202,
  kMbCancelled = -1,     // the user cancelled the choice, or *cancel was set
  kMbNoToc = kErrorToc,  // the TOC could not be read, or holds no audio track
  kMbNoConnection = 2,   // no answer (no connection, a stall past the time-out)
  kMbBadResponse = 3,    // an answer that is not the expected JSON, or an HTTP error
};

// The releases the service lists for the disc (disc id lookup, falling back to its fuzzy TOC
// lookup), in the service's order. server is the base URL ("https://musicbrainz.org"). Returns
// kMbFound (at least one release), kMbNoMatch, kMbCancelled, kMbNoConnection or kMbBadResponse;
// *detail then says what went wrong ("HTTP 503", "not JSON").
int FetchMusicBrainzReleases(const MusicBrainzDisc& disc, const std::string& server, const std::atomic<bool>* cancel,
                             std::vector<MusicBrainzRelease>* releases, std::string* detail);

// The choice row of a release: artist, title, year, country and label joined by tabs.
std::string MusicBrainzRowText(const MusicBrainzRelease& release);

// What a lookup works from, copied on the user-interface thread before it starts.
struct MusicBrainzLookupPlan {
  std::string Server;   // MusicBrainzServer, the base URL
  bool Silent = false;  // CDDBSilent: no message when the service knows no release
  bool Quiet = false;   // freedb comes next: no match and failures show nothing
};
// The plan from gSettings; on the user-interface thread.
MusicBrainzLookupPlan MakeMusicBrainzLookupPlan(bool quiet);

// Looks the disc of a TOC in LBA form up (nullptr: the TOC could not be read), lets the user pick
// among several releases through the host's ChooseRow (service order, top row preselected) and
// shows errors and the no-match message through the host. Nothing is written: on kMbFound
// *chosen holds the complete release, which the caller applies on the user-interface thread.
// Returns the MusicBrainzResult.
int MusicBrainzLookup(const MusicBrainzLookupPlan& plan, const Toc* lbaToc, const std::atomic<bool>* cancel,
                      MusicBrainzRelease* chosen);
