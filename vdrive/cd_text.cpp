/*
 * Reads and builds CD-Text packs. Each pack is 18 bytes: a type, a track number, a sequence number
 * and a character position, then 12 payload bytes, then a 16-bit CRC of the first 16 bytes, high
 * byte first. LoadCdTextFile accepts a file of whole packs, optionally with a 4-byte length header
 * or a single trailing zero byte. BuildCdTextPacks streams a cue sheet's texts through PackWriter,
 * then appends three size packs that summarise the rest.
 */
#include "vdrive/cd_text.h"

#include <strings.h>

#include <fstream>
#include <iterator>

// This is an MSB-first CRC-16 with polynomial 0x1021 and a zero start value. Its result is
// inverted before it is returned.
uint16_t InvertedCcittCrc(const uint8_t* data, size_t length) {
  uint16_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= uint16_t(data[i] << 8);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return uint16_t(~crc);
}

bool LoadCdTextFile(const std::string& path, std::vector<uint8_t>* packs, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot open";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  size_t end = bytes.size();
  // A 4-byte header is accepted when its big-endian length plus 2 equals the file size. For
  // example, a 40-byte file whose first two bytes give 38 holds two packs starting at byte 4.
  // Otherwise, a single trailing zero byte is dropped.
  if (end % kCdTextPackSize == 4 && ((bytes[0] << 8) | bytes[1]) + 2 == int(end))
    start = 4;
  else if (end % kCdTextPackSize == 1 && bytes.back() == 0)
    end -= 1;
  // An empty file, or one that leaves a partial pack after the header or the trailing zero is
  // removed, is rejected.
  if (end == start || (end - start) % kCdTextPackSize != 0) {
    *error = path + ": " + std::to_string(bytes.size()) + " bytes are not whole 18-byte CD-Text packs";
    return false;
  }
  if ((end - start) / kCdTextPackSize > kCdTextMaxPacks) {
    *error = path + ": more than 2048 CD-Text packs";
    return false;
  }
  for (size_t at = start; at < end; at += kCdTextPackSize) {
    // Every pack's type byte must lie in 0x80 to 0x8F. The error numbers packs from 0, counting
    // after any header.
    if (bytes[at] < 0x80 || bytes[at] > 0x8F) {
      *error = path + ": pack " + std::to_string((at - start) / kCdTextPackSize) + " has no CD-Text pack type";
      return false;
    }
  }
  packs->assign(bytes.begin() + long(start), bytes.begin() + long(end));
  return true;
}

namespace {

// Genre codes of the 0x87 pack, by the name a sheet's REM GENRE line gives.
int GenreCode(const std::string& name) {
  static const char* const names[] = {"Not Used",
                                      "Not Defined",
                                      "Adult Contemporary",
                                      "Alternative Rock",
                                      "Childrens Music",
                                      "Classical",
                                      "Contemporary Christian",
                                      "Country",
                                      "Dance",
                                      "Easy Listening",
                                      "Erotic",
                                      "Folk",
                                      "Gospel",
                                      "Hip Hop",
                                      "Jazz",
                                      "Latin",
                                      "Musical",
                                      "New Age",
                                      "Opera",
                                      "Operetta",
                                      "Pop Music",
                                      "Rap",
                                      "Reggae",
                                      "Rock Music",
                                      "Rhythm & Blues",
                                      "Sound Effects",
                                      "Spoken Word",
                                      "World Music"};
  // Names are matched ignoring case and return their index in the table. Anything unknown returns
  // 1.
  for (int i = 0; i < int(std::size(names)); ++i)
    if (strcasecmp(names[i], name.c_str()) == 0) return i;
  return 1;  // "Not Defined": the text carries the genre
}

// Sequence is the next pack's sequence number, and also the number of packs emitted so far. Counts
// holds the packs of each type, indexed by the low nibble of the type.
struct PackWriter {
  std::vector<uint8_t>* Packs;
  int Sequence = 0;
  int Counts[16] = {};

  void Emit(uint8_t type, uint8_t track, uint8_t position, const uint8_t* payload) {
    uint8_t pack[kCdTextPackSize] = {type, track, uint8_t(Sequence++), position};
    for (int i = 0; i < 12; ++i) pack[4 + i] = payload[i];
    uint16_t crc = InvertedCcittCrc(pack, 16);
    pack[16] = uint8_t(crc >> 8);
    pack[17] = uint8_t(crc);
    Packs->insert(Packs->end(), pack, pack + kCdTextPackSize);
    // Counts is indexed by the low four bits of the type, so type 0x80 counts in slot 0 and type
    // 0x8F in slot 15.
    ++Counts[type & 0x0F];
  }

