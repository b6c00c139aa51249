#include "disc/cd_text.h"

#include <string>
#include <vector>

#include "config/settings.h"
#include "disc/toc.h"
#include "drive/mmc.h"
#include "host/host.h"
#include "platform/text_util.h"

namespace {

constexpr int kPackSize = 18;
constexpr int kPackTextBytes = 12;
// The text buffer holds 1024 bytes; a string that grows past that before its zero byte arrives
// is cut, and the rest of it is dropped.
constexpr size_t kTextBufferSize = 1024;

// The column a pack type writes for a single track, and for the whole disc (track 0).
bool TargetColumns(uint8_t packType, int* trackColumn, int* discColumn) {
  switch (packType) {
    case 0x80:
      *trackColumn = kColTitle;
      *discColumn = kColAlbum;
      return true;
    case 0x81:
      *trackColumn = kColArtist;
      *discColumn = kColArtist;
      return true;
    case 0x85:
      *trackColumn = kColComment;
      *discColumn = kColComment;
      return true;
    case 0x87:
      *trackColumn = kColGenre;
      *discColumn = kColGenre;
      return true;
    default: return false;
  }
}

// Writes one finished string; true when the pack type is one that carries texts to the list.
bool WriteString(TrackList& list, uint8_t packType, int track, int firstTrack, const std::string& text) {
  int trackColumn, discColumn;
  if (!TargetColumns(packType, &trackColumn, &discColumn)) return false;
  if (track == 0) {
    for (int row = 0; row < list.RowCount(); ++row) list.SetCell(row, discColumn, text);
  } else {
    list.SetCell(track - firstTrack, trackColumn, text);  // a row that does not exist is left alone
  }
  return true;
}

}  // namespace

void CapitalizeWords(char* text) {
  for (char* c = text; *c; ++c)
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  for (char* c = text; *c; ++c)
    if ((c == text || c[-1] == ' ') && *c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
}

int ApplyCdTextPacks(const uint8_t* answer, uint32_t length, TrackList& list, bool capitalize, int firstTrack) {
  if (length < 4) return 0;
  const uint32_t packs = (length - 4) / kPackSize;
  int written = 0;
  std::string buffer;
  for (uint32_t i = 0; i < packs; ++i) {
    const uint8_t* pack = answer + 4 + kPackSize * i;
    if ((pack[3] >> 4) & 0x07) continue;  // other blocks hold other languages
    int track = pack[1];
    for (int b = 0; b < kPackTextBytes; ++b) {
      const char c = static_cast<char>(pack[4 + b]);
      const size_t lastZero = buffer.rfind('\0');
      const size_t unfinished = lastZero == std::string::npos ? buffer.size() : buffer.size() - lastZero - 1;
      if (c != 0 && unfinished >= kTextBufferSize - 1) continue;
      buffer.push_back(c);
    }
    size_t end;
    while (!buffer.empty() && (end = buffer.find('\0')) != std::string::npos) {
      // CD-Text is ISO-8859-1 by standard, but discs mastered from UTF-8 sources exist.
      std::string text = Utf8OrLatin1(std::string_view(buffer).substr(0, end));
      if (capitalize) CapitalizeWords(text.data());
      if (WriteString(list, pack[0], track, firstTrack, text)) ++written;
      buffer.erase(0, end + 1);
      ++track;  // the next string ending in this pack belongs to the next track
      // Zero bytes right behind a string are dropped without advancing the track.
      while (!buffer.empty() && buffer.front() == '\0') buffer.erase(0, 1);
    }
  }
  return written;
}

int ReadCdText() {
  std::vector<uint8_t> answer(kCdTextMaxLength, 0);
  uint32_t length = 0;
  ReadCdTextPacks(gSettings.Drive, answer.data(), kCdTextMaxLength, &length);
  // An answer longer than the buffer was not read: nothing of it is used.
  if (length < 4 || length > kCdTextMaxLength || (length - 4) / kPackSize == 0) return 0;
  // CD-Text numbers tracks as the disc does; a disc may start at another track than 1.
  const int firstTrack = gToc.TrackCount() ? gToc.FirstTrack() : 1;
  const int written = ApplyCdTextPacks(answer.data(), length, gTrackList, gSettings.CapitalizeCDText != 0, firstTrack);
  GetHost().UpdateSelectionInfo();
  return written;
}
