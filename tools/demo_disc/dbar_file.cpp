/*
 * Reads a raw audio image sector by sector, feeds each track's sectors to an AccurateRip checksum,
 * and writes the disc ids and per-track v1 values as a dBAR chunk file under a folder.
 * DbarChunkBytes lays out the bytes, and WriteImageDbar reads, sums and writes them. The file is
 * read from its start with no seeking, so its first sector counts as starts[0] and the tracks must
 * be ascending and back to back.
 */
#include "tools/demo_disc/dbar_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "accuraterip/track_checksum.h"

namespace {

constexpr size_t kSectorBytes = 2352;

// Appends lowest byte first, so 0x11223344 becomes 44 33 22 11.
void Le32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(value >> (8 * b)));
}

}  // namespace

// Layout: one byte for the track count, three 32-bit ids, then nine bytes per track (confidence,
// v1 value, zero word). Four tracks give 13 + 36 = 49 bytes.
std::vector<uint8_t> DbarChunkBytes(const AccurateRipIds& ids, const std::vector<uint32_t>& v1, uint8_t confidence) {
  std::vector<uint8_t> bytes = {uint8_t(ids.AudioTracks)};
  Le32(bytes, ids.Id1);
  Le32(bytes, ids.Id2);
  Le32(bytes, ids.FreedbId);
  for (uint32_t crc : v1) {
    bytes.push_back(confidence);
    Le32(bytes, crc);
    Le32(bytes, 0);
  }
  return bytes;
}

bool WriteImageDbar(const std::string& bin, const std::vector<int32_t>& starts, int32_t leadOut,
                    const std::string& folder, std::string* path, std::string* error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(bin.c_str(), "rb"), std::fclose);
  if (!in) {
    *error = bin + ": cannot open (" + std::strerror(errno) + ")";
    return false;
  }
  std::vector<ArTocTrack> tracks;
  std::vector<uint32_t> v1;
  std::vector<uint8_t> sector(kSectorBytes);
  for (size_t t = 0; t < starts.size(); ++t) {
    tracks.push_back({starts[t], false});
    const int32_t end = t + 1 < starts.size() ? starts[t + 1] : leadOut;
    // 588 stereo samples fill a 2352-byte sector, so 150 sectors are 88200 samples; the flags mark
    // the disc's first and last track.
    ArTrackChecksum sum(uint32_t(end - starts[t]) * 588, t == 0, t + 1 == starts.size());
    for (int32_t s = starts[t]; s < end; ++s) {
      // A short image fails before any output file is created.
      if (std::fread(sector.data(), 1, kSectorBytes, in.get()) != kSectorBytes) {
        *error = bin + ": shorter than its tracks";
        return false;
      }
      sum.Add(sector.data(), kSectorBytes);
    }
    v1.push_back(sum.V1());
  }
  const AccurateRipIds ids = ComputeAccurateRipIds(tracks, leadOut);
  const std::vector<uint8_t> bytes = DbarChunkBytes(ids, v1, 5);
  const std::filesystem::path file = std::filesystem::path(folder) / DbarPath(ids);
  std::error_code made;
  // The error code is dropped here; a missing folder then shows up as the fopen failure below.
  std::filesystem::create_directories(file.parent_path(), made);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
  // release() hands the handle to fclose so its result, which includes flushing buffered bytes,
  // can be checked without the deleter closing it again.
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size() ||
      std::fclose(out.release()) != 0) {
    *error = file.string() + ": cannot write";
    return false;
  }
  *path = file.string();
  return true;
}
