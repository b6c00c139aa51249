// The MusicBrainz lookup of one disc and its effect on the track table.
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

// Looks the disc of a TOC in LBA form up (nullptr: the TOC could not be read), lets the user pick
// among several releases through the host's ChooseRow (service order, top row preselected), shows
// errors and the no-match message through the host, and only after a complete read writes the
// texts into the track table on the user-interface thread: per row its track's title and artist,
// and the album, year and genre. Returns the MusicBrainzResult. With quiet set (freedb comes next)
// no match and failures show nothing.
int MusicBrainzLookup(const Toc* lbaToc, const std::string& server, const std::atomic<bool>* cancel,
                      bool quiet = false);
