#include "disc/cdplayer_ini.h"

#include <algorithm>

#include "config/settings.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "host/host.h"
#include "i18n/format_text.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text_util.h"

namespace {

// The disc-wide keys, the column each fills, and the buffer size their values are read into.
struct DiscKey {
  const char* Key;
  int Column;
  size_t BufferSize;
};

const DiscKey kDiscKeys[] = {
    {"artist", kColArtist, 128}, {"title", kColAlbum, 128},     {"category", kColGenre, 32},
    {"year", kColYear, 5},       {"comment", kColComment, 128},
};
constexpr size_t kTitleBufferSize = 128;

std::string CachePath() { return ConfigFilePath("cdplayer.ini"); }

// A value as a text of the track table: the file may come from a program that wrote ISO-8859-1,
// while every text the program hands on (to tags, plug-ins, names) is UTF-8.
std::string IniText(const IniFile& ini, const std::string& section, const char* key, size_t bufferSize) {
  return Utf8OrLatin1(IniString(ini, section, key, "", bufferSize));
}

// What fits a buffer of that size: at most bufferSize - 1 bytes, whole characters only.
std::string Cut(const std::string& text, size_t bufferSize) { return std::string(CutUtf8(text, bufferSize - 1)); }

}  // namespace

uint32_t CdPlayerIdFromToc(const Toc& msfToc) {
  uint32_t id = 0;
  for (int i = 0; i < msfToc.TrackCount(); ++i) {
    const uint8_t* d = msfToc.Descriptor(i);
    id += (uint32_t(d[5]) << 16) + (uint32_t(d[6]) << 8) + d[7];
  }
  return id;
}

uint32_t CdPlayerId() {
  // A copy of the drive, so that its TOC pointer never points at this short-lived buffer.
  DriveAddress drive = gSettings.Drive;
  Toc msfToc;
  if (!ReadToc(drive, msfToc.Bytes, 1, 0)) return 0;
  return CdPlayerIdFromToc(msfToc);
}

std::string CdPlayerSection(uint32_t id) { return FormatText("%X", {static_cast<long long>(id)}); }

int LoadCdPlayerEntry() {
  const uint32_t id = CdPlayerId();
  if (id == 0) return 0;
  const std::string section = CdPlayerSection(id);
  IniFile ini;
  LoadIniFile(CachePath(), &ini);
  bool found = false;
  std::string discValues[std::size(kDiscKeys)];
  for (size_t k = 0; k < std::size(kDiscKeys); ++k) {
    discValues[k] = IniText(ini, section, kDiscKeys[k].Key, kDiscKeys[k].BufferSize);
    found = found || !discValues[k].empty();
  }
  const int rows = std::min(IniInt(ini, section, "numtracks", 0), gTrackList.RowCount());
  for (int row = 0; row < rows; ++row) {
    for (size_t k = 0; k < std::size(kDiscKeys); ++k)
      if (!discValues[k].empty()) gTrackList.SetCell(row, kDiscKeys[k].Column, discValues[k]);
    const std::string title = IniText(ini, section, std::to_string(row).c_str(), kTitleBufferSize);
    if (!title.empty()) {
      gTrackList.SetCell(row, kColTitle, title);
      found = true;
    }
  }
  GetHost().UpdateSelectionInfo();
  return found ? 1 : 0;
}

int SaveCdPlayerEntry() {
  const uint32_t id = CdPlayerId();
  if (id == 0) return 0;
  const std::string section = CdPlayerSection(id);
  const std::string path = CachePath();
  IniFile ini;
  LoadIniFile(path, &ini);
  for (const DiscKey& key : kDiscKeys)
    SetIniValue(&ini, section, key.Key, Cut(CommonSelectedText(gTrackList, key.Column), key.BufferSize).c_str());
  SetIniValue(&ini, section, "numtracks", std::to_string(gTrackList.RowCount()).c_str());
  for (int row = 0; row < gTrackList.RowCount(); ++row)
    SetIniValue(&ini, section, std::to_string(row).c_str(),
                Cut(gTrackList.GetCell(row, kColTitle), kTitleBufferSize).c_str());
  std::string error;
  SaveIniFile(ini, path, &error);  // a cache that cannot be written is not reported
  return 1;
}
