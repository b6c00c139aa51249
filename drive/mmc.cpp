/*
 * Builds MMC command blocks for the drive commands the program uses and sends each through
 * ExecuteScsiRequest. Most functions return StatusOrZero: the device status when the transport
 * succeeded, 0 when it did not, so callers compare against kScsiStatusCompleted. ReadToc and
 * Inquiry return 1 or 0 instead. ReadToc also records its buffer and track count on the
 * DriveAddress, and SetBlockLength is a MODE SELECT built on ModeSelect10.
 */
#include "drive/mmc.h"

#include <cstring>

#include "drive/transport.h"

namespace {

// Places the LUN in bits 5-7 of CDB byte 1: LUN 1 gives 0x20.
uint8_t LunBits(const DriveAddress& drive) { return static_cast<uint8_t>(drive.LUN << 5); }

void PutBe16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 8);
  at[1] = static_cast<uint8_t>(value);
}

// 0x00012345 is written as 00 01 23 45.
void PutBe32(uint8_t* at, uint32_t value) {
  PutBe16(at, value >> 16);
  PutBe16(at + 2, value);
}

ScsiRequest NewRequest(uint8_t flags, uint8_t cdbLength, uint8_t* buffer, uint32_t length) {
  ScsiRequest request;
  request.Flags = flags;
  request.CdbLength = cdbLength;
  request.Buffer = buffer;
  request.BufferLength = length;
  return request;
}

// The request's Status when the transport succeeded, else 0.
int StatusOrZero(const DriveAddress& drive, ScsiRequest& request) {
  return ExecuteScsiRequest(drive, request) ? request.Status : 0;
}

}  // namespace

int ReadToc(DriveAddress& drive, uint8_t* buffer, int msf, int format) {
  ScsiRequest request = NewRequest(kScsiReadFlags, 10, buffer, kTocReadLength);
  request.Cdb[0] = 0x43;
  request.Cdb[1] = static_cast<uint8_t>(msf << 1);
  request.Cdb[2] = static_cast<uint8_t>(format);
  PutBe16(request.Cdb + 7, kTocReadLength);
  if (!ExecuteScsiRequest(drive, request)) return 0;
  // A drive without a disc (or with a blank one) answers with track numbers 0.
  if (buffer[2] == 0 && buffer[3] == 0) return 0;
  // The drive keeps a pointer to the caller's buffer, not a copy, so the buffer must outlive any
  // use through TocBuffer. A TOC with first track 1 and last track 12 gives TrackCount 12.
  drive.TocBuffer = buffer;
  drive.TrackCount = static_cast<uint32_t>(buffer[3] - buffer[2] + 1);
  return 1;
}

int Inquiry(const DriveAddress& drive, InquiryInfo& info) {
  uint8_t answer[100] = {};
  ScsiRequest request = NewRequest(kScsiReadFlags, 6, answer, sizeof answer);
  request.Cdb[0] = 0x12;
  request.Cdb[4] = sizeof answer;
  // Only a transport failure or an explicit failed status rejects the answer. The fixed-width
  // fields are copied raw from offsets 8, 16, 32 and 36, with no terminator added.
  if (!ExecuteScsiRequest(drive, request) || request.Status == kScsiStatusFailed) return 0;
  std::memcpy(info.Vendor, answer + 8, 8);
  std::memcpy(info.Product, answer + 16, 16);
  std::memcpy(info.Revision, answer + 32, 4);
  std::memcpy(info.VendorSpecific, answer + 36, 20);
  return 1;
}

int SetCdSpeed(const DriveAddress& drive, uint32_t speed) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 12, nullptr, 0);
  request.Cdb[0] = 0xBB;
  request.Cdb[1] = LunBits(drive);
  // The speed goes into bytes 2-3 truncated to 16 bits: 0x12345 is written as 23 45.
  PutBe16(request.Cdb + 2, speed);
  PutBe16(request.Cdb + 4, 0xFFFF);
  return StatusOrZero(drive, request);
}

int StartStopUnit(const DriveAddress& drive, int loadEject, int start) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 6, nullptr, 0);
  request.Cdb[0] = 0x1B;
  request.Cdb[1] = LunBits(drive);
  // Bit 1 asks for load or eject and bit 0 for start: with both set the byte is 0x03, eject alone
  // gives 0x02.
  request.Cdb[4] = static_cast<uint8_t>((loadEject ? 0x02 : 0) | (start ? 0x01 : 0));
  return StatusOrZero(drive, request);
}

int PlayAudio(const DriveAddress& drive, uint32_t startLba) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 12, nullptr, 0);
  request.Cdb[0] = 0x45;
  request.Cdb[1] = LunBits(drive);
  PutBe32(request.Cdb + 2, startLba);
  PutBe16(request.Cdb + 7, 0xFFFF);
  return StatusOrZero(drive, request);
}

int StopPlay(const DriveAddress& drive) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 12, nullptr, 0);
  request.Cdb[0] = 0x4E;
  request.Cdb[1] = LunBits(drive);
  return StatusOrZero(drive, request);
}

int PauseResume(const DriveAddress& drive, int pause) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 10, nullptr, 0);
  request.Cdb[0] = 0x4B;
  request.Cdb[1] = LunBits(drive);
  // Byte 8 bit 0 set resumes; clearing it pauses.
  request.Cdb[8] = pause ? 0x00 : 0x01;
  return StatusOrZero(drive, request);
}

