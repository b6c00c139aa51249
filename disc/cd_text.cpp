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
// An empty string means "no text" for its track and leaves the disc's text in place.
bool WriteString(TrackList& list, uint8_t packType, int track, int firstTrack, const std::string& text) {
  int trackColumn, discColumn;
  if (text.empty() || !TargetColumns(packType, &trackColumn, &discColumn)) return false;
  if (track == 0) {
    for (int row = 0; row < list.RowCount(); ++row) list.SetCell(row, discColumn, text);
  } else {
    list.SetCell(track - firstTrack, trackColumn, text);  // a row that does not exist is left alone
  }
  return true;
}

// The genre packs hold one record for the disc: a two-byte code, then the text that names the
// genre. The text is what a user would call the genre; the code alone is not shown.
std::string GenreText(const std::string& record) {
  if (record.size() < 2) return {};
  const size_t textEnd = record.find('\0', 2);
  return Utf8OrLatin1(record.substr(2, textEnd == std::string::npos ? std::string::npos : textEnd - 2));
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
  std::string previous;  // the last string of the current pack type, for the "same as before" mark
  std::string genreRecord;
  int lastType = -1;
  for (uint32_t i = 0; i < packs; ++i) {
    const uint8_t* pack = answer + 4 + kPackSize * i;
    if ((pack[3] >> 4) & 0x07) continue;  // other blocks hold other languages
    if (pack[0] != lastType) {
      // Strings never run from one pack type into the next.
      buffer.clear();
      previous.clear();
      lastType = pack[0];
    }
    if (pack[0] == 0x87) {
      // Binary code bytes (often a zero first) come before the text: not a string list.
      genreRecord.append(reinterpret_cast<const char*>(pack + 4), kPackTextBytes);
      continue;
    }
    int track = pack[1];  // the track of this pack's first byte
    for (int b = 0; b < kPackTextBytes; ++b) {
      const char c = static_cast<char>(pack[4 + b]);
      if (c != 0 && buffer.size() >= kTextBufferSize - 1) continue;
      if (c != 0) {
        buffer.push_back(c);
        continue;
      }
      // Every zero byte ends one track's string, an empty one included.
      std::string text = buffer == "\t" ? previous : Utf8OrLatin1(buffer);  // a lone TAB: as the track before
      buffer.clear();
      previous = text;
      if (capitalize) CapitalizeWords(text.data());
      if (WriteString(list, pack[0], track, firstTrack, text)) ++written;
      ++track;
    }
  }
  // The disc's genre belongs to every track.
  std::string genre = GenreText(genreRecord);
  if (capitalize) CapitalizeWords(genre.data());
  if (WriteString(list, 0x87, 0, firstTrack, genre)) ++written;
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
