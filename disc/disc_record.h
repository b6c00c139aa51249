// What a disc's lookup knows beyond the track table's columns: the release's album artist, its
// place in a set of discs, dates, label and codes, and the MusicBrainz ids. It lives beside the
// rows (TrackList::Record) and reaches every output file's tags; texts are UTF-8, empty when
// unknown.
#pragma once
#include <string>
#include <vector>

struct DiscTrackRecord {
  std::string Isrc;
  std::string MbTrackId;                 // the release's track
  std::string MbRecordingId;             // the recording the track presents
  std::vector<std::string> MbArtistIds;  // the track's credited artists
  bool operator==(const DiscTrackRecord&) const = default;
};

struct DiscRecord {
  std::string AlbumArtist;
  int DiscNumber = 0;        // the medium's position in the release; 0 when unknown
  int DiscTotal = 0;         // the release's media
  int TrackTotal = 0;        // the medium's tracks
  std::string Date;          // the release date as the source gives it: "2003", "2003-04" or "2003-04-21"
  std::string OriginalDate;  // the first release of the release group
  std::string Label;
  std::string CatalogNumber;
  std::string Barcode;
  std::string Country;  // the release country
  std::string Media;    // the medium's format ("CD")
  std::string MbAlbumId, MbReleaseGroupId, MbDiscId;
  std::vector<std::string> MbAlbumArtistIds;
  std::vector<DiscTrackRecord> Tracks;  // by row; may be shorter than the table

  // The record of row r, an empty one past the end.
  const DiscTrackRecord& Track(int r) const {
    static const DiscTrackRecord kNone;
    return r >= 0 && r < static_cast<int>(Tracks.size()) ? Tracks[r] : kNone;
  }
  bool operator==(const DiscRecord&) const = default;
};
