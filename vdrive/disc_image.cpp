/*
 * Builds a DiscImage from a CUE sheet and reads sectors from it. LoadDiscImage parses the sheet
 * and opens each file into image->Fds, with its sample area recorded in an OpenedFile at the same
 * index. LayOut then walks the tracks in order, advancing a disc cursor and appending tracks,
 * sessions and extents (file regions or generated silence) in ascending LBA order. ReadRawSector
 * looks up one sector's extent and adds sync and header for data tracks. ReadAudioSectors fills a
 * whole range and merges runs that continue each other in a file into one pread through
 * PendingRead.
 */
#include "vdrive/disc_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "vdrive/cd_text.h"
#include "vdrive/text_file.h"
#include "vdrive/wave_file.h"

DiscImage::~DiscImage() {
  // Every descriptor in Fds is closed, including those opened before a load failed.
  for (int fd : Fds) close(fd);
}

int DiscImage::TrackAt(int32_t lba) const {
  for (size_t i = 0; i < Tracks.size(); ++i)
    if (lba >= Tracks[i].Pregap && lba < Tracks[i].End) return int(i);
  return -1;
}

int UserDataSize(TrackMode mode) { return mode == kModeMode1_2048 || mode == kModeMode1_2352 ? 2048 : 2336; }

namespace {

struct OpenedFile {
  uint64_t DataOffset = 0;
  uint64_t DataSize = 0;
};

bool OpenFiles(const CueSheet& sheet, DiscImage* image, std::vector<OpenedFile>* files, std::string* error) {
  for (const CueFile& file : sheet.Files) {
    int fd = open(file.Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      *error = LineError(sheet.Path, file.Line, "cannot open " + file.Path + " (" + std::strerror(errno) + ")");
      return false;
    }
    // The descriptor is kept before any later check, so a failed stat or header still leaves it
    // for the destructor to close. Fds indexes line up with sheet.Files.
    image->Fds.push_back(fd);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      *error = LineError(sheet.Path, file.Line, file.Path + " is not a regular file");
      return false;
    }
    OpenedFile opened;
    opened.DataSize = uint64_t(st.st_size);
    // A BINARY file's data is the whole file from offset 0; a WAVE file's data is the sample area
    // its header describes.
    if (file.Wave) {
      WaveData wave;
      if (!ReadWaveHeader(file.Path, fd, uint64_t(st.st_size), &wave, error)) return false;
      opened.DataOffset = wave.Offset;
      opened.DataSize = wave.Size;
    }
    files->push_back(opened);
  }
  return true;
}

// The sectors left in a file from where its last track's region ends; false when a BINARY file
// ends inside a sector.
bool RestOfFile(const CueSheet& sheet, const CueFile& file, uint64_t available, int size, int64_t* frames,
                std::string* error) {
  // A WAVE area may end inside a sector: the count rounds up and ReadRun zero-fills the missing
  // bytes. Example: 10*2352+100 bytes gives 11 frames.
  if (!file.Wave && available % uint64_t(size) != 0) {
    *error = LineError(
        sheet.Path, file.Line,
        file.Path + " is truncated: its size is not a whole number of " + std::to_string(size) + "-byte sectors");
    return false;
  }
  *frames = int64_t((available + uint64_t(size) - 1) / uint64_t(size));
  return true;
}

// Where the track's region of a file begins: its INDEX 00 when that lies in this file, else INDEX 01.
int FirstIndexIn(const CueTrack& track, int file) {
  // In the file that holds only this track's INDEX 00, the region starts there. In its own file,
  // such a track starts at INDEX 01. Otherwise it starts at INDEX 00 when present, else INDEX 01.
  // Example: Index0 100 and Index1 250 in one file give 100.
  if (track.PregapFile == file) return track.Index0;
  return track.Index0 >= 0 && track.PregapFile < 0 ? track.Index0 : track.Index1;
}

