/*
 * Parses a dBAR answer into chunks, judges one track's v1 and v2 checksums against the chunks that
 * carry the disc's ids, and turns that judgement into one line of text. ParseDbar fills the chunks
 * that MatchTrack reads, and MatchTrack fills the ArTrackResult that DescribeArResult prints.
 */
#include "accuraterip/dbar.h"

namespace {

// One byte of track count, then three 4-byte ids: 1 + 3 * 4 = 13.
constexpr size_t kHeaderBytes = 13;
// One byte of confidence, then the CRC and the frame-450 value of 4 bytes each: 1 + 2 * 4 = 9.
constexpr size_t kEntryBytes = 9;

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool ParseDbar(const uint8_t* data, size_t size, std::vector<DbarChunk>* chunks, std::string* error) {
  // Cleared first, and again on every failure, so a false return never leaves part of a file
  // behind.
  chunks->clear();
  if (size == 0) {
    *error = "the dBAR file is empty";
    return false;
  }
  for (size_t at = 0; at < size;) {
    if (size - at < kHeaderBytes) {
      *error = "the dBAR file ends inside a chunk header at byte " + std::to_string(at);
      chunks->clear();
      return false;
    }
    DbarChunk chunk;
    chunk.TrackCount = data[at];
    // A chunk of 12 tracks needs 13 + 9 * 12 = 121 bytes; the count is one byte, so the length is
    // at most 13 + 9 * 255.
    const size_t length = kHeaderBytes + kEntryBytes * size_t(chunk.TrackCount);
    if (chunk.TrackCount == 0 || size - at < length) {
      *error = chunk.TrackCount == 0 ? "a dBAR chunk at byte " + std::to_string(at) + " has no tracks"
                                     : "the dBAR chunk at byte " + std::to_string(at) + " needs " +
                                           std::to_string(length) + " bytes, the file has " + std::to_string(size - at);
      chunks->clear();
      return false;
    }
    chunk.Id1 = Le32(data + at + 1);
    chunk.Id2 = Le32(data + at + 5);
    chunk.FreedbId = Le32(data + at + 9);
    for (int i = 0; i < chunk.TrackCount; ++i) {
      const uint8_t* e = data + at + kHeaderBytes + kEntryBytes * size_t(i);
      // The fields go in file order: confidence, then CRC, then the frame-450 value.
      chunk.Entries.push_back({e[0], Le32(e + 1), Le32(e + 5)});
    }
    chunks->push_back(std::move(chunk));
    at += length;
  }
  return true;
}

ArTrackResult MatchTrack(const std::vector<DbarChunk>& chunks, const AccurateRipIds& ids, int entry, uint32_t v1,
                         uint32_t v2) {
  ArTrackResult result;
  bool anyValue = false;
  for (size_t c = 0; c < chunks.size(); ++c) {
    const DbarChunk& chunk = chunks[c];
    // Chunks for another id triple are not this disc's, whatever they hold.
    if (chunk.TrackCount != ids.AudioTracks || chunk.Id1 != ids.Id1 || chunk.Id2 != ids.Id2 ||
        chunk.FreedbId != ids.FreedbId || entry < 0 || entry >= chunk.TrackCount)
      continue;
    const DbarEntry& e = chunk.Entries[size_t(entry)];
    // A CRC of 0 is no value: it adds nothing to Total and cannot match, even when v1 or v2 is
    // also 0.
    if (e.Crc == 0) continue;
    anyValue = true;
    // Total counts every non-zero entry of the disc, matched or not, so "12 of 17" compares the
    // best match with all submissions.
    result.Total += e.Confidence;
    const int version = e.Crc == v1 ? 1 : e.Crc == v2 ? 2 : 0;
    // A higher confidence wins; on equal confidence v1 replaces v2. For example, chunk 0 matching
    // v2 at 5 gives way to chunk 1 matching v1 at 5. A full tie keeps the earlier chunk.
    if (version != 0 && (result.Chunk < 0 || e.Confidence > result.Confidence ||
                         (e.Confidence == result.Confidence && version < result.Version))) {
      result.Version = version;
      result.Confidence = e.Confidence;
      result.Chunk = int(c);
    }
  }
  // Matched needs a chosen chunk. Otherwise NotMatched when a value existed, else NotPresent;
  // NotComparable is never set here.
  result.Status = result.Chunk >= 0 ? ArStatus::Matched : anyValue ? ArStatus::NotMatched : ArStatus::NotPresent;
  return result;
}

std::string DescribeArResult(const ArTrackResult& r) {
  switch (r.Status) {
    case ArStatus::Matched:
      return "matched (v" + std::to_string(r.Version) + ", confidence " + std::to_string(r.Confidence) + " of " +
             std::to_string(r.Total) + ", pressing " + std::to_string(r.Chunk + 1) + ")";
    case ArStatus::NotMatched: return "not matched (" + std::to_string(r.Total) + " submissions in the database)";
    case ArStatus::NotComparable: return "not compared (normalised audio is not comparable with the database)";
    case ArStatus::NotPresent: break;
  }
  return "not present in the database";
}
