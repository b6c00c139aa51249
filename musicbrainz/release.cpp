#include "musicbrainz/release.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Lookups that never throw: a missing member or one of another type reads as empty.
const json& Member(const json& object, const char* key) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

std::string Text(const json& object, const char* key) {
  const json& value = Member(object, key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

int Number(const json& object, const char* key) {
  const json& value = Member(object, key);
  return value.is_number_integer() ? value.get<int>() : 0;
}

const json& List(const json& object, const char* key) {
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
    text += name.empty() ? Text(Member(credit, "artist"), "name") : name;
    text += Text(credit, "joinphrase");
  }
  return text;
}

std::string TopName(const json& list) {
  std::string name;
  int best = -1;
  for (const json& item : list) {
    if (Number(item, "count") > best && !Text(item, "name").empty()) {
      best = Number(item, "count");
      name = Text(item, "name");
    }
  }
  return name;
}

bool HoldsDisc(const json& medium, const std::string& discId) {
  for (const json& d : List(medium, "discs"))
    if (Text(d, "id") == discId) return true;
  return false;
}

// The medium that holds the disc, or nullptr.
const json* ChooseMedium(const json& release, const MusicBrainzDisc& disc) {
  const json& media = List(release, "media");
  for (const json& medium : media)
    if (HoldsDisc(medium, disc.id)) return &medium;
  const int tracks = disc.lastTrack - disc.firstTrack + 1;
  for (const json& medium : media) {
    const int count = Number(medium, "track-count");
    if ((count ? count : static_cast<int>(List(medium, "tracks").size())) == tracks) return &medium;
  }
  return nullptr;
}

}  // namespace

bool ParseMusicBrainzReleases(std::string_view text, const MusicBrainzDisc& disc,
                              std::vector<MusicBrainzRelease>* releases) {
  releases->clear();
  const json answer = json::parse(text.begin(), text.end(), nullptr, false);
  if (!answer.is_object() || !Member(answer, "releases").is_array()) return false;
  for (const json& r : List(answer, "releases")) {
    const json* medium = ChooseMedium(r, disc);
    if (!medium) continue;
    MusicBrainzRelease release;
    release.title = Text(r, "title");
    release.artist = Credits(Member(r, "artist-credit"));
    const std::string date = Text(r, "date");
    if (date.size() >= 4 && date.find_first_not_of("0123456789") >= 4) release.year = date.substr(0, 4);
    release.country = Text(r, "country");
    const json& labels = List(r, "label-info");
    if (!labels.empty()) release.label = Text(Member(labels[0], "label"), "name");
    release.genre = TopName(List(r, "genres"));
    if (release.genre.empty()) release.genre = TopName(List(r, "tags"));
    release.mediumCount = static_cast<int>(List(r, "media").size());
    release.discNumber = Number(*medium, "position");
    for (const json& t : List(*medium, "tracks")) {
      const json& credit = Member(t, "artist-credit");
      MusicBrainzTrack track;
      track.title = Text(t, "title");
      if (track.title.empty()) track.title = Text(Member(t, "recording"), "title");
      track.artist = Credits(credit.is_array() ? credit : Member(Member(t, "recording"), "artist-credit"));
      release.tracks.push_back(std::move(track));
    }
    releases->push_back(std::move(release));
  }
  return true;
}

std::string MusicBrainzAlbum(const MusicBrainzRelease& release) {
  if (release.mediumCount < 2) return release.title;
  return release.title + " (disc " + std::to_string(release.discNumber) + ")";
}
