"""Prints a file's tags as mutagen reads them, under the internal names MusicBrainz Picard gives
them ("albumartist=..."), one value per line, sorted. Only the names Picard maps for the file's tag
format count: a tag under any other name is printed as "?<format>:<name>=...", so a wrong name
shows up."""
import sys

import mutagen
from mutagen.apev2 import APEv2
from mutagen.asf import ASF
from mutagen.id3 import ID3

# Picard's names per format (its documented tag mapping), for the fields this program writes.
ID3_TEXT = {"TIT2": "title", "TPE1": "artist", "TALB": "album", "TPE2": "albumartist", "TDRC": "date",
            "TYER": "date", "TDOR": "originaldate", "TORY": "originalyear", "TCON": "genre", "TPUB": "label",
            "TMED": "media", "TSRC": "isrc", "TENC": "encodedby"}
ID3_TXXX = {"CATALOGNUMBER": "catalognumber", "BARCODE": "barcode",
            "MusicBrainz Album Release Country": "releasecountry", "MusicBrainz Album Id": "musicbrainz_albumid",
            "MusicBrainz Release Group Id": "musicbrainz_releasegroupid", "MusicBrainz Disc Id": "musicbrainz_discid",
            "MusicBrainz Release Track Id": "musicbrainz_trackid", "MusicBrainz Artist Id": "musicbrainz_artistid",
            "MusicBrainz Album Artist Id": "musicbrainz_albumartistid"}
VORBIS = {"title", "artist", "album", "albumartist", "date", "originaldate", "genre", "comment", "label",
          "catalognumber", "barcode", "releasecountry", "media", "isrc", "musicbrainz_albumid",
          "musicbrainz_releasegroupid", "musicbrainz_discid", "musicbrainz_artistid", "musicbrainz_albumartistid"}
# Picard's Vorbis names that differ from its internal ones.
VORBIS_RENAMED = {"musicbrainz_releasetrackid": "musicbrainz_trackid", "musicbrainz_trackid": "musicbrainz_recordingid",
                  "tracknumber": "tracknumber", "tracktotal": "totaltracks", "discnumber": "discnumber",
                  "disctotal": "totaldiscs"}
APE = {"artist": "artist", "album": "album", "title": "title", "comment": "comment", "genre": "genre", "year": "date",
       "album artist": "albumartist", "originaldate": "originaldate", "label": "label",
       "catalognumber": "catalognumber", "barcode": "barcode", "releasecountry": "releasecountry", "media": "media",
       "isrc": "isrc", "musicbrainz_albumid": "musicbrainz_albumid",
       "musicbrainz_releasegroupid": "musicbrainz_releasegroupid", "musicbrainz_discid": "musicbrainz_discid",
       "musicbrainz_releasetrackid": "musicbrainz_trackid", "musicbrainz_trackid": "musicbrainz_recordingid",
       "musicbrainz_artistid": "musicbrainz_artistid", "musicbrainz_albumartistid": "musicbrainz_albumartistid"}
ASF_NAMES = {"Title": "title", "Author": "artist", "Description": "comment", "WM/AlbumTitle": "album",
             "WM/AlbumArtist": "albumartist", "WM/Year": "date", "WM/OriginalReleaseTime": "originaldate",
             "WM/Genre": "genre", "WM/Publisher": "label", "WM/CatalogNo": "catalognumber", "WM/Barcode": "barcode",
             "MusicBrainz/Album Release Country": "releasecountry", "WM/Media": "media", "WM/ISRC": "isrc",
             "MusicBrainz/Album Id": "musicbrainz_albumid",
             "MusicBrainz/Release Group Id": "musicbrainz_releasegroupid", "MusicBrainz/Disc Id": "musicbrainz_discid",
             "MusicBrainz/Release Track Id": "musicbrainz_trackid", "MusicBrainz/Track Id": "musicbrainz_recordingid",
             "MusicBrainz/Artist Id": "musicbrainz_artistid",
             "MusicBrainz/Album Artist Id": "musicbrainz_albumartistid", "WM/TrackNumber": "tracknumber"}


def counted(out, number_name, total_name, text):
    number, _, total = text.partition("/")
    out.append((number_name, number))
    if total:
        out.append((total_name, total))


def read_id3(path):
    out = []
    tags = ID3(path, translate=False)
    # Version 2.3 has no list of texts: Picard puts "/" between the values.
    split = (lambda t: str(t).split("/")) if tags.version < (2, 4, 0) else (lambda t: [str(t)])
    for frame in tags.values():
        fid = frame.FrameID
        if fid in ID3_TEXT:
            out += [(ID3_TEXT[fid], str(t)) for t in frame.text]
        elif fid == "TXXX":
            name = ID3_TXXX.get(frame.desc, "?id3:TXXX:" + frame.desc)
            out += [(name, v) for t in frame.text for v in split(t)]
        elif fid == "UFID":
            name = "musicbrainz_recordingid" if frame.owner == "http://musicbrainz.org" else "?id3:UFID:" + frame.owner
            out.append((name, frame.data.decode()))
        elif fid == "COMM":
            out += [("comment", str(t)) for t in frame.text]
        elif fid == "TRCK":
            counted(out, "tracknumber", "totaltracks", str(frame.text[0]))
        elif fid == "TPOS":
            counted(out, "discnumber", "totaldiscs", str(frame.text[0]))
        else:
            out.append(("?id3:" + fid, str(frame)))
    return out


def read_vorbis(path):
    out = []
    for key, value in mutagen.File(path).tags:
        key = key.lower()
        if key in VORBIS_RENAMED:
            out.append((VORBIS_RENAMED[key], value))
        else:
            out.append((key if key in VORBIS else "?vorbis:" + key, value))
    return out


def read_ape(path):
    out = []
    for key, value in APEv2(path).items():
        lower = key.lower()
        values = list(value)
        if lower == "track":
            counted(out, "tracknumber", "totaltracks", values[0])
        elif lower == "disc":
            counted(out, "discnumber", "totaldiscs", values[0])
        else:
            out += [(APE.get(lower, "?ape:" + key), v) for v in values]
    return out


def read_asf(path):
    # The writer keeps one value per attribute and joins the ids of several artists with "; ".
    out = []
    for key, values in ASF(path).tags.items():
        for value in values:
            if key == "WM/PartOfSet":
                counted(out, "discnumber", "totaldiscs", str(value))
            elif key in ASF_NAMES:
                out += [(ASF_NAMES[key], v) for v in str(value).split("; ")]
            elif not key.startswith("WM/EncodingSettings") and key != "WMFSDKVersion":
                out.append(("?asf:" + key, str(value)))
    return out


path = sys.argv[1]
kind = path.rsplit(".", 1)[-1]
reader = {"mp3": read_id3, "aac": read_id3, "ogg": read_vorbis, "flac": read_vorbis, "opus": read_vorbis,
          "ape": read_ape, "wma": read_asf}[kind]
# The ASF writer stores title and author in two objects, which mutagen both reports: one line each.
for name, value in sorted(set(reader(path)) if kind == "wma" else reader(path)):
    print("%s=%s" % (name, value))