// Walks the tracks in order and places every file region and generated gap on the disc.
bool LayOut(const CueSheet& sheet, const std::vector<OpenedFile>& files, DiscImage* image, std::string* error) {
  // cursor is the next LBA to place; LBA 0 is 00:02:00.
  int32_t cursor = 0;
  std::vector<uint64_t> fileUsed(files.size(), 0);  // bytes of each file placed so far
  std::vector<int> fileFrames(files.size(), 0);     // sheet position reached in each file
  for (size_t t = 0; t < sheet.Tracks.size(); ++t) {
    const CueTrack& cue = sheet.Tracks[t];
    const CueFile& cueFile = sheet.Files[size_t(cue.File)];
    const OpenedFile& file = files[size_t(cue.File)];
    const int size = SectorSizeInFile(cue.Mode);
    if (cueFile.Wave && cue.Mode != kModeAudio) {
      *error = LineError(sheet.Path, cue.Line, "a data track cannot come from a WAVE file");
      return false;
    }
    ImageTrack track;
    track.Number = cue.Number;
    track.Session = cue.Session;
    track.Mode = cue.Mode;
    track.Control = uint8_t(cue.Control | (cue.Mode != kModeAudio ? 0x04 : 0));

    // The track's region of its file runs from its first index (from the file start for the
    // file's first track) to the next track's first index in the same file, or the file end.
    int segStart = fileFrames[size_t(cue.File)];
    // segStart is where the previous track's region in this file ended, or 0, so file sectors
    // before a first track's INDEX 01 become its pregap.
    int firstIndex = FirstIndexIn(cue, cue.File);
    if (firstIndex < segStart) {
      *error = LineError(sheet.Path, cue.Line, "the track's INDEX lies before the end of the previous track");
      return false;
    }
    // The next track shares this file when it plays from it or when its INDEX 00 lies at this
    // file's end.
    bool nextInFile = t + 1 < sheet.Tracks.size() &&
                      (sheet.Tracks[t + 1].File == cue.File || sheet.Tracks[t + 1].PregapFile == cue.File);
    // Never underflows: fileUsed only grows by amounts capped at what was available.
    uint64_t available = file.DataSize - fileUsed[size_t(cue.File)];
    int64_t segFrames;
    if (nextInFile) {
      const CueTrack& next = sheet.Tracks[t + 1];
      // Example: a region starting at 0 and a next track whose first index is 15000 give 15000
      // frames.
      segFrames = FirstIndexIn(next, cue.File) - segStart;
      if (uint64_t(segFrames) * uint64_t(size) > available) {
        *error =
            LineError(sheet.Path, next.Line, cueFile.Path + " is too short for this track's INDEX (truncated image?)");
        return false;
      }
    } else if (!RestOfFile(sheet, cueFile, available, size, &segFrames, error)) {
      return false;
    }
    // INDEX 00 at the end of the file before: that file's rest leads into this track.
    int64_t tailFrames = 0;
    uint64_t tailAvailable = 0;
    // The whole unread rest of the previous file plays before this track, counted in this track's
    // sector size.
    if (cue.PregapFile >= 0) {
      const size_t p = size_t(cue.PregapFile);
      tailAvailable = files[p].DataSize - fileUsed[p];
      if (!RestOfFile(sheet, sheet.Files[p], tailAvailable, size, &tailFrames, error)) return false;
    }
    // Checked before the int32_t casts below.
    if (segFrames > kMaxDiscSectors) {
      *error = LineError(sheet.Path, cue.Line, "the track would be longer than 99:59:74");
      return false;
    }
    // INDEX 01 must fall inside the region, or the track would start past its own data.
    if (cue.Index1 - segStart >= segFrames) {
      *error = LineError(sheet.Path, cue.Line, cueFile.Path + " ends before the track's INDEX 01 (truncated image?)");
      return false;
    }

    // The cursor jumps so the new session's first INDEX 01 lands kSessionGap after the previous
    // lead-out, with its pregap placed before that. Example: lead-out 20000 and a 150-frame file
    // pregap give cursor 31250 and Start 31400.
    if (t > 0 && cue.Session != sheet.Tracks[t - 1].Session) {
      image->Sessions.back().LeadOut = cursor;
      ImageSession session;
      session.Number = cue.Session;
      session.FirstTrack = int(t);
      image->Sessions.push_back(session);
      cursor += kSessionGap - cue.Pregap - int32_t(tailFrames) - (cue.Index1 - segStart);
      // A pregap longer than the gap would reach back into the previous session.
      if (cursor < image->Sessions[image->Sessions.size() - 2].LeadOut) {
        *error =
            LineError(sheet.Path, cue.Line, "the pregap of a session's first track is longer than the session gap");
        return false;
      }
    } else if (t == 0) {
      // The first session starts with the first track; later ones start only at a change of
      // session number.
      image->Sessions.push_back(ImageSession{cue.Session, 0, 0, 0});
    }
    track.Pregap = cursor;  // everything before INDEX 01 in the track's region is its pregap
    // The tail extent begins where that file's last track ended; the file is then marked fully
    // used.
    if (tailFrames) {
      const OpenedFile& tail = files[size_t(cue.PregapFile)];
      image->Extents.push_back(ImageExtent{cursor, int32_t(tailFrames), cue.PregapFile,
                                           tail.DataOffset + fileUsed[size_t(cue.PregapFile)], size,
                                           tail.DataOffset + tail.DataSize});
      cursor += int32_t(tailFrames);
      fileUsed[size_t(cue.PregapFile)] += tailAvailable;
    }
    // PREGAP silence sits between the tail and the file region and uses the track's sector size.
    if (cue.Pregap) {
      image->Extents.push_back(ImageExtent{cursor, cue.Pregap, -1, 0, size, 0});
      cursor += cue.Pregap;
    }
    // INDEX 01 is Index1 - segStart sectors into the region, which now starts at cursor.
    track.Start = cursor + (cue.Index1 - segStart);
    // Later indexes are placed like Start, and each must lie inside the region.
    for (int position : cue.MoreIndexes) {
      if (position - segStart >= segFrames) {
        *error = LineError(sheet.Path, cue.Line, "an INDEX of the track lies past its end");
        return false;
      }
      track.Indexes.push_back(cursor + (position - segStart));
    }
    track.Isrc = cue.Isrc;
    ImageExtent extent{cursor,   int32_t(segFrames),
                       cue.File, file.DataOffset + fileUsed[size_t(cue.File)],
                       size,     file.DataOffset + file.DataSize};
    image->Extents.push_back(extent);
    cursor += int32_t(segFrames);
    // The cap keeps fileUsed within the data when a WAVE's last sector was rounded up.
    fileUsed[size_t(cue.File)] += std::min<uint64_t>(uint64_t(segFrames) * uint64_t(size), available);
    // The next track in this file starts its region here.
    fileFrames[size_t(cue.File)] = segStart + int(segFrames);
    if (cue.Postgap) {
      image->Extents.push_back(ImageExtent{cursor, cue.Postgap, -1, 0, size, 0});
      cursor += cue.Postgap;
    }
    track.End = cursor;
    // Checked after the postgap, so the whole disc up to the lead-out stays within 99:59:74.
    if (cursor > kMaxDiscSectors) {
      *error = LineError(sheet.Path, cue.Line, "the disc would be longer than 99:59:74");
      return false;
    }
    image->Tracks.push_back(track);
    // Overwritten for each track, so it ends at the session's last track.
    image->Sessions.back().LastTrack = int(t);
  }
  image->Sessions.back().LeadOut = cursor;
  return true;
}