  // The genre: a two-byte genre code, then the zero-terminated text that describes it. The
  // character position of later packs counts text characters only.
  void EmitGenre(int code, const std::string& text) {
    std::string bytes{char(code >> 8), char(code & 0xFF)};
    bytes += text;
    bytes.push_back('\0');
    for (size_t at = 0; at < bytes.size(); at += 12) {
      uint8_t payload[12] = {};
      bytes.copy(reinterpret_cast<char*>(payload), 12, at);
      // The position leaves out the two code bytes and is capped at 15. For example, the pack
      // starting at byte 12 gets position 10.
      Emit(0x87, 0, uint8_t(at < 2 ? 0 : at - 2 > 15 ? 15 : at - 2), payload);
    }
  }

  // Streams zero-terminated strings (entry 0 = disc, entry i = track first + i - 1) through
  // packs of one type: each pack names the track of its first byte and how many characters of
  // that string went into earlier packs (at most 15).
  void EmitStrings(uint8_t type, int firstTrack, const std::vector<std::string>& strings) {
    uint8_t payload[12];
    int fill = 0;
    uint8_t packTrack = 0, packPosition = 0;
    for (size_t s = 0; s < strings.size(); ++s) {
      std::string text = strings[s];
      text.push_back('\0');
      // Entry 0 belongs to track 0, the disc. Entry s belongs to track firstTrack + s - 1.
      uint8_t track = uint8_t(s == 0 ? 0 : firstTrack + int(s) - 1);
      for (size_t c = 0; c < text.size(); ++c) {
        // A pack is labelled by the string its first byte belongs to. For example, a 15-character
        // disc title plus its terminator fills pack 0 at position 0, and starts pack 1 at position
        // 12 with four bytes before the next string begins.
        if (fill == 0) {
          packTrack = track;
          packPosition = uint8_t(c > 15 ? 15 : c);
        }
        payload[fill++] = uint8_t(text[c]);
        if (fill == 12) {
          Emit(type, packTrack, packPosition, payload);
          fill = 0;
        }
      }
    }
    // The last partial pack is padded with zeros, and keeps the track and position of its first
    // byte.
    if (fill) {
      while (fill < 12) payload[fill++] = 0;
      Emit(type, packTrack, packPosition, payload);
    }
  }
};

}  // namespace

bool BuildCdTextPacks(const CueSheet& sheet, std::vector<uint8_t>* packs, std::string* error) {
  packs->clear();
  // The sheet needs at least one track, because the first and last track numbers are taken from
  // it.
  int first = sheet.Tracks.front().Number;
  int last = sheet.Tracks.back().Number;
  PackWriter writer{packs};
  for (int field = 0; field < kTextCount; ++field) {
    std::vector<std::string> strings{sheet.DiscText[field]};
    bool any = !strings[0].empty();
    for (const CueTrack& track : sheet.Tracks) {
      strings.push_back(track.Text[field]);
      any = any || !track.Text[field].empty();
    }
    // A field is written only when the disc or at least one track has text for it. Its pack type
    // is 0x80 plus the field index.
    if (any) writer.EmitStrings(uint8_t(0x80 + field), first, strings);
  }
  if (!sheet.Genre.empty()) writer.EmitGenre(GenreCode(sheet.Genre), sheet.Genre);
  // A sheet with no texts and no genre yields no packs, and this counts as success.
  if (packs->empty()) return true;
  // Three size packs follow the text packs, so the text packs may use at most 250 sequence
  // numbers. For example, 251 text packs plus 3 is 254, which is rejected and clears packs.
  if (writer.Sequence + 3 > 253) {
    *error = sheet.Path + ": the sheet's texts need more than 253 CD-Text packs";
    packs->clear();
    return false;
  }
  // Size information: character code, track range, pack counts per type, last sequence number
  // and language of each block, spread over three packs.
  uint8_t info[36] = {0x00, uint8_t(first), uint8_t(last), 0x00};
  // Slots 4 to 18 hold the pack counts of types 0x80 to 0x8E. Slot 19 holds the three size packs
  // of type 0x8F themselves.
  for (int i = 0; i < 15; ++i) info[4 + i] = uint8_t(writer.Counts[i]);
  info[19] = 3;
  // The three size packs take sequence numbers Sequence, Sequence + 1 and Sequence + 2, so the
  // last one is Sequence + 2.
  info[20] = uint8_t(writer.Sequence + 2);
  info[28] = 0x09;  // English
  // Each of the three packs carries the next 12 bytes of info, and its track byte holds its index,
  // 0 to 2.
  for (int i = 0; i < 3; ++i) writer.Emit(0x8F, uint8_t(i), 0, info + 12 * i);
  return true;
}
