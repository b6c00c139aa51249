/*
 * Turns the service's JSON answer to a discid lookup into MusicBrainzRelease values for the choice
 * list and for tagging. Small accessors read the parsed tree without exceptions and fall back to
 * empty values, so a partial or oddly typed answer still yields what it holds. For each release,
 * ChooseMedium finds the medium that is this disc, and releases without one are dropped. From that
 * medium the parser builds the row fields, the DiscRecord, and one MusicBrainzTrack with one
 * DiscTrackRecord per track, all in the service's order.
 */
#include "musicbrainz/release.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Lookups that never throw: a missing member or one of another type reads as empty.
const json& Member(const json& object, const char* key) {
  // A static null returned by reference outlives every caller, so the result can be held as a
  // reference; a non-object such as an array or null reads as having no members.
  static const json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

std::string Text(const json& object, const char* key) {
  const json& value = Member(object, key);
  // A number or null where a string is expected reads as "".
  return value.is_string() ? value.get<std::string>() : std::string();
}

int Number(const json& object, const char* key) {
  const json& value = Member(object, key);
  // Only integer values count: a float or the string "3" reads as 0.
  return value.is_number_integer() ? value.get<int>() : 0;
}

const json& List(const json& object, const char* key) {
  // A static empty array lets callers loop over the result or call size on it whatever the answer
  // held.
  static const json kEmpty = json::array();
  const json& value = Member(object, key);
  return value.is_array() ? value : kEmpty;
}

// "Artist A feat. Artist B": each credit's name (the artist's own name when the credit has none)
// followed by its join phrase.
std::string Credits(const json& credits) {
  std::string text;
  if (!credits.is_array()) return text;
  for (const json& credit : credits) {
    std::string name = Text(credit, "name");
    // A credit {"name":"", "artist":{"name":"A"}, "joinphrase":" feat. "} contributes "A feat. ".
    text += name.empty() ? Text(Member(credit, "artist"), "name") : name;
    text += Text(credit, "joinphrase");
  }
  return text;
}

std::string TopName(const json& list) {
  std::string name;
  int best = -1;
  for (const json& item : list) {
    // The strict comparison keeps the earlier entry on a tie, so [{rock,2},{pop,2}] gives "rock".
    // Entries without a name are skipped, and a missing count reads as 0, which still beats the
    // starting -1.
    if (Number(item, "count") > best && !Text(item, "name").empty()) {
      best = Number(item, "count");
      name = Text(item, "name");
    }
  }
  return name;
}

std::vector<std::string> ArtistIds(const json& credits) {
  std::vector<std::string> ids;
  if (!credits.is_array()) return ids;
  for (const json& credit : credits) {
    // Credits without an artist id are skipped, so there may be fewer ids than credits.
    std::string id = Text(Member(credit, "artist"), "id");
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

bool HoldsDisc(const json& medium, const std::string& discId) {
  for (const json& d : List(medium, "discs"))
    if (Text(d, "id") == discId) return true;
  return false;
}

// The medium that holds the disc, or nullptr.
const json* ChooseMedium(const json& release, const MusicBrainzDisc& disc) {
  const json& media = List(release, "media");
  // An exact disc id match on any medium wins before any guess by track count.
  for (const json& medium : media)
    if (HoldsDisc(medium, disc.id)) return &medium;
  // For tracks 1 to 12 this is 12.
  const int tracks = disc.lastTrack - disc.firstTrack + 1;
  for (const json& medium : media) {
    const int count = Number(medium, "track-count");
    // track-count is used when nonzero, otherwise the length of the tracks list. The first medium
    // with a matching count wins, so of two 12-track media the first is taken.
    if ((count ? count : static_cast<int>(List(medium, "tracks").size())) == tracks) return &medium;
  }
  return nullptr;
}

// The release-wide part of the record: ids, dates, label and codes, and the chosen medium's place.
DiscRecord RecordOf(const json& r, const json& medium, const MusicBrainzDisc& disc) {
  DiscRecord record;
  record.AlbumArtist = Credits(Member(r, "artist-credit"));
  record.MbAlbumArtistIds = ArtistIds(Member(r, "artist-credit"));
  // A missing position gives disc number 0.
  record.DiscNumber = Number(medium, "position");
  record.DiscTotal = static_cast<int>(List(r, "media").size());
  record.TrackTotal = static_cast<int>(List(medium, "tracks").size());
  // A medium that lists no tracks falls back to its track-count.
  if (record.TrackTotal == 0) record.TrackTotal = Number(medium, "track-count");
  record.Date = Text(r, "date");
  record.OriginalDate = Text(Member(r, "release-group"), "first-release-date");
  for (const json& info : List(r, "label-info")) {
    // Takes the first nonempty label name and the first nonempty catalog number, which may come
    // from different entries.
    if (record.Label.empty()) record.Label = Text(Member(info, "label"), "name");
    if (record.CatalogNumber.empty()) record.CatalogNumber = Text(info, "catalog-number");
  }
  record.Barcode = Text(r, "barcode");
  record.Country = Text(r, "country");
  record.Media = Text(medium, "format");
  record.MbAlbumId = Text(r, "id");
  record.MbReleaseGroupId = Text(Member(r, "release-group"), "id");
  // A fuzzy answer's medium does not list the disc's id, and the disc is not that medium's own.
  if (HoldsDisc(medium, disc.id)) record.MbDiscId = disc.id;
  return record;
}

}  // namespace

bool ParseMusicBrainzReleases(std::string_view text, const MusicBrainzDisc& disc,
                              std::vector<MusicBrainzRelease>* releases) {
  // Cleared first, so a false return leaves no releases behind.
  releases->clear();
  // With exceptions off, invalid JSON gives a discarded value; it is not an object, so the check
  // below returns false.
  const json answer = json::parse(text.begin(), text.end(), nullptr, false);
  // An answer without a releases array is rejected, while an empty array returns true with no
  // releases.
  if (!answer.is_object() || !Member(answer, "releases").is_array()) return false;
  for (const json& r : List(answer, "releases")) {
    const json* medium = ChooseMedium(r, disc);
    // Releases with no medium matching the disc are left out of the result.
    if (!medium) continue;
    MusicBrainzRelease release;
    release.title = Text(r, "title");
    release.artist = Credits(Member(r, "artist-credit"));
    const std::string date = Text(r, "date");
    // find_first_not_of gives npos or a position of 4 or more when the first four characters are
    // digits: "1999-05-01" gives "1999", while "19x9" or "" gives no year.
    if (date.size() >= 4 && date.find_first_not_of("0123456789") >= 4) release.year = date.substr(0, 4);
    release.country = Text(r, "country");
    const json& labels = List(r, "label-info");
    // The row shows only the first label-info entry's label, unlike RecordOf, which searches
    // further.
    if (!labels.empty()) release.label = Text(Member(labels[0], "label"), "name");
    release.genre = TopName(List(r, "genres"));
    // Tags stand in only when no genre has a name.
    if (release.genre.empty()) release.genre = TopName(List(r, "tags"));
    release.mediumCount = static_cast<int>(List(r, "media").size());
    release.discNumber = Number(*medium, "position");
    release.record = RecordOf(r, *medium, disc);
    for (const json& t : List(*medium, "tracks")) {
      const json& recording = Member(t, "recording");
      const json& credit = Member(t, "artist-credit");
      // The track's own credit is used when it is an array, otherwise the recording's credit.
      const json& credits = credit.is_array() ? credit : Member(recording, "artist-credit");
      MusicBrainzTrack track;
      track.title = Text(t, "title");
      // A track without its own title takes the recording's title.
      if (track.title.empty()) track.title = Text(recording, "title");
      track.artist = Credits(credits);
      DiscTrackRecord ids;
      const json& isrcs = List(recording, "isrcs");
      // Only the first ISRC is kept, and only if it is a string.
      if (!isrcs.empty() && isrcs[0].is_string()) ids.Isrc = isrcs[0].get<std::string>();
      ids.MbTrackId = Text(t, "id");
      ids.MbRecordingId = Text(recording, "id");
      ids.MbArtistIds = ArtistIds(credits);
      // Both lists grow together, so release.record.Tracks[i] belongs to release.tracks[i].
      release.record.Tracks.push_back(std::move(ids));
      release.tracks.push_back(std::move(track));
    }
    releases->push_back(std::move(release));
  }
  return true;
}
