// A disc laid out from a CUE sheet as a pressed disc has it: LBA 0 is 00:02:00, a track's start
// is its INDEX 01, sessions after the first begin 11,400 sectors after the previous session's
// lead-out (6,750 lead-out + 4,500 lead-in + 150 pregap). Sectors come from the image files
// through pread, so an image can be read from several threads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vdrive/cue_sheet.h"

constexpr int kSectorBytes = 2352;
constexpr int32_t kSessionGap = 11400;                    // session lead-out start to next session's first track
constexpr int32_t kMaxDiscSectors = 100 * 60 * 75 - 150;  // up to 99:59:74

struct ImageTrack {
  int Number = 0;
  int Session = 1;
  TrackMode Mode = kModeAudio;
  uint8_t Control = 0;  // Q control nibble: 0x04 data, 0x02 copy permitted, 0x01 pre-emphasis, 0x08 four channels
  int32_t Pregap = 0;   // first sector of the track's pregap (INDEX 00 or PREGAP); equals Start without one
  int32_t Start = 0;    // INDEX 01
  int32_t End = 0;      // one past the track's last sector (the next track's pregap or the lead-out)
  std::vector<int32_t> Indexes;  // first sectors of INDEX 02, 03, ...
  std::string Isrc;              // 12 characters; empty without one
  bool IsData() const { return Mode != kModeAudio; }
};

struct ImageSession {
  int Number = 1;
  int FirstTrack = 0;  // indexes into DiscImage::Tracks
  int LastTrack = 0;
  int32_t LeadOut = 0;
};

// A run of sectors with one source: a file region (File >= 0) or generated silence (File -1).
struct ImageExtent {
  int32_t Lba = 0;
  int32_t Count = 0;
  int File = -1;
  uint64_t Offset = 0;  // byte offset of the run's first sector in the file
  int SectorSize = kSectorBytes;
  uint64_t FileSize = 0;  // bytes of the file's sample area; a last partial sector reads as zeros
};

struct DiscImage {
  std::vector<ImageTrack> Tracks;
  std::vector<ImageSession> Sessions;
  std::vector<ImageExtent> Extents;
  std::vector<int> Fds;         // open image files, closed by the destructor
  std::vector<uint8_t> CdText;  // block packs, no header; empty without CD-Text
  std::string Catalog;          // the media catalogue number (13 digits); empty without one

  DiscImage() = default;
  DiscImage(const DiscImage&) = delete;
  DiscImage& operator=(const DiscImage&) = delete;
  // Moving hands the open files over; the caller clears the source's Fds where the move may not.
  DiscImage(DiscImage&&) = default;
  DiscImage& operator=(DiscImage&&) = default;
  ~DiscImage();

  int32_t LeadOut() const { return Sessions.back().LeadOut; }
  // Index into Tracks of the track whose pregap..end holds lba, or -1 (gap between sessions,
  // before the first track, at or past the lead-out).
  int TrackAt(int32_t lba) const;
};

// Loads the sheet, opens its files, lays out the disc and reads or builds its CD-Text. Errors are
// one line naming the file (and line for text files).
bool LoadDiscImage(const std::string& cuePath, DiscImage* image, std::string* error);

// The 2,352 bytes of sector lba as READ CD returns them with all fields: audio samples, or for a
// data sector sync, header and user data (EDC/ECC left zero when the file holds user data only).
// False outside every track or on a read error of the file.
bool ReadRawSector(const DiscImage& image, int32_t lba, uint8_t* out);
// The 2,352-byte sectors [lba, lba + count), all of them in audio tracks, straight into out:
// sectors that follow each other in one file come with one pread. False on a read error.
bool ReadAudioSectors(const DiscImage& image, int32_t lba, int32_t count, uint8_t* out);
// Bytes of user data in a data sector of this mode (2048 for mode 1, 2336 for mode 2); they
// follow the 16 bytes of sync and header in the raw sector.
int UserDataSize(TrackMode mode);
