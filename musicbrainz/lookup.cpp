/*
 * Runs one MusicBrainz lookup. It builds the disc id from the TOC, fetches the service's releases
 * in a single HTTP request, lets the user choose one through the host and reports failures.
 * FetchMusicBrainzReleases maps the transfer result and the HTTP status onto MusicBrainzResult
 * codes and fills detail. MusicBrainzLookup then decides which message, if any, to show. Settings
 * are read only in MakeMusicBrainzLookupPlan, so the lookup thread works from the plan's copies.
 */
#include "musicbrainz/lookup.h"

#include "config/settings.h"
#include "host/host.h"
#include "i18n/text.h"
#include "musicbrainz/disc_id.h"
#include "musicbrainz/web_service.h"

namespace {

void ShowLookupError(int result, const std::string& detail) {
  // kMbNoConnection gets its own text; any other code passed here gets the bad-response text, with
  // detail appended on a new line when present.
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
  // Any other transfer result falls through to the status checks below.
  switch (MusicBrainzGet(url, &status, &body, cancel)) {
    case kWebCancelled: return kMbCancelled;
    case kWebFailed: return kMbNoConnection;
    case kWebTooLarge: *detail = "answer too large"; return kMbBadResponse;
    default: break;
  }
  // A 404 means the service knows neither the id nor the TOC, so it counts as no match rather than
  // as an error.
  if (status == 404) return kMbNoMatch;
  if (status != 200) {
    *detail = "HTTP " + std::to_string(status);
    return kMbBadResponse;
  }
  if (!ParseMusicBrainzReleases(body, disc, releases)) {
    *detail = "the answer is not the expected JSON";
    return kMbBadResponse;
  }
  // Releases in which no medium matched the disc are dropped by the parser, so an answer can parse
  // and still count as no match.
  return releases->empty() ? kMbNoMatch : kMbFound;
}

std::string MusicBrainzRowText(const MusicBrainzRelease& r) {
  return r.artist + "\t" + r.title + "\t" + r.year + "\t" + r.country + "\t" + r.label;
}

MusicBrainzLookupPlan MakeMusicBrainzLookupPlan(bool quiet) {
  // Silent is true for any nonzero CDDBSilent.
  return MusicBrainzLookupPlan{gSettings.MusicBrainzServer, gSettings.CDDBSilent != 0, quiet};
}

int MusicBrainzLookup(const MusicBrainzLookupPlan& plan, const Toc* lbaToc, const std::atomic<bool>* cancel,
                      MusicBrainzRelease* chosen) {
  Host& host = GetHost();
  host.SetStatusText(GetText(kTextMusicBrainzQuerying));
  MusicBrainzDisc disc;
  // A missing TOC and a TOC without a usable audio track both end with kMbNoToc.
  if (!lbaToc || !MusicBrainzDiscOf(*lbaToc, &disc)) {
    if (!plan.Quiet) ShowError(kMbNoToc);
    return kMbNoToc;
  }
  std::vector<MusicBrainzRelease> releases;
  std::string detail;
  int result = FetchMusicBrainzReleases(disc, plan.Server, cancel, &releases, &detail);
  if (result == kMbFound) {
    std::vector<std::string> rows;
    for (const MusicBrainzRelease& r : releases) rows.push_back(MusicBrainzRowText(r));
    // A single release is taken without asking; with several, row 0 is preselected.
    const int pick = releases.size() == 1
                         ? 0
                         : host.ChooseRow(RowChoice::MusicBrainzReleases, GetText(kTextMusicBrainzReleases), rows, 0);
    // A pick outside the list is treated as a cancellation, and *chosen is left untouched.
    if (pick < 0 || pick >= static_cast<int>(releases.size()))
      result = kMbCancelled;
    else
      *chosen = std::move(releases[pick]);
  } else if (plan.Quiet) {
  } else if (result == kMbNoMatch) {
    // The disc id is unknown: the user can add it to its release, which helps the next one.
    if (!plan.Silent)
      host.ShowMessage(GetText(kTextMusicBrainzRequest),
                       GetText(kTextNoInformation) + "\n" + GetText(kTextMusicBrainzAttach) + "\n" +
                           MusicBrainzAttachUrl(disc, plan.Server),
                       MessageIcon::Information);
  } else if (result != kMbCancelled) {
    // Reached only outside quiet mode and for codes other than found, no match and cancelled; a
    // cancellation is never reported.
    ShowLookupError(result, detail);
  }
  return result;
}
