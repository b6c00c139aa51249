#include "disc/gap_detect.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "disc/sub_q.h"
#include "drive/mmc.h"

namespace {

constexpr int32_t kProbeWindow = 8;      // sectors of Q one READ CD probe asks for
constexpr int kMaxFruitlessProbes = 24;  // probes in a row that teach nothing before a gap is given up
constexpr int kLoneSectorProbes = 4;     // probes of a last undecided sector before it counts as no boundary
constexpr int32_t kIsrcWindow = 400;     // sectors searched for a track's ISRC frames (four of them)

int Order(int track) { return track == 0xAA ? 100 : track; }

// Reads what the Q says about sectors near a target, by the method the drive offers.
struct QReader {
  const DriveAddress& Drive;
  GapMethod Method = kGapsByReadCdQ;
  int Commands = 0;

  // Formatted Q of count sectors from lba; frames whose CRC fails are left out.
  std::vector<SubQFrame> ReadQ(int32_t lba, int32_t count) {
    std::vector<uint8_t> data(size_t(count) * kFormattedQBytes);
    ++Commands;
    std::vector<SubQFrame> frames;
    if (ReadCdWithFields(Drive, lba, uint32_t(count), 0, kSubChannelQ, data.data(), uint32_t(data.size())) != 1)
      return frames;
    for (int32_t i = 0; i < count; ++i) {
      SubQFrame frame;
      if (DecodeSubQ(data.data() + size_t(i) * kFormattedQBytes, &frame)) frames.push_back(frame);
    }
    return frames;
  }

  // The position READ SUB-CHANNEL reports with the head moved to lba.
  bool PositionAt(int32_t lba, SubQFrame* frame) {
    ++Commands;
    if (Seek(Drive, lba) != 1) {  // no SEEK: a one-sector read leaves the head there as well
      std::vector<uint8_t> sector(2352);
      ++Commands;
      if (ReadCdWithFields(Drive, lba, 1, kReadCdAllFields, 0, sector.data(), uint32_t(sector.size())) != 1)
        return false;
    }
    uint8_t answer[16] = {};
    ++Commands;
    if (ReadSubChannel(Drive, answer, sizeof answer, 0, 1, 1, 0) != 1 || answer[4] != 1 || (answer[5] >> 4) != 1)
      return false;
    frame->Adr = 1;
    frame->Control = answer[5] & 0x0F;
    frame->Track = answer[6];
    frame->Index = answer[7];
    frame->Lba =
        int32_t(uint32_t(answer[8]) << 24 | uint32_t(answer[9]) << 16 | uint32_t(answer[10]) << 8 | answer[11]);
    return true;
  }

  // Position frames of sectors at or after target (up to hi); the Lba of each says which sector
  // it belongs to, so a drive that reports late or skips a bad frame misleads nobody.
  std::vector<SubQFrame> Around(int32_t target, int32_t lo, int32_t hi) {
    std::vector<SubQFrame> frames;
    if (Method == kGapsByReadCdQ) {
      for (const SubQFrame& frame : ReadQ(target, std::min(kProbeWindow, hi - target + 1)))
        if (frame.Adr == 1) frames.push_back(frame);
      return frames;
    }
    // A reported position may lie a few sectors before the head: step on until one falls inside.
    for (int32_t at = target; at <= hi && at < target + 4; ++at) {
      SubQFrame frame;
      if (!PositionAt(at, &frame)) continue;
      frames.push_back(frame);
      if (frame.Lba >= lo && frame.Lba < hi) break;
    }
    return frames;
  }
};

// The first sector in [lo, hi] whose Q names track `track` or a later one, hi being known to;
// -1 when the Q stays unreadable.
int32_t FindTrackStart(QReader& reader, int track, int32_t lo, int32_t hi) {
  int fruitless = 0;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    bool learned = false;
    for (const SubQFrame& frame : reader.Around(mid, lo, hi)) {
      if (frame.Lba < lo || frame.Lba >= hi) continue;
      learned = true;
      if (Order(frame.Track) >= track)
        hi = frame.Lba;
      else
        lo = frame.Lba + 1;
    }
    fruitless = learned ? 0 : fruitless + 1;
    // A lone sector that never shows a position of its own carries the catalogue number or an
    // ISRC, which a disc never puts where a track or index begins: it continues the one before.
    if (fruitless >= kLoneSectorProbes && hi - lo == 1) return hi;
    if (fruitless > kMaxFruitlessProbes) return -1;
  }
  return lo;
}

