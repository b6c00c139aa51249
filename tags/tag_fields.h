// The tags a track carries beyond its six texts, under the names MusicBrainz Picard gives them in
// each tag format, so that taggers and players that follow it read them.
#pragma once
#include <string>
#include <vector>

enum class TagKey {
  AlbumArtist,
  OriginalDate,
  Label,
  CatalogNumber,
  Barcode,
  Country,
  Media,
  Isrc,
  MbAlbumId,
  MbReleaseGroupId,
  MbDiscId,
  MbReleaseTrackId,
  MbRecordingId,
  MbArtistId,
  MbAlbumArtistId,
};

struct TagNames {
  const char* Vorbis;  // Vorbis comment field (Ogg, FLAC, Opus)
  const char* Id3;     // ID3v2 frame: a text frame id, "TXXX:" and its description, or "UFID:" and its owner
  const char* Ape;     // APEv2 item key
  const char* Asf;     // ASF (WMA) attribute
};

const TagNames& NamesOf(TagKey key);

// One tag and its values (several for the ids of several artists); never empty.
struct TagField {
  TagKey Key;
  std::vector<std::string> Values;
};
