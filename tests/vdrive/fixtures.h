// Small helpers for the virtual-drive tests: a scratch folder, image files whose every sector
// tells where it came from, and one-call CDB execution.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vdrive/vdrive.h"

// A fresh folder under the build tree, removed with its contents at the end of the test.
struct ScratchDir {
  std::string Path;
  ScratchDir();
  ~ScratchDir();
  std::string File(const std::string& name) const { return Path + "/" + name; }
};

void WriteFile(const std::string& path, const std::string& content);
// A BIN of raw sectors in which byte i of file sector s is StampByte(tag, s, i).
void WriteStampedBin(const std::string& path, int sectors, int tag = 0);
uint8_t StampByte(int tag, int sector, int byte);
// A BIN of silence, written sparse so that long discs cost nothing.
void WriteSilentBin(const std::string& path, int sectors);
// A WAVE file of silence, written sparse like WriteSilentBin.
void WriteSilentWave(const std::string& path, int sectors);
// A WAVE file (44.1 kHz, 16-bit stereo) holding the same stamped bytes.
void WriteStampedWave(const std::string& path, int sectors, int tag = 0);

struct CommandResult {
  int Status = 0;
  std::vector<uint8_t> Data;
  uint8_t Sense[18] = {};
  uint32_t Transferred = 0;
  // "5/21/00" for a CHECK CONDITION, "good" otherwise.
  std::string SenseText() const;
};

// Sends a CDB (its length is the vector's) with a data-in buffer of dataLength bytes.
CommandResult Send(VirtualDrive* drive, const std::vector<uint8_t>& cdb, uint32_t dataLength = 0);
// Sends MODE SELECT(10) with one block descriptor.
CommandResult SetBlockLength(VirtualDrive* drive, uint32_t length, uint8_t density);
// READ CD (MMC method: any sector type, all fields) of count sectors at lba.
CommandResult ReadCd(VirtualDrive* drive, int32_t lba, int count);
// Inserts a sheet written into dir (with an optional profile beside it) and returns its drive.
VirtualDrive* InsertImage(const ScratchDir& dir, const std::string& cue, const std::string& profile = "",
                          const std::string& name = "disc");

// A sheet over a BIN ("a.bin") of stamped sectors with this profile, in a folder of its own
// (one drive per image).
struct StampedImage {
  ScratchDir Dir;
  VirtualDrive* Drive = nullptr;
  StampedImage(const std::string& cue, int sectors, const std::string& profile) {
    WriteStampedBin(Dir.File("a.bin"), sectors);
    Drive = InsertImage(Dir, cue, profile);
  }
};

int32_t Be32At(const std::vector<uint8_t>& data, size_t at);
