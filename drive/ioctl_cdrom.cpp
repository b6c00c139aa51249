#include "drive/ioctl_cdrom.h"

#include <linux/cdrom.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drive/msf.h"
#include "drive/pass_through.h"
#include "drive/read_methods.h"
#include "platform/device.h"

namespace {

uint32_t Be32(const uint8_t* at) {
  return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | at[3];
}

void PutBe32(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value >> 24);
  at[1] = uint8_t(value >> 16);
  at[2] = uint8_t(value >> 8);
  at[3] = uint8_t(value);
}

bool CopyOut(ScsiRequest& request, const std::vector<uint8_t>& answer) {
  std::memcpy(request.Buffer, answer.data(), std::min<size_t>(answer.size(), request.BufferLength));
  return true;
}

// Where each read command keeps its sector count: bytes 8-9 for the 12-byte READ(12) and
// vendor reads, 7-8 for the others.
uint32_t ReadCount(const ScsiRequest& request) {
  const uint8_t op = request.Cdb[0];
  const bool late = op == 0xA8 || op == 0xD8 || (op == 0xD4 && request.CdbLength == 12);
  const uint8_t* at = request.Cdb + (late ? 8 : 7);
  return (uint32_t(at[0]) << 8) | at[1];
}

bool RawRead(DeviceHandle& device, ScsiRequest& request) {
  // The audio request returns samples only: a READ CD that wants C2 pointers or sub-channel
  // beside them has no translation.
  if (request.Cdb[0] == 0xBE && ((request.Cdb[9] & 0x06) || (request.Cdb[10] & 0x07))) return false;
  const uint32_t count = ReadCount(request);
  if (count == 0 || static_cast<uint64_t>(count) * kSectorBytes > request.BufferLength) return false;
  cdrom_read_audio read;
  std::memset(&read, 0, sizeof read);
  read.addr.lba = static_cast<int>(Be32(request.Cdb + 2));
  read.addr_format = CDROM_LBA;
  read.nframes = static_cast<int>(count);
  read.buf = request.Buffer;
  return DeviceIoctl(device, CDROMREADAUDIO, &read) == 0;
}

// READ TOC format 0 from the TOC header and entry requests, laid out as the drive would answer.
bool ReadTocFormat0(DeviceHandle& device, ScsiRequest& request, bool msf, int startTrack) {
  cdrom_tochdr header;
  if (DeviceIoctl(device, CDROMREADTOCHDR, &header) != 0) return false;
  std::vector<uint8_t> answer(4, 0);
  answer[2] = header.cdth_trk0;
  answer[3] = header.cdth_trk1;
  std::vector<int> tracks;
  for (int t = std::max<int>(header.cdth_trk0, startTrack); t <= header.cdth_trk1; ++t) tracks.push_back(t);
  tracks.push_back(CDROM_LEADOUT);
  for (int track : tracks) {
    cdrom_tocentry entry;
    std::memset(&entry, 0, sizeof entry);
    entry.cdte_track = static_cast<uint8_t>(track);
    entry.cdte_format = msf ? CDROM_MSF : CDROM_LBA;
    if (DeviceIoctl(device, CDROMREADTOCENTRY, &entry) != 0) return false;
    uint8_t descriptor[8] = {0, uint8_t((entry.cdte_adr << 4) | entry.cdte_ctrl), uint8_t(track), 0};
    if (msf) {
      descriptor[5] = entry.cdte_addr.msf.minute;
      descriptor[6] = entry.cdte_addr.msf.second;
      descriptor[7] = entry.cdte_addr.msf.frame;
    } else {
      PutBe32(descriptor + 4, static_cast<uint32_t>(entry.cdte_addr.lba));
    }
    answer.insert(answer.end(), descriptor, descriptor + 8);
  }
  const size_t dataLength = answer.size() - 2;
  answer[0] = uint8_t(dataLength >> 8);
  answer[1] = uint8_t(dataLength);
  return CopyOut(request, answer);
}

// Formats the ioctls cannot express go to the drive as a packet command.
bool SendPacket(DeviceHandle& device, ScsiRequest& request) {
  if (request.CdbLength > CDROM_PACKET_SIZE) return false;
  cdrom_generic_command packet;
  std::memset(&packet, 0, sizeof packet);
  std::memcpy(packet.cmd, request.Cdb, request.CdbLength);
  packet.buffer = request.Buffer;
  packet.buflen = request.BufferLength;
  packet.data_direction = CGC_DATA_READ;
  return DeviceIoctl(device, CDROM_SEND_PACKET, &packet) == 0;
}

bool ReadToc(DeviceHandle& device, ScsiRequest& request) {
  const int format = request.Cdb[2] & 0x0F;
  if (request.BufferLength < 2) return false;
  // The CD-Text reader takes the length from its first, 4-byte request; no ioctl answers that
  // small, so the largest length the reader accepts is reported instead.
  if (format == 5 && request.BufferLength <= 4) {
    request.Buffer[0] = 0x0F;
    request.Buffer[1] = 0xFE;
    return false;
  }
  request.Buffer[0] = request.Buffer[1] = 0;
  if (format == 0) return ReadTocFormat0(device, request, request.Cdb[1] != 0, request.Cdb[6]);
  if (format == 2 || format == 5) return SendPacket(device, request);
  return false;
}

