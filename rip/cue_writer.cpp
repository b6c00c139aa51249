#include "rip/cue_writer.h"

#include <cstdio>

#include "platform/text_util.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : OneLine(text)) out += c == '"' ? '\'' : c;
  return out + "\"";
}

std::string FileType(const std::string& file) {
  const size_t dot = file.rfind('.');
  const std::string_view extension = dot == std::string::npos ? std::string_view() : std::string_view(file).substr(dot);
  if (EqualsNoCase(extension, ".wav")) return "WAVE";
  if (EqualsNoCase(extension, ".mp3")) return "MP3";
  if (EqualsNoCase(extension, ".aif") || EqualsNoCase(extension, ".aiff")) return "AIFF";
  return "BINARY";
}

void AddText(std::string& out, const char* indent, const char* keyword, const std::string& text) {
  if (!text.empty()) out += std::string(indent) + keyword + " " + Quoted(text) + "\n";
}

void AddDiscLines(std::string& out, const CueSheetDisc& disc) {
  if (!disc.Genre.empty()) out += "REM GENRE " + Quoted(disc.Genre) + "\n";
  if (!disc.Date.empty()) out += "REM DATE " + Quoted(disc.Date) + "\n";
  if (!disc.DiscId.empty()) out += "REM DISCID " + disc.DiscId + "\n";
  if (!disc.Catalog.empty()) out += "CATALOG " + disc.Catalog + "\n";
  AddText(out, "", "PERFORMER", disc.Performer);
  AddText(out, "", "TITLE", disc.Title);
}

// TRACK with what follows it before its indexes.
void AddTrackLines(std::string& out, const CueSheetTrack& track) {
  char line[32];
  std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n", track.Number);
  out += line;
  if (track.Flags & 0x03)
    out += std::string("    FLAGS") + (track.Flags & 0x02 ? " DCP" : "") + (track.Flags & 0x01 ? " PRE" : "") + "\n";
  if (!track.Isrc.empty()) out += "    ISRC " + track.Isrc + "\n";
  AddText(out, "    ", "TITLE", track.Title);
  AddText(out, "    ", "PERFORMER", track.Performer);
}

std::string Index(int number, int32_t sectors) {
  char line[40];
  std::snprintf(line, sizeof line, "    INDEX %02d %02d:%02d:%02d\n", number, sectors / 4500, sectors / 75 % 60,
                sectors % 75);
  return line;
}

}  // namespace

std::string FormatCueSheet(const CueSheetDisc& disc) {
  std::string out;
  AddDiscLines(out, disc);
  for (const CueSheetTrack& track : disc.Tracks) {
    out += "FILE " + Quoted(track.File) + " " + FileType(track.File) + "\n";
    AddTrackLines(out, track);
    out += "    INDEX 01 00:00:00\n";
  }
  return out;
}

std::string FormatImageCueSheet(const CueSheetDisc& disc, const std::string& imageFile) {
  std::string out;
  AddDiscLines(out, disc);
  out += "FILE " + Quoted(imageFile) + " " + FileType(imageFile) + "\n";
  for (const CueSheetTrack& track : disc.Tracks) {
    AddTrackLines(out, track);
    if (track.Index0 >= 0 && track.Index0 < track.Index1) out += Index(0, track.Index0);
    out += Index(1, track.Index1);
  }
  return out;
}

void SetImageTracks(const Toc& toc, const DiscGaps& gaps, CueSheetDisc* disc) {
  disc->Tracks.clear();
  for (int i = 0; i < toc.TrackCount() && size_t(i) < gaps.Tracks.size(); ++i) {
    if (toc.IsData(i)) continue;
    const TrackGap& gap = gaps.Tracks[size_t(i)];
    CueSheetTrack track;
    track.Number = gap.Number;
    track.Isrc = gap.Isrc;
    track.Flags = (gap.PreEmphasis ? 0x01u : 0u) | (toc.Control(i) & 0x02u);
    track.Index0 = gap.Found ? gap.Index0 : -1;
    track.Index1 = gap.Index1;
    disc->Tracks.push_back(track);
  }
}