int ReadSubChannel(const DriveAddress& drive, uint8_t* buffer, uint32_t allocationLength, int msf, int subQ,
                   int dataFormat, int track) {
  ScsiRequest request = NewRequest(kScsiReadFlags, 12, buffer, allocationLength);
  request.Cdb[0] = 0x42;
  request.Cdb[1] = static_cast<uint8_t>(msf << 1);
  request.Cdb[2] = static_cast<uint8_t>(subQ << 6);
  request.Cdb[3] = static_cast<uint8_t>(dataFormat);
  request.Cdb[6] = static_cast<uint8_t>(track);
  // The allocation length also goes into bytes 7-8, truncated to 16 bits.
  PutBe16(request.Cdb + 7, allocationLength);
  return StatusOrZero(drive, request);
}

int ReadCdWithFields(const DriveAddress& drive, int32_t lba, uint32_t count, uint8_t fields, uint8_t subChannel,
                     uint8_t* buffer, uint32_t length) {
  ScsiRequest request = NewRequest(kScsiReadFlags, 12, buffer, length);
  request.Cdb[0] = 0xBE;
  request.Cdb[1] = LunBits(drive);
  PutBe32(request.Cdb + 2, static_cast<uint32_t>(lba));
  // The sector count spans bytes 6-8: 0x012345 sectors give 01 23 45.
  request.Cdb[6] = static_cast<uint8_t>(count >> 16);
  PutBe16(request.Cdb + 7, count);
  request.Cdb[9] = fields;
  request.Cdb[10] = subChannel;
  return StatusOrZero(drive, request);
}

int Seek(const DriveAddress& drive, int32_t lba) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 10, nullptr, 0);
  request.Cdb[0] = 0x2B;
  request.Cdb[1] = LunBits(drive);
  PutBe32(request.Cdb + 2, static_cast<uint32_t>(lba));
  return StatusOrZero(drive, request);
}

std::string ReadMediaCatalog(const DriveAddress& drive) {
  uint8_t answer[24] = {};
  // Asks for sub-Q data in format 2 with LBA addressing; the answer is rejected when its flag bit
  // 0x80 at byte 8 is clear.
  if (ReadSubChannel(drive, answer, sizeof answer, 0, 1, 2, 0) != kScsiStatusCompleted || !(answer[8] & 0x80))
    return "";
  // The 13 digits start at byte 9.
  std::string digits(reinterpret_cast<const char*>(answer + 9), 13);
  // Some discs carry the valid flag over a number of zeros, which names no catalogue entry.
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits == std::string(13, '0')) return "";
  return digits;
}

int ReadCdTextPacks(const DriveAddress& drive, uint8_t* buffer, uint32_t bufferSize, uint32_t* length) {
  auto textRequest = [&](uint32_t allocation) {
    ScsiRequest request = NewRequest(kScsiReadFlags, 10, buffer, allocation);
    request.Cdb[0] = 0x43;
    request.Cdb[1] = LunBits(drive);
    request.Cdb[2] = 0x05;
    request.Cdb[6] = 0x01;
    PutBe16(request.Cdb + 7, allocation);
    return request;
  };
  // The probe writes a 4-byte header into buffer, so anything smaller is refused.
  if (bufferSize < 4) return 0;
  // Only the length in the first answer's header counts; the request itself may fail.
  ScsiRequest probe = textRequest(4);
  ExecuteScsiRequest(drive, probe);
  *length = static_cast<uint32_t>((buffer[0] << 8) | buffer[1]) + 2;
  // The header's length excludes its own two bytes, hence the + 2 above: a header of 0x0FFE gives
  // 4096. Lengths shorter than the header or longer than bufferSize are refused.
  if (*length > bufferSize || *length < 4) return 0;
  ScsiRequest request = textRequest(*length);
  return StatusOrZero(drive, request);
}

int ModeSense10(const DriveAddress& drive, uint8_t* buffer, uint32_t length, int pageCode) {
  ScsiRequest request = NewRequest(kScsiReadFlags, 12, buffer, length);
  request.Cdb[0] = 0x5A;
  request.Cdb[1] = LunBits(drive);
  request.Cdb[2] = static_cast<uint8_t>(pageCode);
  PutBe16(request.Cdb + 7, length);
  return StatusOrZero(drive, request);
}

int ModeSelect10(const DriveAddress& drive, uint8_t* parameters, uint32_t length, int pf) {
  ScsiRequest request = NewRequest(kScsiWriteFlags, 10, parameters, length);
  request.Cdb[0] = 0x55;
  // PF, bit 4 of byte 1, is set when pf is non-zero.
  request.Cdb[1] = static_cast<uint8_t>(LunBits(drive) | (pf ? 0x10 : 0));
  PutBe16(request.Cdb + 7, length);
  return StatusOrZero(drive, request);
}

int SetBlockLength(const DriveAddress& drive, uint32_t blockLength, uint8_t density) {
  uint8_t parameters[16] = {};
  parameters[7] = 8;  // one 8-byte block descriptor follows the header
  parameters[8] = density;
  // The block length is 24 bits over bytes 13-15: 2352 (0x000930) gives 00 09 30.
  parameters[13] = static_cast<uint8_t>(blockLength >> 16);
  parameters[14] = static_cast<uint8_t>(blockLength >> 8);
  parameters[15] = static_cast<uint8_t>(blockLength);
  // Sent with PF set as a 16-byte list: the 8-byte header, then the block descriptor with the
  // density at byte 8.
  return ModeSelect10(drive, parameters, sizeof parameters, 1);
}
