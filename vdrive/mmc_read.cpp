// The read commands: READ CD and the READ(10)-style commands of the read-method table, with the
// profile's method answers, block length and density, faults and speed limit.
#include <cstring>

#include "vdrive/drive_model.h"
#include "vdrive/faults.h"
#include "vdrive/subchannel.h"

namespace {

struct ReadRequest {
  int Method = kMethodMMC;
  int32_t Lba = 0;
  int32_t Count = 0;
  bool ReadCd = false;
  int SectorType = 0;  // READ CD expected sector type: 0 any, 1 CD-DA, 2.. data
  uint8_t Fields = 0;  // READ CD byte 9 without the error field: sync, headers, user data, EDC/ECC
  int ErrorField = 0;  // READ CD byte 9 bits 1-2: 0 none, 1 C2 pointers, 2 C2 pointers and block bits
  int SubChannel = 0;  // READ CD byte 10 bits 0-2: 0 none, 1 raw P-W, 2 formatted Q, 4 R-W
};

// Which row of the read-method table a command matches, by opcode and CDB length.
ReadRequest Decode(const VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  ReadRequest r;
  r.Lba = int32_t(Be32(cdb + 2));
  switch (cdb[0]) {
    case 0xBE: {
      r.ReadCd = true;
      r.Count = int32_t(cdb[6] << 16 | Be16(cdb + 7));
      r.SectorType = (cdb[1] >> 2) & 0x07;
      r.Fields = cdb[9] & 0xF8;
      r.ErrorField = (cdb[9] >> 1) & 0x03;
      r.SubChannel = cdb[10] & 0x07;
      bool cdda = r.SectorType == 1;
      if (r.Fields == 0x10)
        r.Method = cdda ? kMethodMMC4 : kMethodMMC3;
      else if (r.Fields == 0xF0 && !cdda)
        r.Method = kMethodGoldStar;
      else
        r.Method = cdda ? kMethodMMC2 : kMethodMMC;
      break;
    }
    case 0x28:
      r.Method = kMethodRead10;
      r.Count = int32_t(Be16(cdb + 7));
      break;
    case 0xA8:
      r.Method = kMethodC3;
      r.Count = int32_t(Be32(cdb + 6));
      break;
    case 0xD5:
      r.Method = kMethodC2;
      r.Count = int32_t(Be16(cdb + 7));
      break;
    case 0xD8:
      r.Method = kMethodSony;
      r.Count = int32_t(Be32(cdb + 6));
      break;
    default:  // 0xD4: the 12-byte form puts the count in bytes 8-9, the 10-byte form in 7-8
      r.Method = command.CdbLength >= 12 ? kMethodC1 : kMethodNEC;
      r.Count = int32_t(command.CdbLength >= 12 ? Be16(cdb + 8) : Be16(cdb + 7));
      break;
  }
  return r;
}

bool IsVendorOpcode(uint8_t opcode) { return opcode >= 0xD0; }

constexpr int kCannotRead = -1;  // the request cannot read this sector (wrong mode)
constexpr int kBadField = -2;    // the request's fields do not go together

// Main-data bytes a sector yields for this request (0 when READ CD asks for none).
int MainBytes(const VirtualDrive& drive, const ReadRequest& r, const ImageTrack& track) {
  if (r.ReadCd) {
    if (r.SectorType > 5) return kBadField;
    if (!track.IsData()) return r.SectorType > 1 ? kCannotRead : r.Fields ? kSectorBytes : 0;
    if (r.SectorType == 1) return kCannotRead;
    if (r.Fields == 0 || r.Fields == 0xF8) return r.Fields ? kSectorBytes : 0;
    return r.Fields == 0x10 ? UserDataSize(track.Mode) : kBadField;
  }
  if (drive.BlockLength == kSectorBytes) return kSectorBytes;
  return track.IsData() && UserDataSize(track.Mode) == int(drive.BlockLength) ? int(drive.BlockLength) : kCannotRead;
}

// Bytes READ CD adds after each sector's main data: C2 pointers, then sub-channel. -1 when the
// drive does not offer what is asked.
int ErrorBytes(const DriveProfile& profile, const ReadRequest& r) {
  if (r.ErrorField == 0) return 0;
  if (r.ErrorField == 3 || !profile.C2) return -1;
  return r.ErrorField == 1 ? kC2Bytes : kC2Bytes + 2;  // block error byte and a pad byte first
}
int SubChannelBytes(const DriveProfile& profile, const ReadRequest& r) {
  switch (r.SubChannel) {
    case 0: return 0;
    case 1: return profile.SubRaw ? kRawSubBytes : -1;
    case 2: return profile.SubQ ? kFormattedQBytes : -1;
    default: return -1;  // de-interleaved R-W: no graphics on these discs; the rest is reserved
  }
}

// Lays out each sector as main data, C2 field and sub-channel, from main data read in one run.
void Interleave(VirtualDrive& drive, const ReadRequest& r, int32_t count, int mainBytes, int errorBytes, int subBytes,
                const uint8_t* main, const uint8_t* c2, uint8_t* out) {
  const size_t stride = size_t(mainBytes + errorBytes + subBytes);
  for (int32_t i = 0; i < count; ++i) {
    uint8_t* sector = out + size_t(i) * stride;
    if (mainBytes) std::memcpy(sector, main + size_t(i) * size_t(mainBytes), size_t(mainBytes));  // may be none
    uint8_t* field = sector + mainBytes;
    if (errorBytes) {
      const uint8_t* flags = c2 + size_t(i) * kC2Bytes;
      uint8_t* bits = field;
      if (errorBytes > kC2Bytes) {  // the block error byte: the OR of all pointer bytes
        field[0] = 0;
        field[1] = 0;
        for (int b = 0; b < kC2Bytes; ++b) field[0] |= flags[b];
        bits += 2;
      }
      std::memcpy(bits, flags, kC2Bytes);
      field += errorBytes;
    }
    if (subBytes) {
      uint8_t q[kSubQBytes];
      ReadFaultySubQ(drive.Image, drive.Profile, &drive.Random, r.Lba + i, q);
      if (subBytes == kFormattedQBytes) {
        std::memset(field, 0, kFormattedQBytes);
        std::memcpy(field, q, kSubQBytes);
      } else {
        QPlace place;
        bool pause = LocateQ(drive.Image, r.Lba + i, &place) && place.Index == 0;
        SpreadSubchannels(q, pause, field);
      }
    }
  }
}

}  // namespace

