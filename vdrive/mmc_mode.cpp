// MODE SENSE(10) of the capabilities page and MODE SELECT(10) of the block descriptor.
#include <algorithm>
#include <cstring>
#include <vector>

#include "vdrive/drive_model.h"

namespace {

// The capabilities page a plain CD-ROM drive reports, with its speed from the profile.
std::vector<uint8_t> BuiltInCapabilities(const DriveProfile& profile) {
  std::vector<uint8_t> page(26, 0);
  page[0] = 0x2A;
  page[1] = 0x18;
  page[2] = 0x03;  // reads CD-R and CD-RW
  page[4] = 0x71;  // audio play, mode 2 form 1 and 2, multi-session
  // CD-DA commands, accurate CD-DA stream, ISRC and catalogue number, and what READ CD adds to
  // a sector: raw P-W sub-channel, C2 error pointers.
  page[5] = uint8_t(0x63 | (profile.SubRaw ? 0x04 : 0) | (profile.C2 ? 0x10 : 0));
  page[6] = 0x29;  // can lock, can eject, tray loader
  page[7] = 0x03;  // separate volume and mute
  int kbps = (profile.SpeedX ? profile.SpeedX : 40) * 176;
  PutBe16(&page[8], uint32_t(kbps));
  PutBe16(&page[10], 256);   // volume levels
  PutBe16(&page[12], 2048);  // buffer in KB
  PutBe16(&page[14], uint32_t(kbps));
  return page;
}

}  // namespace

int ExecuteModeSense(VirtualDrive& drive, VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  uint8_t page = cdb[2] & 0x3F;
  uint8_t control = cdb[2] >> 6;
  if (page != 0x2A && page != 0x3F) return FailInvalidField(drive, command);
  if (control == 3) return FailCommand(drive, command, 0x05, 0x39, 0x00);  // saving not supported
  std::vector<uint8_t> body =
      drive.Profile.Capabilities.empty() ? BuiltInCapabilities(drive.Profile) : drive.Profile.Capabilities;
  if (control == 1) std::memset(body.data() + 2, 0, body.size() - 2);  // nothing is changeable
  std::vector<uint8_t> answer(8);
  answer.insert(answer.end(), body.begin(), body.end());
  PutBe16(answer.data(), uint32_t(answer.size() - 2));
  return Deliver(command, answer.data(), answer.size(), Be16(cdb + 7));
}

int ExecuteModeSelect(VirtualDrive& drive, VDriveCommand& command) {
  uint32_t length = std::min<uint32_t>(Be16(command.Cdb + 7), command.Data ? command.DataLength : 0);
  if (length < 8) return FailCommand(drive, command, 0x05, 0x1A, 0x00);  // parameter list length error
  const uint8_t* list = command.Data;
  uint32_t descriptors = Be16(list + 6);
  if (descriptors == 0) return kVDriveGood;
  if (descriptors != 8 || length < 16) return FailCommand(drive, command, 0x05, 0x26, 0x00);
  uint8_t density = list[8];
  uint32_t block = uint32_t(list[13] << 16) | Be16(list + 14);
  if ((block != 2048 && block != 2352) || (density != 0x00 && density != 0x04 && density != 0x81 && density != 0x82))
    return FailCommand(drive, command, 0x05, 0x26, 0x00);  // invalid field in parameter list
  drive.BlockLength = block;
  drive.Density = density;
  command.Transferred = length;
  return kVDriveGood;
}
