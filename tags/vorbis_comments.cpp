/*
 * Builds the extra comments in a fixed order: disc number and, only with it, disc total, then one
 * pair per value of each field.
 */
#include "tags/vorbis_comments.h"

std::vector<VorbisComment> FurtherVorbisComments(const TrackTexts& track) {
  std::vector<VorbisComment> comments;
  if (track.DiscNumber > 0) {
    comments.emplace_back("DISCNUMBER", std::to_string(track.DiscNumber));
    if (track.DiscTotal > 0) comments.emplace_back("DISCTOTAL", std::to_string(track.DiscTotal));
  }
  for (const TagField& field : track.Fields)
    for (const std::string& value : field.Values) comments.emplace_back(NamesOf(field.Key).Vorbis, value);
  return comments;
}