int ExecuteRead(VirtualDrive& drive, VDriveCommand& command, VDriveClock::time_point* deliverBy) {
  const DiscImage& image = drive.Image;
  const ReadRequest r = Decode(command);
  MethodAnswer answer = drive.Profile.Methods[r.Method];
  if (answer == kAnswerFail) {
    if (IsVendorOpcode(command.Cdb[0])) return FailCommand(drive, command, 0x05, 0x20, 0x00);
    return FailCommand(drive, command, 0x05, 0x64, 0x00);
  }
  const int errorBytes = ErrorBytes(drive.Profile, r);
  const int subBytes = SubChannelBytes(drive.Profile, r);
  if (errorBytes < 0 || subBytes < 0) return FailInvalidField(drive, command);
  if (r.Count == 0) return kVDriveGood;
  // A drive that overreads reaches a few sectors into the lead-in and the lead-out, which hold
  // silence and count as part of the track beside them.
  const int32_t reach = drive.Profile.Overread ? kOverreadSectors : 0;
  if (r.Lba < -reach || r.Count < 0 || r.Count > image.LeadOut() + 2 * reach ||
      r.Lba > image.LeadOut() + reach - r.Count)
    return FailCommand(drive, command, 0x05, 0x21, 0x00, r.Lba < 0 ? -1 : r.Lba);
  if (!r.ReadCd && drive.BlockLength == kSectorBytes && drive.Density != drive.Profile.Density[r.Method])
    return FailCommand(drive, command, 0x05, 0x64, 0x00, r.Lba);

  // Check every sector before moving any data: gaps between sessions and modes the command
  // cannot read fail the whole command, as on a drive.
  int perSector = -1;
  bool allAudio = true;
  for (int32_t s = r.Lba; s < r.Lba + r.Count; ++s) {
    int t = s < 0 ? 0 : s >= image.LeadOut() ? int(image.Tracks.size()) - 1 : image.TrackAt(s);
    if (t < 0) return FailCommand(drive, command, 0x05, 0x63, 0x00, s);
    int bytes = MainBytes(drive, r, image.Tracks[size_t(t)]);
    if (bytes == kBadField) return FailInvalidField(drive, command);
    if (bytes == kCannotRead || (perSector >= 0 && bytes != perSector))
      return FailCommand(drive, command, 0x05, 0x64, 0x00, s);
    perSector = bytes;
    allAudio = allAudio && !image.Tracks[size_t(t)].IsData();
  }
  const size_t stride = size_t(perSector + errorBytes + subBytes);

  // A transfer larger than the caller's buffer would overrun it; the host adapter refuses it.
  if (uint64_t(r.Count) * stride > (command.Data ? command.DataLength : 0)) return FailInvalidField(drive, command);

  // The sectors go straight into the caller's buffer; on a failed read its contents are undefined,
  // as with a real drive, and nothing counts as transferred. The sub-channel alone is read apart
  // from the main data and meets no read errors.
  int32_t bad = perSector ? FirstFailingSector(drive.Profile, &drive.ErrorsLeft, r.Lba, r.Count) : -1;
  int32_t good = bad < 0 ? r.Count : bad - r.Lba;
  const bool extras = errorBytes || subBytes;
  if (extras) drive.Assembly.assign(size_t(good) * size_t(perSector), 0);
  uint8_t* out = extras ? drive.Assembly.data() : command.Data;
  std::vector<uint8_t> c2(errorBytes ? size_t(good) * kC2Bytes : 0, 0);
  if (perSector == 0) {
    // nothing but the sub-channel
  } else if (answer == kAnswerAudio && allAudio) {
    if (good && !ReadFaultyAudio(image, drive.Profile, &drive.Random, &drive.ShiftBuffer, r.Lba, good, out,
                                 errorBytes ? c2.data() : nullptr))
      return FailCommand(drive, command, 0x03, 0x11, 0x00, r.Lba);
  } else if (answer == kAnswerAudio) {
    uint8_t raw[kSectorBytes];
    for (int32_t i = 0; i < good; ++i) {
      const ImageTrack& track = image.Tracks[size_t(image.TrackAt(r.Lba + i))];
      if (!ReadRawSector(image, r.Lba + i, raw)) return FailCommand(drive, command, 0x03, 0x11, 0x00, r.Lba + i);
      int from = perSector == kSectorBytes || !track.IsData() ? 0 : 16;  // user data follows sync and header
      std::memcpy(out + size_t(i) * size_t(perSector), raw + from, size_t(perSector));
    }
  } else {
    std::memset(out, 0, size_t(good) * size_t(perSector));
  }
  if (extras) Interleave(drive, r, good, perSector, errorBytes, subBytes, out, c2.data(), command.Data);
  command.Transferred = uint32_t(size_t(good) * stride);
  // The head rests on the last sector read; READ SUB-CHANNEL reports it while nothing plays.
  if (good && drive.Play.Status != kPlayPlaying && drive.Play.Status != kPlayPaused)
    drive.Play.Anchor = r.Lba + good - 1;

  int speed = drive.Profile.SpeedX;
  if (drive.SpeedSetX && (!speed || drive.SpeedSetX < speed)) speed = drive.SpeedSetX;
  if (speed) {  // the disc turns the same whatever part of the sectors is asked for
    auto now = VDriveClock::now();
    if (drive.PaceClock < now) drive.PaceClock = now;
    drive.PaceClock += std::chrono::microseconds(int64_t(good) * kSectorBytes * 1000000 / (int64_t(speed) * 176400));
    *deliverBy = drive.PaceClock;
  }
  if (bad >= 0) return FailCommand(drive, command, 0x03, 0x11, 0x00, bad);
  return kVDriveGood;
}
