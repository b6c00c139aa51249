/*
 * Reads the drive's full TOC and rewrites it in the READ TOC format 0 layout that the rest of the
 * program uses. ReadFullToc fills a zeroed 2048-byte buffer and hands it to ConvertFullToc. Only
 * when that succeeds does it point the drive at toc and set its track count. ConvertFullToc makes
 * two passes over the 11-byte descriptors: the first finds the lowest and highest track pointers
 * and the latest lead-out, and the second writes each track into its slot. LastSessionFirstTrack
 * asks on a copy of the drive.
 */
#include "disc/full_toc.h"

#include <vector>

#include "drive/mmc.h"
#include "drive/msf.h"
#include "drive/transport.h"

namespace {

constexpr int kDescriptorSize = 11;
constexpr uint8_t kPointLeadOut = 0xA2;

// Fills bytes 4-7 of an 8-byte format 0 descriptor: zero, minute, second and frame in MSF form, or
// the converted LBA big-endian, so a negative LBA is stored as its two's-complement bytes.
void StoreAddress(uint8_t* descriptor, uint8_t minute, uint8_t second, uint8_t frame, int msf) {
  if (msf) {
    descriptor[4] = 0;
    descriptor[5] = minute;
    descriptor[6] = second;
    descriptor[7] = frame;
    return;
  }
  uint32_t lba = static_cast<uint32_t>(MsfToLba(minute, second, frame));
  descriptor[4] = static_cast<uint8_t>(lba >> 24);
  descriptor[5] = static_cast<uint8_t>(lba >> 16);
  descriptor[6] = static_cast<uint8_t>(lba >> 8);
  descriptor[7] = static_cast<uint8_t>(lba);
}

}  // namespace

int ConvertFullToc(const uint8_t* answer, uint32_t size, Toc& toc, int msf) {
  // Bytes 2 and 3 both zero means the answer names no session.
  if (size < 4 || (answer[2] == 0 && answer[3] == 0)) return 0;
  const int dataLength = (answer[0] << 8) | answer[1];
  // Descriptors that lie inside both the answer's own length and the bytes received.
  std::vector<const uint8_t*> entries;
  // With a data length of 35 the descriptors sit at offsets 4, 15 and 26; offset 37 fails 37 < 33.
  for (int offset = 4; offset < dataLength - 2 && offset + kDescriptorSize <= static_cast<int>(size);
       offset += kDescriptorSize)
    entries.push_back(answer + offset);

  int first = 0, last = 0;
  const uint8_t* leadOut = nullptr;
  long leadOutLba = 0;
  for (const uint8_t* d : entries) {
    const int point = d[3];
    // Track pointers are 1-99; 0 is no track and would push the lead-out past the TOC's end.
    if (point >= 1 && point <= 99) {
      if (first == 0 || point < first) first = point;
      if (point > last) last = point;
    } else if (point == kPointLeadOut) {
      // Example: a lead-out at 60:00:00 gives (3600 * 75) - 150 = 269850.
      long lba = (d[8] * 60L + d[9]) * 75 + d[10] - 150;
      // On a multi-session disc the last session's lead-out closes the last track.
      if (!leadOut || lba > leadOutLba) {
        leadOut = d;
        leadOutLba = lba;
      }
    }
  }
  // Failing here leaves toc untouched, since nothing has been written yet.
  if (first == 0 || !leadOut) return 0;

  for (const uint8_t* d : entries) {
    const int point = d[3];
    if (point < 1 || point > 99) continue;
    // Slots are counted from the lowest track pointer, so with first track 1, pointer 5 writes
    // descriptor 4; a repeated pointer overwrites its slot.
    uint8_t* descriptor = toc.Descriptor(point - first);
    descriptor[1] = d[1];
    descriptor[2] = static_cast<uint8_t>(point);
    StoreAddress(descriptor, d[8], d[9], d[10], msf);
  }
  // The lead-out slot follows the last track, and with last at most 99 it stays inside the
  // 804-byte buffer.
  uint8_t* end = toc.Descriptor(last - first + 1);
  end[1] = leadOut[1];
  end[2] = kLeadOutTrack;
  StoreAddress(end, leadOut[8], leadOut[9], leadOut[10], msf);
  toc.Bytes[2] = static_cast<uint8_t>(first);
  toc.Bytes[3] = static_cast<uint8_t>(last);
  return 1;
}

int ReadFullToc(DriveAddress& drive, Toc& toc, int msf) {
  std::vector<uint8_t> answer(kFullTocLength, 0);
  ScsiRequest request;
  request.Flags = kScsiReadFlags;
  request.CdbLength = 10;
  request.Buffer = answer.data();
  request.BufferLength = kFullTocLength;
  request.Cdb[0] = 0x43;
  request.Cdb[1] = 0x02;
  request.Cdb[2] = 0x02;
  request.Cdb[7] = kFullTocLength >> 8;
  request.Cdb[8] = kFullTocLength & 0xFF;
  // Both failures return before drive.TocBuffer and drive.TrackCount change.
  if (!ExecuteScsiRequest(drive, request)) return 0;
  if (!ConvertFullToc(answer.data(), kFullTocLength, toc, msf)) return 0;
  drive.TocBuffer = toc.Bytes;
  drive.TrackCount = static_cast<uint32_t>(toc.LastTrack() - toc.FirstTrack() + 1);
  return 1;
}

int LastSessionFirstTrack(const DriveAddress& drive) {
  DriveAddress copy = drive;  // ReadToc points the TOC buffer at its answer
  uint8_t answer[kTocSize] = {};
  if (!ReadToc(copy, answer, 0, 1)) return 0;
  // Byte 6 of the session-information answer; a zeroed buffer would yield 0.
  return answer[6];
}
