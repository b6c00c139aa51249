#include "musicbrainz/lookup.h"

#include "config/settings.h"
#include "disc/track_list.h"
#include "host/host.h"
#include "i18n/text.h"
#include "musicbrainz/disc_id.h"
#include "musicbrainz/web_service.h"

namespace {

void FillTrackList(const MusicBrainzRelease& release) {
  // The album stays the release's title on every disc of a set: the disc number is its own field.
  const std::string& album = release.title;
  const int rows = std::min(gTrackList.RowCount(), static_cast<int>(release.tracks.size()));
  for (int r = 0; r < rows; ++r) {
    gTrackList.SetCell(r, kColTitle, release.tracks[r].title);
    gTrackList.SetCell(r, kColArtist, release.tracks[r].artist);
    gTrackList.SetCell(r, kColAlbum, album);
    gTrackList.SetCell(r, kColYear, release.year);
    gTrackList.SetCell(r, kColGenre, release.genre);
    gTrackList.SetCell(r, kColComment, "");
  }
  gTrackList.SetRecord(release.record);
}

void ShowLookupError(int result, const std::string& detail) {
  std::string text = GetText(result == kMbNoConnection ? kTextMusicBrainzNoConnection : kTextMusicBrainzBadResponse);
  if (!detail.empty()) text += "\n" + detail;
  GetHost().ShowMessage(GetText(kTextError), text, MessageIcon::Error);
}

}  // namespace

int FetchMusicBrainzReleases(const MusicBrainzDisc& disc, const std::string& server, const std::atomic<bool>* cancel,
                             std::vector<MusicBrainzRelease>* releases, std::string* detail) {
  std::string base = server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // One request serves both lookups: the service falls back to the TOC when it does not know the id.
  const std::string url =
      base + "/ws/2/discid/" + disc.id + "?toc=" + disc.toc +
      "&cdstubs=no&inc=artist-credits+labels+recordings+isrcs+release-groups+media+discids+genres+tags&fmt=json";
  long status = 0;
  std::string body;
  switch (MusicBrainzGet(url, &status, &body, cancel)) {
    case kWebCancelled: return kMbCancelled;
    case kWebFailed: return kMbNoConnection;
    case kWebTooLarge: *detail = "answer too large"; return kMbBadResponse;
    default: break;
  }
  if (status == 404) return kMbNoMatch;
  if (status != 200) {
    *detail = "HTTP " + std::to_string(status);
    return kMbBadResponse;
  }
  if (!ParseMusicBrainzReleases(body, disc, releases)) {
    *detail = "the answer is not the expected JSON";
    return kMbBadResponse;
  }
  return releases->empty() ? kMbNoMatch : kMbFound;
}

std::string MusicBrainzRowText(const MusicBrainzRelease& r) {
  return r.artist + "\t" + r.title + "\t" + r.year + "\t" + r.country + "\t" + r.label;
}

int MusicBrainzLookup(const Toc* lbaToc, const std::string& server, const std::atomic<bool>* cancel, bool quiet) {
  Host& host = GetHost();
  host.SetStatusText(GetText(kTextMusicBrainzQuerying));
  MusicBrainzDisc disc;
  if (!lbaToc || !MusicBrainzDiscOf(*lbaToc, &disc)) {
    if (!quiet) ShowError(kMbNoToc);
    host.UpdateSelectionInfo();
    return kMbNoToc;
  }
  std::vector<MusicBrainzRelease> releases;
  std::string detail;
  int result = FetchMusicBrainzReleases(disc, server, cancel, &releases, &detail);
  if (result == kMbFound) {
    std::vector<std::string> rows;
    for (const MusicBrainzRelease& r : releases) rows.push_back(MusicBrainzRowText(r));
    const int chosen = releases.size() == 1
                           ? 0
                           : host.ChooseRow(RowChoice::MusicBrainzReleases, GetText(kTextMusicBrainzReleases), rows, 0);
    if (chosen < 0 || chosen >= static_cast<int>(releases.size())) {
      result = kMbCancelled;
    } else {
      host.RunOnUiThread([&] { FillTrackList(releases[chosen]); });
    }
  } else if (quiet) {
  } else if (result == kMbNoMatch) {
    // The disc id is unknown: the user can add it to its release, which helps the next one.
    if (!gSettings.CDDBSilent)
      host.ShowMessage(GetText(kTextMusicBrainzRequest),
                       GetText(kTextNoInformation) + "\n" + GetText(kTextMusicBrainzAttach) + "\n" +
                           MusicBrainzAttachUrl(disc, server),
                       MessageIcon::Information);
  } else if (result != kMbCancelled) {
    ShowLookupError(result, detail);
  }
  host.UpdateSelectionInfo();
  return result;
}
