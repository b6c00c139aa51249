// Command dispatch and the small commands: identity, readiness, tray, speed.
#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#include "vdrive/drive_model.h"

// Big-endian readers and writers for CDB and answer fields. PutBe32 writes through two PutBe16
// calls, high half first.
uint32_t Be16(const uint8_t* p) { return uint32_t(p[0] << 8 | p[1]); }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void PutBe16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
void PutBe32(uint8_t* p, uint32_t v) {
  PutBe16(p, v >> 16);
  PutBe16(p + 2, v);
}
void PutAddress(uint8_t* p, int32_t lba, bool msf) {
  if (!msf) {
    PutBe32(p, uint32_t(lba));
    return;
  }
  // MSF counts from 150 sectors before LBA 0. For example, LBA 0 gives 00:02:00 and LBA 4,350
  // gives x = 4,500, which is 01:00:00.
  int32_t x = lba + 150;
  p[0] = 0;
  p[1] = uint8_t(x / 4500);
  p[2] = uint8_t((x / 75) % 60);
  p[3] = uint8_t(x % 75);
}
// The inverse of PutAddress's MSF form: (0 x 60 + 2) x 75 + 0 - 150 = 0.
int32_t MsfToLba(int m, int s, int f) { return (m * 60 + s) * 75 + f - 150; }

int FailCommand(VirtualDrive& drive, VDriveCommand& command, uint8_t key, uint8_t asc, uint8_t ascq,
                int64_t information) {
  // Fixed format 0x70 (current error) with additional length 10, making 18 bytes. The valid bit
  // 0x80 is set only when an information value puts an LBA in bytes 3 to 6.
  uint8_t* sense = drive.LastSense;
  std::memset(sense, 0, 18);
  sense[0] = 0x70;
  sense[2] = key;
  if (information >= 0) {
    sense[0] |= 0x80;
    PutBe32(sense + 3, uint32_t(information));
  }
  sense[7] = 10;
  sense[12] = asc;
  sense[13] = ascq;
  std::memcpy(command.Sense, sense, 18);
  return kVDriveCheckCondition;
}

int FailNotReady(VirtualDrive& drive, VDriveCommand& command) {
  // ASC 0x3A is medium not present; ASCQ 0x02 adds that the tray is open.
  return FailCommand(drive, command, 0x02, 0x3A, drive.TrayOpen ? 0x02 : 0x00);
}

int FailInvalidField(VirtualDrive& drive, VDriveCommand& command) {
  return FailCommand(drive, command, 0x05, 0x24, 0x00);
}

// A disc counts as present only with the tray closed and a profile whose tray is not empty.
bool DiscPresent(const VirtualDrive& drive) { return !drive.TrayOpen && !drive.Profile.EmptyTray; }

int Deliver(VDriveCommand& command, const uint8_t* data, size_t size, size_t allocation) {
  // The smallest of three limits wins, and a null buffer counts as zero. For example, a 96-byte
  // INQUIRY with allocation 36 into a 255-byte buffer copies 36.
  size_t n = std::min({size, allocation, size_t(command.Data ? command.DataLength : 0)});
  if (n) std::memcpy(command.Data, data, n);
  command.Transferred = uint32_t(n);
  return kVDriveGood;
}

