/*
 * Builds APEv2 items from a track's texts and writes them as one tag at the end of a file: a
 * 32-byte header, the items, then a 32-byte footer. Every number is written as four little-endian
 * bytes.
 */
#include "tags/apev2.h"

#include <cstdint>

namespace {

constexpr uint32_t kVersion = 2000;
constexpr uint32_t kHasHeader = 1u << 31;
// Both the header and the footer carry the has-header flag; only the header carries the is-header
// flag.
constexpr uint32_t kIsHeader = 1u << 29;
constexpr uint32_t kHeaderBytes = 32;

void Put32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string HeaderOrFooter(uint32_t itemBytes, size_t count, uint32_t flags) {
  std::string out = "APETAGEX";
  Put32(out, kVersion);
  // For 100 bytes of items, the size field holds 132 in both the header and the footer.
  Put32(out, itemBytes + kHeaderBytes);  // the footer counts, the header does not
  Put32(out, static_cast<uint32_t>(count));
  Put32(out, flags);
  // Eight zero bytes complete each 32-byte block: an 8-byte preamble, 16 bytes for the four
  // numbers, and 8 reserved.
  return out + std::string(8, '\0');
}

}  // namespace

std::vector<ApeItem> ApeItems(const TrackTexts& track) {
  std::vector<ApeItem> items;
  const ApeItem texts[] = {{"Artist", track.Artist},   {"Album", track.Album}, {"Title", track.Title},
                           {"Comment", track.Comment}, {"Genre", track.Genre}, {"Year", track.FullDate()}};
  for (const ApeItem& item : texts)
    if (!item.second.empty()) items.push_back(item);
  // Track is always added; Disc is added only when its number is above 0.
  items.emplace_back("Track", CountText(track.Number, track.TrackTotal));
  if (track.DiscNumber > 0) items.emplace_back("Disc", CountText(track.DiscNumber, track.DiscTotal));
  for (const TagField& field : track.Fields) {
    std::string value;
    // Several values are joined with a zero byte between them; a field with no values gives an
    // empty item.
    for (size_t i = 0; i < field.Values.size(); ++i) value += (i ? std::string(1, '\0') : "") + field.Values[i];
    items.emplace_back(NamesOf(field.Key).Ape, value);
  }
  return items;
}

bool AppendApeTag(FILE* file, const std::vector<ApeItem>& items) {
  std::string body;
  for (const auto& [key, value] : items) {
    Put32(body, static_cast<uint32_t>(value.size()));
    Put32(body, 0);  // UTF-8 text, read and write
    // Each item is the value's length, its flags, the key ended by a zero byte, and then the value
    // with no terminator.
    body += key + '\0' + value;
  }
  const auto itemBytes = static_cast<uint32_t>(body.size());
  const std::string tag = HeaderOrFooter(itemBytes, items.size(), kHasHeader | kIsHeader) + body +
                          HeaderOrFooter(itemBytes, items.size(), kHasHeader);
  return std::fseek(file, 0, SEEK_END) == 0 && std::fwrite(tag.data(), 1, tag.size(), file) == tag.size();
}
