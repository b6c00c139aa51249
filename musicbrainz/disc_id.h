// The MusicBrainz disc id of the disc in the drive, and the TOC text the service's fuzzy lookup
// takes.
#pragma once
#include <string>

#include "disc/toc.h"

struct MusicBrainzDisc {
  std::string id;   // 28 characters of the service's base64 alphabet
  std::string toc;  // "first+last+lead-out+offset+...", sectors counted from the lead-in
  int firstTrack = 0;
  int lastTrack = 0;  // the last audio track: trailing data tracks are not part of the id
};

// Computes the disc id with libdiscid from a TOC in LBA form as the drive reports it (no session
// gap correction applied). Trailing data tracks (the second session of an Enhanced CD) are left
// out, and the lead-out is then kSessionGapSectors before the first of them, as the service
// counts it. False for a TOC without tracks or without an audio track before its data tracks.
bool MusicBrainzDiscOf(const Toc& lbaToc, MusicBrainzDisc* disc);

// The page of server (a base URL, "https://musicbrainz.org") where a user adds a disc the service
// does not know to its release: the attach page with the disc id, the last track and the TOC, as
// libdiscid's submission URL gives them for the service's own server.
std::string MusicBrainzAttachUrl(const MusicBrainzDisc& disc, const std::string& server);