// Writes the 12-byte sync and a BCD MSF header for lba + 150. Example: lba 0 gives 00:02:00, and
// lba 4500 gives 01:02:00.
void WriteHeader(int32_t lba, uint8_t mode, uint8_t* out) {
  static const uint8_t sync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::memcpy(out, sync, 12);
  int32_t x = lba + 150;
  auto bcd = [](int v) { return uint8_t(((v / 10) << 4) | (v % 10)); };
  out[12] = bcd(x / 4500);
  out[13] = bcd((x / 75) % 60);
  out[14] = bcd(x % 75);
  out[15] = mode;
}

// Short reads continue from where they stopped; EINTR retries. A read of 0 before length is done
// fails, so a file shrunk since loading fails.
bool PreadAll(int fd, uint8_t* dest, size_t length, uint64_t offset) {
  while (length) {
    ssize_t n = pread(fd, dest, length, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    dest += n;
    length -= size_t(n);
    offset += uint64_t(n);
  }
  return true;
}

// A file region waiting to be read; a region that continues it in the file and in the
// destination joins it, so that a run of sectors costs one system call.
struct PendingRead {
  int Fd = -1;
  uint64_t Offset = 0;
  uint8_t* Dest = nullptr;
  size_t Length = 0;

  // An empty pending read calls PreadAll with length 0, which returns true at once, so flushing
  // with nothing queued is harmless.
  bool Flush() {
    bool ok = PreadAll(Fd, Dest, Length, Offset);
    Length = 0;
    return ok;
  }
  bool Add(int fd, uint64_t offset, uint8_t* dest, size_t length) {
    // Only a read that continues the pending one both in the same file and in memory is merged;
    // anything else flushes first.
    if (Length && fd == Fd && offset == Offset + Length && dest == Dest + Length) {
      Length += length;
      return true;
    }
    if (!Flush()) return false;
    Fd = fd;
    Offset = offset;
    Dest = dest;
    Length = length;
    return true;
  }
};

// Sectors [from, from + count) of one extent into dest: silence for a generated gap, zeros for
// the bytes past the end of the file's samples, the rest queued on *pending.
bool ReadRun(const DiscImage& image, const ImageExtent& extent, int32_t from, int32_t count, uint8_t* dest,
             PendingRead* pending) {
  size_t want = size_t(count) * size_t(extent.SectorSize);
  if (extent.File < 0) {
    std::memset(dest, 0, want);
    return true;
  }
  // at is the byte offset of sector from in the file.
  uint64_t at = extent.Offset + uint64_t(from - extent.Lba) * uint64_t(extent.SectorSize);
  // Bytes past FileSize are zero-filled. Example: FileSize 1000, at 900 and want 2352 give have
  // 100 and 2252 zeros.
  size_t have = size_t(std::min<uint64_t>(want, extent.FileSize > at ? extent.FileSize - at : 0));
  std::memset(dest + have, 0, want - have);
  return pending->Add(image.Fds[size_t(extent.File)], at, dest, have);
}

}  // namespace

