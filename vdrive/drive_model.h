// The state of one virtual drive and the command handlers that share it. One VirtualDrive exists
// per image in a process; every command takes its Lock, whichever face it came through.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "vdrive/disc_image.h"
#include "vdrive/profile.h"
#include "vdrive/vdrive.h"

using VDriveClock = std::chrono::steady_clock;

// Media event codes of GET EVENT STATUS NOTIFICATION.
enum MediaEventCode : uint8_t { kMediaNoChange = 0, kMediaNew = 2, kMediaRemoval = 3 };

// Audio status codes of READ SUB-CHANNEL.
enum PlayStatus : uint8_t { kPlayPlaying = 0x11, kPlayPaused = 0x12, kPlayCompleted = 0x13, kPlayNone = 0x15 };

struct PlayState {
  uint8_t Status = kPlayNone;
  int32_t Anchor = 0;  // position when Since was taken
  int32_t End = 0;     // one past the last sector to play
  VDriveClock::time_point Since;
};

struct VirtualDrive {
  std::mutex Lock;
  DiscImage Image;
  DriveProfile Profile;
  uint32_t BlockLength = 2048;
  uint8_t Density = 0;
  bool TrayOpen = false;
  uint8_t MediaEvent = 0;  // the media event not yet reported (MediaEventCode), 0 for none
  PlayState Play;
  uint64_t Random = 0;                // fault generator state, from the profile's seed
  std::vector<int> ErrorsLeft;        // per profile error range: failing reads still to come
  int SpeedSetX = 0;                  // from SET CD SPEED; 0 = maximum
  VDriveClock::time_point PaceClock;  // when the audio delivered so far is due at the speed limit
  std::vector<uint8_t> ShiftBuffer;   // a shifted audio read's sectors, kept between commands
  std::vector<uint8_t> Assembly;      // main data of a READ CD that adds C2 or sub-channel fields
  uint8_t LastSense[18] = {};
  std::function<void(const VDriveCommand&)> Observer;  // VDriveSetObserver
};

// Fills fixed-format sense data (remembered for REQUEST SENSE) and returns CHECK CONDITION. A
// valid information field carries the LBA of a failing sector.
int FailCommand(VirtualDrive& drive, VDriveCommand& command, uint8_t key, uint8_t asc, uint8_t ascq,
                int64_t information = -1);
int FailNotReady(VirtualDrive& drive, VDriveCommand& command);
int FailInvalidField(VirtualDrive& drive, VDriveCommand& command);
bool DiscPresent(const VirtualDrive& drive);
// Copies min(size, allocation, buffer) bytes of an answer to the caller and returns GOOD.
int Deliver(VDriveCommand& command, const uint8_t* data, size_t size, size_t allocation);

uint32_t Be16(const uint8_t* p);
uint32_t Be32(const uint8_t* p);
void PutBe16(uint8_t* p, uint32_t v);
void PutBe32(uint8_t* p, uint32_t v);
// Writes an address as 4 bytes: LBA (big-endian, signed) or 0, M, S, F of lba + 150.
void PutAddress(uint8_t* p, int32_t lba, bool msf);
int32_t MsfToLba(int m, int s, int f);

int ExecuteReadToc(VirtualDrive& drive, VDriveCommand& command);
int ExecuteRead(VirtualDrive& drive, VDriveCommand& command, VDriveClock::time_point* deliverBy);
int ExecutePlay(VirtualDrive& drive, VDriveCommand& command);
int ExecutePauseResume(VirtualDrive& drive, VDriveCommand& command);
int ExecuteStopPlay(VirtualDrive& drive, VDriveCommand& command);
int ExecuteReadSubChannel(VirtualDrive& drive, VDriveCommand& command);
int ExecuteSeek(VirtualDrive& drive, VDriveCommand& command);
int ExecuteModeSense(VirtualDrive& drive, VDriveCommand& command);
int ExecuteModeSelect(VirtualDrive& drive, VDriveCommand& command);
int ExecuteGetEventStatus(VirtualDrive& drive, VDriveCommand& command);
// Opens or closes the tray as START STOP UNIT and the person at the drive do: play stops, and the
// disc leaving or coming is remembered as a media event.
void MoveTray(VirtualDrive& drive, bool open);
// The fault generator from the profile's seed and every error range's count, as on insertion.
void ResetFaults(VirtualDrive& drive);
