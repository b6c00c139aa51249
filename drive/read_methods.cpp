/*
 * Holds the table of audio read commands, one CDB template per method. Each read is built from its
 * row: the template is copied, the LUN is ORed into byte 1, the LBA is written big-endian into
 * bytes 2-5 and the count into the two bytes at CountOffset, and the request then goes to
 * ExecuteScsiRequest.
 */
#include "drive/read_methods.h"

#include "drive/transport.h"

const ReadMethod ReadMethodTable[kReadMethodCount] = {
    {"MMC", 12, {0xBE, 0x00, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0, 0}, 7, false, 0},
    {"MMC2", 12, {0xBE, 0x04, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0, 0}, 7, false, 0},
    {"MMC3", 12, {0xBE, 0x00, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0}, 7, false, 0},
    {"Read10", 10, {0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 7, true, 2352},
    {"C1", 12, {0xD4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, true, 2352},
    {"C2", 10, {0xD5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 7, true, 2352},
    {"C3", 12, {0xA8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, true, 2352},
    {"NEC", 10, {0xD4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 7, true, 2352},
    {"Sony", 12, {0xD8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, true, 2352},
    {"GoldStar", 12, {0xBE, 0x00, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0, 0}, 7, false, 0},
    {"MMC4", 12, {0xBE, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0}, 7, false, 0},
};

int ReadAudioSectors(const DriveAddress& drive, uint32_t lba, uint32_t count, uint8_t* buffer, uint32_t bufferLength,
                     int method) {
  if (method < 0 || method >= kReadMethodCount) return 0;
  const ReadMethod& row = ReadMethodTable[method];
  ScsiRequest request;
  request.Flags = kScsiReadFlags;
  request.BufferLength = bufferLength;
  request.Buffer = buffer;
  request.CdbLength = row.CdbLength;
  for (int i = 0; i < row.CdbLength; ++i) request.Cdb[i] = row.Cdb[i];
  // The LUN fills the top three bits of byte 1 and the template's own bits stay. LUN 1 gives 0x20,
  // so MMC2's 0x04 becomes 0x24.
  request.Cdb[1] |= static_cast<uint8_t>(drive.LUN << 5);
  request.Cdb[2] = static_cast<uint8_t>(lba >> 24);
  request.Cdb[3] = static_cast<uint8_t>(lba >> 16);
  request.Cdb[4] = static_cast<uint8_t>(lba >> 8);
  request.Cdb[5] = static_cast<uint8_t>(lba);
  // The count is big-endian in two bytes: 27 sectors write 0x00 and 0x1B at CountOffset and
  // CountOffset + 1.
  request.Cdb[row.CountOffset] = static_cast<uint8_t>(count >> 8);
  request.Cdb[row.CountOffset + 1] = static_cast<uint8_t>(count);
  return ExecuteScsiRequest(drive, request);
}