// Format 2 through the kernel's catalogue ioctl, which gives the digits but not the valid flag:
// a number of NULs or zeros reads as none.
bool ReadCatalog(DeviceHandle& device, ScsiRequest& request) {
  cdrom_mcn mcn;
  std::memset(&mcn, 0, sizeof mcn);
  if (DeviceIoctl(device, CDROM_GET_MCN, &mcn) != 0) return false;
  std::vector<uint8_t> answer(24, 0);
  answer[3] = 20;
  answer[4] = 2;
  const std::string digits(reinterpret_cast<const char*>(mcn.medium_catalog_number), 13);
  if (digits.find_first_not_of(std::string("0\0", 2)) != std::string::npos) {
    answer[8] = 0x80;
    std::memcpy(answer.data() + 9, digits.data(), 13);
  }
  return CopyOut(request, answer);
}

bool ReadSubChannel(DeviceHandle& device, ScsiRequest& request) {
  const int format = request.Cdb[3];
  if (format == 2) return ReadCatalog(device, request);
  if (format != 1) return false;  // the current position and the catalogue have ioctls
  cdrom_subchnl position;
  std::memset(&position, 0, sizeof position);
  position.cdsc_format = CDROM_MSF;
  if (DeviceIoctl(device, CDROMSUBCHNL, &position) != 0) return false;
  std::vector<uint8_t> answer(16, 0);
  answer[1] = position.cdsc_audiostatus;
  answer[3] = 12;
  answer[4] = 1;
  answer[5] = uint8_t((position.cdsc_adr << 4) | position.cdsc_ctrl);
  answer[6] = position.cdsc_trk;
  answer[7] = position.cdsc_ind;
  const cdrom_msf0 addresses[2] = {position.cdsc_absaddr.msf, position.cdsc_reladdr.msf};
  for (int i = 0; i < 2; ++i) {
    uint8_t* at = answer.data() + 8 + 4 * i;
    // Asked for LBAs: both addresses go through the same conversion, so the track-relative one
    // also loses the 150 frames of the lead-in (floored at 0).
    if ((request.Cdb[1] & 0x02) == 0) {
      PutBe32(at, static_cast<uint32_t>(MsfToLba(addresses[i].minute, addresses[i].second, addresses[i].frame)));
    } else {
      at[1] = addresses[i].minute;
      at[2] = addresses[i].second;
      at[3] = addresses[i].frame;
    }
  }
  return CopyOut(request, answer);
}

bool PlayAudio(DeviceHandle& device, const ScsiRequest& request) {
  const Msf start = LbaToMsf(Be32(request.Cdb + 2));
  cdrom_msf play;
  play.cdmsf_min0 = static_cast<uint8_t>(start.Minute);
  play.cdmsf_sec0 = static_cast<uint8_t>(start.Second);
  play.cdmsf_frame0 = static_cast<uint8_t>(start.Frame);
  play.cdmsf_min1 = 74;
  play.cdmsf_sec1 = 59;
  play.cdmsf_frame1 = 74;
  return DeviceIoctl(device, CDROMPLAYMSF, &play) == 0;
}

// No capabilities can be asked through the ioctls: the page header is made up and the
// capability bytes stay as the caller left them.
bool ModeSense(ScsiRequest& request) {
  if ((request.Cdb[2] & 0x3F) != 0x2A || request.BufferLength < 10) return false;
  request.Buffer[1] = 0x20;
  request.Buffer[8] = static_cast<uint8_t>((request.Buffer[8] & 0xC0) | 0x2A);
  request.Buffer[9] = 0x18;
  return true;
}

// INQUIRY goes through pass-through when it can; otherwise the drive is named after its letter.
int Inquiry(const DriveAddress& drive, ScsiRequest& request) {
  DriveAddress passThrough = drive;
  passThrough.Interface = kInterfacePassThrough;
  if (ExecutePassThrough(passThrough, request)) return 1;
  if (request.BufferLength < 17) {
    request.Status = kScsiStatusFailed;
    return 0;
  }
  request.Buffer[0] = 5;     // CD-ROM device
  request.Buffer[1] = 0x80;  // removable medium
  char product[16];
  std::snprintf(product, sizeof product, "CD-ROM (%c:)", drive.DriveLetter);
  std::memcpy(request.Buffer + 16, product, std::min<size_t>(std::strlen(product) + 1, request.BufferLength - 16));
  request.Status = kScsiStatusCompleted;
  return 1;
}

bool Translate(DeviceHandle& device, ScsiRequest& request) {
  switch (request.Cdb[0]) {
    case 0x1B: return DeviceIoctl(device, (request.Cdb[4] & 0x01) ? CDROMCLOSETRAY : CDROMEJECT, nullptr) == 0;
    case 0x28:
    case 0xBE:
    case 0xD5:
    case 0xD4:
    case 0xA8:
    case 0xD8: return RawRead(device, request);
    case 0x42: return ReadSubChannel(device, request);
    case 0x43: return ReadToc(device, request);
    case 0x45: return PlayAudio(device, request);
    case 0x4B: return DeviceIoctl(device, request.Cdb[8] ? CDROMRESUME : CDROMPAUSE, nullptr) == 0;
    case 0x4E: return DeviceIoctl(device, CDROMSTOP, nullptr) == 0;
    case 0x5A: return ModeSense(request);
    default: return false;  // SET CD SPEED, MODE SELECT and the rest have no translation
  }
}

}  // namespace

int ExecuteIoctlRequest(const DriveAddress& drive, ScsiRequest& request) {
  if (request.Cdb[0] == 0x12) {
    // The device must be closed while pass-through has it.
    if (!OpenDriveDevice(drive.DriveLetter)) return 0;
    return Inquiry(drive, request);
  }
  DeviceHandle device = OpenDriveDevice(drive.DriveLetter);
  if (!device) return 0;
  const bool done = request.Buffer != nullptr || request.BufferLength == 0 ? Translate(device, request) : false;
  request.Status = done ? kScsiStatusCompleted : kScsiStatusFailed;
  return done ? 1 : 0;
}
