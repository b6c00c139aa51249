/*
 * Checks planned names in one pass, sorting tracks into empty names and into groups per name in
 * first-seen order. Empty names are reported first, then the first name shared by two or more
 * tracks, as a single message.
 */
#include "naming/collisions.h"

#include <map>

namespace {

std::string TrackList(const std::vector<int>& tracks) {
  std::string list;
  for (size_t i = 0; i < tracks.size(); ++i) {
    // Joins 1, 2, 3 as "1, 2 and 3", and two tracks as "1 and 2".
    if (i > 0) list += i + 1 == tracks.size() ? " and " : ", ";
    list += std::to_string(tracks[i]);
  }
  return list;
}

}  // namespace

std::string CheckTrackNames(const std::vector<PlannedName>& names) {
  std::vector<int> unnamed;
  std::map<std::string, std::vector<int>> byName;
  std::vector<std::string> order;  // names in the order of their first track
  for (const PlannedName& planned : names) {
    const size_t slash = planned.Name.rfind('/');
    // A name ending in "/" has an empty last level; without a slash rfind gives npos, and npos + 1
    // is 0.
    if (planned.Name.empty() || slash + 1 == planned.Name.size()) {
      unnamed.push_back(planned.Track);
      continue;
    }
    std::vector<int>& tracks = byName[planned.Name];
    if (tracks.empty()) order.push_back(planned.Name);
    tracks.push_back(planned.Track);
  }
  if (!unnamed.empty())
    return std::string(unnamed.size() == 1 ? "Track " : "Tracks ") + TrackList(unnamed) +
           " would get an empty file name; change the file name template";
  for (const std::string& name : order) {
    const std::vector<int>& tracks = byName[name];
    if (tracks.size() > 1)
      return "Tracks " + TrackList(tracks) + " would all be written to \"" + name + "\"; change the file name template";
  }
  return {};
}
