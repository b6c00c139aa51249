/*
 * Maps each TagKey to its field names in the Vorbis, ID3v2, APEv2 and ASF formats through one
 * constant table indexed by the key's value.
 */
#include "tags/tag_fields.h"

#include <array>

namespace {

// In TagKey order.
constexpr std::array<TagNames, 15> kNames = {{
    {"ALBUMARTIST", "TPE2", "Album Artist", "WM/AlbumArtist"},
    {"ORIGINALDATE", "TDOR", "Originaldate", "WM/OriginalReleaseTime"},
    {"LABEL", "TPUB", "Label", "WM/Publisher"},
    {"CATALOGNUMBER", "TXXX:CATALOGNUMBER", "CatalogNumber", "WM/CatalogNo"},
    {"BARCODE", "TXXX:BARCODE", "Barcode", "WM/Barcode"},
    {"RELEASECOUNTRY", "TXXX:MusicBrainz Album Release Country", "Releasecountry", "MusicBrainz/Album Release Country"},
    {"MEDIA", "TMED", "Media", "WM/Media"},
    {"ISRC", "TSRC", "ISRC", "WM/ISRC"},
    {"MUSICBRAINZ_ALBUMID", "TXXX:MusicBrainz Album Id", "MUSICBRAINZ_ALBUMID", "MusicBrainz/Album Id"},
    {"MUSICBRAINZ_RELEASEGROUPID", "TXXX:MusicBrainz Release Group Id", "MUSICBRAINZ_RELEASEGROUPID",
     "MusicBrainz/Release Group Id"},
    {"MUSICBRAINZ_DISCID", "TXXX:MusicBrainz Disc Id", "MUSICBRAINZ_DISCID", "MusicBrainz/Disc Id"},
    {"MUSICBRAINZ_RELEASETRACKID", "TXXX:MusicBrainz Release Track Id", "MUSICBRAINZ_RELEASETRACKID",
     "MusicBrainz/Release Track Id"},
    // The recording's id is the one Picard calls the track id; ID3 keeps it in a UFID frame.
    {"MUSICBRAINZ_TRACKID", "UFID:http://musicbrainz.org", "MUSICBRAINZ_TRACKID", "MusicBrainz/Track Id"},
    {"MUSICBRAINZ_ARTISTID", "TXXX:MusicBrainz Artist Id", "MUSICBRAINZ_ARTISTID", "MusicBrainz/Artist Id"},
    {"MUSICBRAINZ_ALBUMARTISTID", "TXXX:MusicBrainz Album Artist Id", "MUSICBRAINZ_ALBUMARTISTID",
     "MusicBrainz/Album Artist Id"},
}};

}  // namespace

// The cast indexes kNames directly, so the table must list exactly one entry per TagKey in enum
// order; a new key needs its row added at the same position and the array size raised, or later
// keys read their neighbours' names.
const TagNames& NamesOf(TagKey key) { return kNames[static_cast<size_t>(key)]; }
