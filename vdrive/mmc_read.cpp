// The read commands: READ CD and the READ(10)-style commands of the read-method table, with the
// profile's method answers, block length and density, faults and speed limit.
#include <cstring>

#include "vdrive/drive_model.h"
#include "vdrive/faults.h"

namespace {

struct ReadRequest {
  int Method = kMethodMMC;
  int32_t Lba = 0;
  int32_t Count = 0;
  bool ReadCd = false;
  int SectorType = 0;  // READ CD expected sector type: 0 any, 1 CD-DA, 2.. data
  uint8_t Fields = 0;  // READ CD byte 9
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
      r.Fields = cdb[9];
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

// Bytes a sector yields for this request, 0 when the request cannot read it (wrong mode), -1 for
// an invalid field combination.
int BytesPerSector(const VirtualDrive& drive, const ReadRequest& r, const ImageTrack& track) {
  if (r.ReadCd) {
    if (r.SectorType > 5) return -1;
    if (r.Fields == 0) return 0;
    if (!track.IsData()) return r.SectorType <= 1 ? kSectorBytes : 0;
    if (r.SectorType == 1) return 0;
    if (r.Fields == 0xF8) return kSectorBytes;
    return r.Fields == 0x10 ? UserDataSize(track.Mode) : -1;
  }
  if (drive.BlockLength == kSectorBytes) return kSectorBytes;
  return track.IsData() && UserDataSize(track.Mode) == int(drive.BlockLength) ? int(drive.BlockLength) : 0;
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
  if (r.ReadCd && command.Cdb[10] != 0) return FailInvalidField(drive, command);  // no sub-channel data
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
  int perSector = 0;
  bool allAudio = true;
  for (int32_t s = r.Lba; s < r.Lba + r.Count; ++s) {
    int t = s < 0 ? 0 : s >= image.LeadOut() ? int(image.Tracks.size()) - 1 : image.TrackAt(s);
    if (t < 0) return FailCommand(drive, command, 0x05, 0x63, 0x00, s);
    int bytes = BytesPerSector(drive, r, image.Tracks[size_t(t)]);
    if (bytes < 0) return FailInvalidField(drive, command);
    if (bytes == 0 || (perSector && bytes != perSector)) return FailCommand(drive, command, 0x05, 0x64, 0x00, s);
    perSector = bytes;
    allAudio = allAudio && !image.Tracks[size_t(t)].IsData();
  }

  // A transfer larger than the caller's buffer would overrun it; the host adapter refuses it.
  if (uint64_t(r.Count) * uint64_t(perSector) > (command.Data ? command.DataLength : 0))
    return FailInvalidField(drive, command);

  // The sectors go straight into the caller's buffer; on a failed read its contents are undefined,
  // as with a real drive, and nothing counts as transferred.
  int32_t bad = FirstFailingSector(drive.Profile, &drive.ErrorsLeft, r.Lba, r.Count);
  int32_t good = bad < 0 ? r.Count : bad - r.Lba;
  size_t size = size_t(good) * size_t(perSector);
  uint8_t* out = command.Data;
  if (answer == kAnswerAudio && allAudio) {
    if (good && !ReadFaultyAudio(image, drive.Profile, &drive.Random, &drive.ShiftBuffer, r.Lba, good, out))
      return FailCommand(drive, command, 0x03, 0x11, 0x00, r.Lba);
  } else if (answer == kAnswerAudio) {
    uint8_t raw[kSectorBytes];
    for (int32_t i = 0; i < good; ++i) {
      const ImageTrack& track = image.Tracks[size_t(image.TrackAt(r.Lba + i))];
      if (!ReadRawSector(image, r.Lba + i, raw)) return FailCommand(drive, command, 0x03, 0x11, 0x00, r.Lba + i);
      int from = perSector == kSectorBytes || !track.IsData() ? 0 : 16;  // user data follows sync and header
      std::memcpy(out + size_t(i) * size_t(perSector), raw + from, size_t(perSector));
    }
  } else if (size) {
    std::memset(out, 0, size);
  }
  command.Transferred = uint32_t(size);

  int speed = drive.Profile.SpeedX;
  if (drive.SpeedSetX && (!speed || drive.SpeedSetX < speed)) speed = drive.SpeedSetX;
  if (speed) {
    auto now = VDriveClock::now();
    if (drive.PaceClock < now) drive.PaceClock = now;
    drive.PaceClock += std::chrono::microseconds(int64_t(size) * 1000000 / (int64_t(speed) * 176400));
    *deliverBy = drive.PaceClock;
  }
  if (bad >= 0) return FailCommand(drive, command, 0x03, 0x11, 0x00, bad);
  return kVDriveGood;
}
