// The tray and the disc in it as the person at the drive and GET EVENT STATUS NOTIFICATION see
// them: a disc that leaves or comes is one media event, reported once to a polling host.
#include <mutex>
#include <utility>

#include "vdrive/drive_model.h"

void MoveTray(VirtualDrive& drive, bool open) {
  const bool hadDisc = DiscPresent(drive);
  drive.TrayOpen = open;
  drive.Play = PlayState();
  if (hadDisc && !DiscPresent(drive)) drive.MediaEvent = kMediaRemoval;
  if (!hadDisc && DiscPresent(drive)) drive.MediaEvent = kMediaNew;
}

void ResetFaults(VirtualDrive& drive) {
  drive.Random = drive.Profile.Seed;
  drive.ErrorsLeft.clear();
  for (const ErrorRange& range : drive.Profile.Errors) drive.ErrorsLeft.push_back(range.Count);
}

int ExecuteGetEventStatus(VirtualDrive& drive, VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  if (!drive.Profile.MediaEvents) return FailCommand(drive, command, 0x05, 0x20, 0x00);
  // Only the polled form: the drive has no way to tell a host anything unasked.
  if (!(cdb[1] & 0x01)) return FailInvalidField(drive, command);
  constexpr uint8_t kMediaClass = 0x10;
  const uint32_t allocation = Be16(cdb + 7);
  if (!(cdb[4] & kMediaClass)) {
    // No event of a class asked for (NEA), and the classes the drive supports.
    const uint8_t none[4] = {0, 2, 0x80, kMediaClass};
    return Deliver(command, none, sizeof none, allocation);
  }
  const uint8_t status = uint8_t((drive.TrayOpen ? 0x01 : 0) | (DiscPresent(drive) ? 0x02 : 0));
  const uint8_t answer[8] = {0, 6, 0x04, kMediaClass, drive.MediaEvent, status, 0, 0};
  drive.MediaEvent = kMediaNoChange;
  return Deliver(command, answer, sizeof answer, allocation);
}

void VDriveOpenTray(VirtualDrive* drive) {
  std::lock_guard<std::mutex> hold(drive->Lock);
  MoveTray(*drive, true);
}

bool VDriveCloseTray(VirtualDrive* drive, const std::string& cuePath, std::string* error) {
  DiscImage image;
  std::string why;
  // The image loads outside the drive's lock: a long sheet does not hold up the drive's commands.
  if (!cuePath.empty() && !LoadDiscImage(cuePath, &image, &why)) {
    if (error) *error = why;
    return false;
  }
  std::lock_guard<std::mutex> hold(drive->Lock);
  if (!cuePath.empty()) {
    if (!drive->TrayOpen) MoveTray(*drive, true);
    // The old disc's files close when `old` goes; neither image may keep the other's.
    DiscImage old(std::move(drive->Image));
    drive->Image = std::move(image);
    image.Fds.clear();
    drive->Profile.EmptyTray = false;
    // A new disc meets the drive's faults afresh.
    ResetFaults(*drive);
    drive->ShiftBuffer.clear();
  }
  MoveTray(*drive, false);
  return true;
}