bool LoadDiscImage(const std::string& cuePath, DiscImage* image, std::string* error) {
  CueSheet sheet;
  if (!ParseCueSheet(cuePath, &sheet, error)) return false;
  std::vector<OpenedFile> files;
  if (!OpenFiles(sheet, image, &files, error)) return false;
  if (!LayOut(sheet, files, image, error)) return false;
  image->Catalog = sheet.Catalog;
  if (!sheet.CdTextFile.empty()) {
    std::string why;
    if (!LoadCdTextFile(sheet.CdTextFile, &image->CdText, &why)) {
      *error = LineError(cuePath, sheet.CdTextFileLine, why);
      return false;
    }
    return true;
  }
  return BuildCdTextPacks(sheet, &image->CdText, error);
}

bool ReadRawSector(const DiscImage& image, int32_t lba, uint8_t* out) {
  // The buffer is zeroed first, so EDC/ECC and any part left unread stay zero.
  std::memset(out, 0, kSectorBytes);
  int t = image.TrackAt(lba);
  if (t < 0) return false;
  const ImageTrack& track = image.Tracks[size_t(t)];
  // A linear scan for the one extent that holds lba.
  for (const ImageExtent& extent : image.Extents) {
    if (lba < extent.Lba || lba >= extent.Lba + extent.Count) continue;
    uint8_t* dest = out;
    if (track.IsData()) {
      WriteHeader(lba, track.Mode == kModeMode1_2048 || track.Mode == kModeMode1_2352 ? 1 : 2, out);
      // Sectors stored at 2352 bytes are read over the whole buffer, header included; smaller ones
      // hold only user data, which follows the 16 header bytes.
      if (extent.SectorSize != kSectorBytes) dest = out + 16;
    }
    PendingRead pending;
    // A single sector is flushed at once, so the read is complete on return.
    return ReadRun(image, extent, lba, 1, dest, &pending) && pending.Flush();
  }
  // An LBA inside a track but in no extent returns the zeroed buffer as success.
  return true;
}

bool ReadAudioSectors(const DiscImage& image, int32_t lba, int32_t count, uint8_t* out) {
  PendingRead pending;
  const int32_t end = lba + count;
  int32_t at = lba;                                  // sectors before this one are placed
  // Extents are in ascending LBA order from LayOut, so one pass fills out from front to back.
  for (const ImageExtent& extent : image.Extents) {  // in disc order
    int32_t from = std::max(at, extent.Lba);
    int32_t to = std::min(end, extent.Lba + extent.Count);
    if (from >= to) continue;
    // Zeros the sectors between the last one placed and this extent, which no extent covers.
    std::memset(out + size_t(at - lba) * kSectorBytes, 0, size_t(from - at) * kSectorBytes);  // in no extent
    if (!ReadRun(image, extent, from, to - from, out + size_t(from - lba) * kSectorBytes, &pending)) return false;
    at = to;
  }
  // Zeros whatever lies after the last extent that overlaps the range.
  std::memset(out + size_t(at - lba) * kSectorBytes, 0, size_t(end - at) * kSectorBytes);
  // Earlier runs were flushed inside Add when a run broke; this reads the last one.
  return pending.Flush();
}