namespace {

void PutPadded(uint8_t* p, const std::string& text, size_t width) {
  // Space-filled and cut to width with no terminator, as fixed-width identity fields are.
  std::memset(p, ' ', width);
  std::memcpy(p, text.data(), std::min(width, text.size()));
}

int Inquiry(VirtualDrive& drive, VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  if (cdb[1] & 0x01) return FailInvalidField(drive, command);  // no vital product data pages
  // Byte 0 is device type 5 and byte 1 is 0x80 (removable); byte 4 is the additional length 91, so
  // the answer totals 96 bytes.
  uint8_t answer[96] = {0x05, 0x80, 0x00, 0x32, 96 - 5};
  PutPadded(answer + 8, drive.Profile.Vendor, 8);
  PutPadded(answer + 16, drive.Profile.Product, 16);
  PutPadded(answer + 32, drive.Profile.Revision, 4);
  PutPadded(answer + 36, drive.Profile.VendorSpecific, 20);
  return Deliver(command, answer, sizeof answer, Be16(cdb + 3));
}

int StartStopUnit(VirtualDrive& drive, VDriveCommand& command) {
  uint8_t flags = command.Cdb[4];
  // The tray moves only when LoEj is set, opening when Start is clear. Without LoEj the command
  // succeeds and nothing changes.
  if (flags & 0x02) MoveTray(drive, !(flags & 0x01));
  return kVDriveGood;
}

int SetCdSpeed(VirtualDrive& drive, VDriveCommand& command) {
  // For example, 0xFFFF gives 0 (maximum), 1,411 kB/s gives 8, and 100 kB/s rounds up to 1.
  uint32_t kbps = Be16(command.Cdb + 2);
  // 1x is 176 kB/s; a drive rounds a slower request up to its slowest speed.
  drive.SpeedSetX = kbps == 0xFFFF ? 0 : std::max<int>(1, int(kbps / 176));
  return kVDriveGood;
}

int RequestSense(VirtualDrive& drive, VDriveCommand& command) {
  uint8_t sense[18];
  // The pending sense is returned once and then cleared, so a second REQUEST SENSE reports NO
  // SENSE.
  std::memcpy(sense, drive.LastSense, 18);
  if (sense[0] == 0) {  // no pending error: NO SENSE
    sense[0] = 0x70;
    sense[7] = 10;
  }
  std::memset(drive.LastSense, 0, 18);
  return Deliver(command, sense, 18, command.Cdb[4]);
}

// Identity, sense, tray, speed and mode pages answer without a disc; everything else needs one.
bool NeedsDisc(uint8_t opcode) {
  // TEST UNIT READY (0x00) is absent from this list, so without a disc it fails with NOT READY,
  // which is how it reports the missing disc.
  switch (opcode) {
    case 0x03:
    case 0x12:
    case 0x1B:
    case 0x4A:
    case 0x55:
    case 0x5A:
    case 0xBB: return false;
    default: return true;
  }
}

int Dispatch(VirtualDrive& drive, VDriveCommand& command, VDriveClock::time_point* deliverBy) {
  uint8_t opcode = command.Cdb[0];
  // The check runs before dispatch, so every handler for a disc command can assume a disc is
  // present.
  if (NeedsDisc(opcode) && !DiscPresent(drive)) return FailNotReady(drive, command);
  switch (opcode) {
    case 0x00: return kVDriveGood;  // TEST UNIT READY
    case 0x03: return RequestSense(drive, command);
    case 0x12: return Inquiry(drive, command);
    case 0x1B: return StartStopUnit(drive, command);
    case 0x28:
    case 0xA8:
    case 0xBE:
    case 0xD4:
    case 0xD5:
    case 0xD8: return ExecuteRead(drive, command, deliverBy);
    case 0x2B: return ExecuteSeek(drive, command);
    case 0x42: return ExecuteReadSubChannel(drive, command);
    case 0x43: return ExecuteReadToc(drive, command);
    case 0x45:
    case 0x47: return ExecutePlay(drive, command);
    case 0x4A: return ExecuteGetEventStatus(drive, command);
    case 0x4B: return ExecutePauseResume(drive, command);
    case 0x4E: return ExecuteStopPlay(drive, command);
    case 0x55: return ExecuteModeSelect(drive, command);
    case 0x5A: return ExecuteModeSense(drive, command);
    case 0xBB: return SetCdSpeed(drive, command);
    // Unknown opcodes fail with ILLEGAL REQUEST, ASC 0x20.
    default: return FailCommand(drive, command, 0x05, 0x20, 0x00);
  }
}

}  // namespace

int VDriveExecute(VirtualDrive* drive, VDriveCommand& command) {
  // Cleared first, so a rejected command never shows the previous command's count or sense.
  command.Transferred = 0;
  std::memset(command.Sense, 0, sizeof command.Sense);
  if (!drive || !command.Cdb || command.CdbLength < 6 || command.CdbLength > 16) {
    // Sense is remembered only when there is a drive to keep it.
    if (drive) return FailCommand(*drive, command, 0x05, 0x20, 0x00);
    return kVDriveCheckCondition;
  }
  VDriveClock::time_point deliverBy{};
  int status;
  {
    std::lock_guard<std::mutex> hold(drive->Lock);
    // The observer runs under the lock, before the command executes, so it sees commands in the
    // order they execute. It must not call back into this drive, because std::mutex is not
    // recursive.
    if (drive->Observer) drive->Observer(command);
    status = Dispatch(*drive, command, &deliverBy);
  }
  // The speed limit is kept outside the lock, so that a paced read does not hold up a status query.
  if (deliverBy > VDriveClock::now()) std::this_thread::sleep_until(deliverBy);
  return status;
}

void VDriveSetObserver(VirtualDrive* drive, std::function<void(const VDriveCommand&)> observer) {
  // Taking the lock keeps the swap from racing a command whose observer call is under way.
  std::lock_guard<std::mutex> hold(drive->Lock);
  drive->Observer = std::move(observer);
}