bool ValidIsrc(const std::string& text) {
  if (text.size() != 12) return false;
  for (size_t i = 0; i < 12; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (i < 5 ? !(std::isdigit(c) || std::isupper(c)) : !std::isdigit(c)) return false;
  }
  return true;
}

// The track's ISRC and pre-emphasis flag from the frames of its first sectors, or from READ
// SUB-CHANNEL's ISRC page where READ CD gives no Q.
void ReadTrackCodes(QReader& reader, TrackGap* gap, int32_t end) {
  if (reader.Method == kGapsByReadCdQ) {
    const int32_t from = gap->Index1 + 1;  // the first frame of a track is a position, never an ISRC
    const int32_t count = std::min(kIsrcWindow, end - from);
    if (count <= 0) return;
    for (const SubQFrame& frame : reader.ReadQ(from, count)) {
      if (frame.Adr == 1 && frame.Track == gap->Number && (frame.Control & 0x01)) gap->PreEmphasis = true;
      if (frame.Adr == 3 && gap->Isrc.empty() && ValidIsrc(frame.Text)) gap->Isrc = frame.Text;
    }
    return;
  }
  uint8_t answer[24] = {};
  ++reader.Commands;
  if (ReadSubChannel(reader.Drive, answer, sizeof answer, 0, 1, 3, gap->Number) != 1 || !(answer[8] & 0x80)) return;
  std::string isrc(reinterpret_cast<const char*>(answer + 9), 12);
  if (ValidIsrc(isrc)) gap->Isrc = isrc;
}

}  // namespace

bool DetectGaps(const DriveAddress& drive, const Toc& toc, DiscGaps* gaps) {
  *gaps = DiscGaps();
  const int count = toc.TrackCount();
  if (count == 0) return false;
  QReader reader{drive};
  // READ CD Q where the drive gives frames that pass their CRC; a few tries, as some may fail.
  reader.Method = kGapsBySubChannel;
  for (int attempt = 0; attempt < 3 && reader.Method != kGapsByReadCdQ; ++attempt)
    if (!reader.ReadQ(toc.Address(0) + attempt * kProbeWindow, kProbeWindow).empty()) reader.Method = kGapsByReadCdQ;
  if (reader.Method == kGapsBySubChannel) {
    SubQFrame frame;
    if (!reader.PositionAt(std::max(0, toc.Address(0)), &frame)) {
      gaps->Commands = reader.Commands;
      return false;
    }
  }
  gaps->Method = reader.Method;

  for (int i = 0; i < count; ++i) {
    TrackGap gap;
    gap.Number = toc.TrackNumber(i);
    gap.Index1 = gap.Index0 = toc.Address(i);
    gap.PreEmphasis = toc.Control(i) & 0x01;
    const bool audio = !toc.IsData(i);
    if (i == 0) {
      gap.Index0 = std::min(0, gap.Index1);
      gaps->HiddenSectors = audio ? std::max(0, gap.Index1) : 0;
    } else if (audio && !toc.IsData(i - 1)) {
      // The pregap starts after the previous track's INDEX 01, at the first sector naming this track.
      int32_t start = FindTrackStart(reader, gap.Number, toc.Address(i - 1) + 1, gap.Index1);
      gap.Found = start >= 0;
      if (gap.Found) gap.Index0 = start;
    }
    if (audio) ReadTrackCodes(reader, &gap, toc.Address(i + 1));
    gaps->Tracks.push_back(gap);
  }
  gaps->Commands = reader.Commands;
  return true;
}
