// The virtual drive: an MMC device model over a disc image (CUE sheet + BIN/WAVE, optional
// CD-Text and a drive profile beside the image). There is one instance per image in a process, so
// a drive's state (block length and density, tray, play position) is shared by every way a
// command reaches it: the ASPI layer's virtual host adapter, the SG_IO face and the CD-ROM ioctl
// face. The library is shared (libbwvdrive.so) so that the program and libwnaspi32.so see the
// same instances.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct VirtualDrive;

enum VDriveDirection { kVDriveNoData = 0, kVDriveDataIn = 1, kVDriveDataOut = 2 };

// One command for the device model.
struct VDriveCommand {
  const uint8_t* Cdb = nullptr;
  int CdbLength = 0;
  int Direction = kVDriveNoData;
  uint8_t* Data = nullptr;
  uint32_t DataLength = 0;
  uint8_t Sense[18] = {};    // fixed-format sense data, filled on CHECK CONDITION
  uint32_t Transferred = 0;  // bytes moved
};

// SCSI status values returned by VDriveExecute.
constexpr int kVDriveGood = 0x00;
constexpr int kVDriveCheckCondition = 0x02;

// Inserts the image whose CUE sheet is at cuePath (once per path: inserting the same path again
// returns the existing drive). Returns the drive's index, or -1 with a one-line message naming the
// file and line in *error.
int VDriveInsert(const std::string& cuePath, std::string* error);
// Inserts every image listed in BRINDLEWORTH_VDRIVES (paths separated by ':'); a failing entry is
// reported on stderr and skipped. Runs once per process; later calls do nothing.
void VDriveInsertFromEnvironment();
int VDriveCount();
VirtualDrive* VDriveAt(int index);

// The person at the drive: opening the tray takes the disc out with it; closing it puts the disc
// back, or with a sheet the disc of that image (the drive keeps its place and its profile). Each
// leaves a media event for GET EVENT STATUS NOTIFICATION. False, with the sheet's one-line error in
// *error and the drive as it was, when the image does not load.
void VDriveOpenTray(VirtualDrive* drive);
bool VDriveCloseTray(VirtualDrive* drive, const std::string& cuePath, std::string* error);

// Executes one CDB against the drive and returns the SCSI status.
int VDriveExecute(VirtualDrive* drive, VDriveCommand& command);
// Test hook: the observer sees every command VDriveExecute runs on this drive (whichever face
// it came through), before it runs; an empty function removes it.
void VDriveSetObserver(VirtualDrive* drive, std::function<void(const VDriveCommand&)> observer);
// The device faces: SG_IO (struct sg_io_hdr) and the <linux/cdrom.h> requests the program uses.
// Returns 0 or -errno, as ioctl would.
int VDriveIoctl(VirtualDrive* drive, unsigned long request, void* arg);
