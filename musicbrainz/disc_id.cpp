/*
 * Builds a MusicBrainz disc id and TOC text from a drive's LBA TOC through libdiscid, and forms
 * the service's attach URL from them.
 */
#include "musicbrainz/disc_id.h"

#include <discid/discid.h>

#include <memory>

std::string MusicBrainzAttachUrl(const MusicBrainzDisc& disc, const std::string& server) {
  std::string base = server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/cdtoc/attach?id=" + disc.id + "&tracks=" + std::to_string(disc.lastTrack) + "&toc=" + disc.toc;
}

bool MusicBrainzDiscOf(const Toc& lbaToc, MusicBrainzDisc* disc) {
  const int n = lbaToc.TrackCount();
  if (n == 0) return false;
  int last = n - 1;
  while (last > 0 && lbaToc.IsData(last)) --last;
  if (lbaToc.IsData(last)) return false;

  // libdiscid takes the lead-out at index 0 and each track's offset at its track number.
  int offsets[100] = {};
  const int first = lbaToc.FirstTrack();
  // The +150 counts from the lead-in rather than from LBA 0: an address of 0 becomes 150.
  for (int i = 0; i <= last; ++i) offsets[first + i] = lbaToc.Address(i) + 150;
  // With trailing data tracks the lead-out is taken as the first data track's start less the
  // session gap, for example 200000 + 150 - kSessionGapSectors.
  offsets[0] = last == n - 1 ? lbaToc.Address(n) + 150 : lbaToc.Address(last + 1) + 150 - kSessionGapSectors;

  std::unique_ptr<DiscId, void (*)(DiscId*)> d(discid_new(), discid_free);
  if (!d || !discid_put(d.get(), first, first + last, offsets)) return false;
  disc->id = discid_get_id(d.get());
  disc->toc = discid_get_toc_string(d.get());
  // Spaces become '+' so the TOC can sit in a URL query: "1 12 ..." becomes "1+12+...".
  for (char& c : disc->toc)
    if (c == ' ') c = '+';
  disc->firstTrack = first;
  disc->lastTrack = first + last;
  return true;
}
