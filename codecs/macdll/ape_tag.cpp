/*
 * Replaces the APEv2 tag at the end of a file. WriteTag has ReadTrailingTag locate the old tag
 * from its footer, parse its items and take in a preceding header only when one is really present.
 * The old items are merged with the new ones, and BuildTag writes header, items and footer. The
 * result is written where the old tag began and the file is cut right behind it, so the new tag
 * either replaces the old one or is appended.
 */
#include "codecs/macdll/ape_tag.h"

#include <strings.h>

#include <algorithm>

#include "codecs/macdll/le_bytes.h"
#include "codecs/macdll/raw_file.h"
#include "codecs/macdll_interface.h"

namespace {

constexpr uint32_t kHeaderFooterBytes = 32;
constexpr uint32_t kVersion = 2000;
constexpr uint32_t kHasHeader = 1u << 31;
constexpr uint32_t kIsHeader = 1u << 29;
constexpr uint32_t kMaxTagBytes = 16 << 20;  // readers refuse larger tags

struct TrailingTag {
  uint64_t start;  // where the tag (header included) begins; the file size when there is none
  std::vector<TagItem> items;
};

// Items packed one after another; stops at the first that does not fit.
std::vector<TagItem> ParseItems(const std::vector<uint8_t>& bytes, uint32_t count) {
  std::vector<TagItem> items;
  size_t at = 0;
  for (uint32_t i = 0; i < count && at + 8 <= bytes.size(); ++i) {
    uint32_t length = Get32(&bytes[at]);
    TagItem item;
    item.flags = Get32(&bytes[at + 4]);
    auto keyEnd = std::find(bytes.begin() + static_cast<ptrdiff_t>(at + 8), bytes.end(), 0);
    size_t valueAt = static_cast<size_t>(keyEnd - bytes.begin()) + 1;
    if (keyEnd == bytes.end() || length > bytes.size() - valueAt) break;
    item.key.assign(bytes.begin() + static_cast<ptrdiff_t>(at + 8), keyEnd);
    item.value.assign(bytes.begin() + static_cast<ptrdiff_t>(valueAt),
                      bytes.begin() + static_cast<ptrdiff_t>(valueAt + length));
    items.push_back(std::move(item));
    at = valueAt + length;
  }
  return items;
}

bool ReadTrailingTag(RawFile& file, uint64_t size, TrailingTag* tag) {
  tag->start = size;
  // A file shorter than a footer has no tag, and start = size makes WriteTag append.
  if (size < kHeaderFooterBytes) return true;
  uint8_t footer[kHeaderFooterBytes];
  if (!file.ReadAt(size - kHeaderFooterBytes, footer, sizeof footer)) return false;
  uint32_t tagBytes = Get32(footer + 12), flags = Get32(footer + 20);
  // An unrecognised or implausible footer also leaves start at the file size, so the old bytes
  // stay and a new tag follows them.
  if (!std::equal(footer, footer + 8, "APETAGEX") || (flags & kIsHeader) || tagBytes < kHeaderFooterBytes ||
      tagBytes > kMaxTagBytes || tagBytes > size)
    return true;  // no tag of ours to replace
  // tagBytes counts the items and the footer but not the header, so the items start tagBytes
  // before the end.
  std::vector<uint8_t> items(tagBytes - kHeaderFooterBytes);
  if (!file.ReadAt(size - tagBytes, items.data(), items.size())) return false;
  tag->items = ParseItems(items, Get32(footer + 16));
  tag->start = size - tagBytes;
  if ((flags & kHasHeader) && tag->start >= kHeaderFooterBytes) {
    // Only a header that is there goes with the tag: a damaged footer that claims one must not
    // take the audio's last bytes with it.
    uint8_t header[kHeaderFooterBytes];
    if (!file.ReadAt(tag->start - kHeaderFooterBytes, header, sizeof header)) return false;
    if (std::equal(header, header + 8, "APETAGEX") && (Get32(header + 20) & kIsHeader))
      tag->start -= kHeaderFooterBytes;
  }
  return true;
}

// Eight bytes of identifier, four 32-bit words and eight zero bytes make up the 32 bytes.
void PutHeaderOrFooter(std::vector<uint8_t>& out, uint32_t itemBytes, size_t count, uint32_t flags) {
  PutText(out, "APETAGEX");
  Put32(out, kVersion);
  Put32(out, itemBytes + kHeaderFooterBytes);  // the footer counts, the header does not
  Put32(out, static_cast<uint32_t>(count));
  Put32(out, flags);
  out.insert(out.end(), 8, 0);
}

// stable_sort keeps items of equal size in their given order.
std::vector<uint8_t> BuildTag(std::vector<TagItem> items) {
  // Small items first, as readers that stop early prefer.
  std::stable_sort(items.begin(), items.end(), [](const TagItem& a, const TagItem& b) {
    return a.key.size() + a.value.size() < b.key.size() + b.value.size();
  });
  std::vector<uint8_t> body;
  for (const TagItem& item : items) {
    Put32(body, static_cast<uint32_t>(item.value.size()));
    Put32(body, item.flags);
    PutText(body, item.key);
    body.push_back(0);
    PutText(body, item.value);
  }
  uint32_t itemBytes = static_cast<uint32_t>(body.size());
  std::vector<uint8_t> tag;
  // The header carries both flags and the footer only kHasHeader, which is how ReadTrailingTag
  // tells them apart.
  PutHeaderOrFooter(tag, itemBytes, items.size(), kHasHeader | kIsHeader);
  tag.insert(tag.end(), body.begin(), body.end());
  PutHeaderOrFooter(tag, itemBytes, items.size(), kHasHeader);
  return tag;
}

bool SameKey(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

int WriteTag(const char* path, const std::vector<TagItem>& items, bool clearFirst) {
  RawFile file;
  uint64_t size = 0;
  TrailingTag old;
  // A read failure stops here, before anything is written.
  if (!file.Open(path) || !file.Size(&size) || !ReadTrailingTag(file, size, &old)) return MAC_ERROR_READ;

  std::vector<TagItem> merged;
  if (!clearFirst) {
    // An old item survives only if no new item has its key; a new "ARTIST" replaces an old
    // "Artist".
    for (const TagItem& kept : old.items) {
      bool replaced =
          std::any_of(items.begin(), items.end(), [&](const TagItem& item) { return SameKey(item.key, kept.key); });
      if (!replaced) merged.push_back(kept);
    }
  }
  // Empty values are never added, so they only remove.
  for (const TagItem& item : items)
    if (!item.value.empty()) merged.push_back(item);

  // With no item left the file ends without a tag.
  std::vector<uint8_t> tag = merged.empty() ? std::vector<uint8_t>() : BuildTag(std::move(merged));
  if (tag.size() > kMaxTagBytes) return MAC_ERROR_TOO_LARGE;
  // Truncating at old.start + tag.size() drops what is left of a longer old tag. With an empty tag
  // it cuts the file back to where the old tag began.
  if (!file.WriteAt(old.start, tag.data(), tag.size()) || !file.Truncate(old.start + tag.size()) || !file.Close())
    return MAC_ERROR_WRITE;
  return MAC_ERROR_SUCCESS;
}
