#include "drive/media_event.h"

#include "drive/scsi_request.h"
#include "drive/transport.h"

namespace {

constexpr uint8_t kMediaClass = 0x10;

// The media event and status of GET EVENT STATUS NOTIFICATION (polled, media class); false when the
// drive does not answer with a media event descriptor.
bool MediaEvent(const DriveAddress& drive, uint8_t* event, bool* present) {
  uint8_t answer[8] = {};
  ScsiRequest request;
  request.Flags = kScsiReadFlags;
  request.CdbLength = 10;
  request.Buffer = answer;
  request.BufferLength = sizeof answer;
  request.Cdb[0] = 0x4A;
  request.Cdb[1] = static_cast<uint8_t>(drive.LUN << 5 | 0x01);
  request.Cdb[4] = kMediaClass;
  request.Cdb[8] = sizeof answer;
  if (!ExecuteScsiRequest(drive, request) || request.Status != kScsiStatusCompleted) return false;
  const int length = answer[0] << 8 | answer[1];
  if (length < 6 || (answer[2] & 0x80) || (answer[2] & 0x07) != 4) return false;
  *event = answer[4] & 0x0F;
  *present = answer[5] & 0x02;
  return true;
}

bool UnitReady(const DriveAddress& drive) {
  ScsiRequest request;
  request.Flags = kScsiWriteFlags;
  request.CdbLength = 6;
  return ExecuteScsiRequest(drive, request) && request.Status == kScsiStatusCompleted;
}

}  // namespace

MediaChange PollMedia(const DriveAddress& drive, MediaWatch& watch) {
  uint8_t event = 0;
  bool present = false;
  const bool reported = MediaEvent(drive, &event, &present);
  if (!reported) present = UnitReady(drive);
  const bool wasKnown = watch.Known;
  const bool wasPresent = watch.DiscPresent;
  watch.Known = true;
  watch.DiscPresent = present;
  // New media (2), removal (3) and media changed (4) count even where presence looks the same, as
  // when a disc was swapped between two looks; what is in the drive now says which it was.
  if (reported && event >= 2 && event <= 4) return present ? MediaChange::Inserted : MediaChange::Removed;
  if (!wasKnown || present == wasPresent) return MediaChange::None;
  return present ? MediaChange::Inserted : MediaChange::Removed;
}
