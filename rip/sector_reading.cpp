/*
 * Wraps drive calls around a job: set speed and block length before reading, pick a read method
 * when none is set, read chunks with that method, and put the block length back to 2048
 * afterwards.
 */
#include "rip/sector_reading.h"

#include "drive/detect.h"
#include "drive/mmc.h"
#include "drive/read_methods.h"

// The range check keeps an undetected method (-1) or any out-of-range number from indexing
// ReadMethodTable.
bool ReadMethodSwitchesBlockLength(int method) {
  return method >= 0 && method < kReadMethodCount && ReadMethodTable[method].NeedsBlockSwitch;
}

void PrepareDriveForJob(const Settings& settings) {
  SetCdSpeed(settings.Drive, settings.Speed);
  if (ReadMethodSwitchesBlockLength(settings.ReadMethod))
    SetBlockLength(settings.Drive, ReadMethodTable[settings.ReadMethod].BlockLength, 0x00);
}

bool EnsureReadMethod(Settings& settings, const std::vector<uint32_t>& sectors) {
  // Detection runs only when no method is set, and its result is written back into settings; it
  // can still be -1, which the return value reports.
  if (settings.ReadMethod == -1) settings.ReadMethod = DetectReadMethodAt(settings.Drive, sectors);
  return settings.ReadMethod != -1;
}

// buffer must hold count * kSectorBytes bytes; a nonzero return from ReadAudioSectors means
// success.
bool ReadChunkFast(const Settings& settings, int32_t lba, uint32_t count, uint8_t* buffer) {
  return ReadAudioSectors(settings.Drive, static_cast<uint32_t>(lba), count, buffer, count * kSectorBytes,
                          settings.ReadMethod) != 0;
}

void RestoreDriveAfterJob(const Settings& settings) {
  // Only a method that changed the block length in PrepareDriveForJob has it set back.
  if (ReadMethodSwitchesBlockLength(settings.ReadMethod)) SetBlockLength(settings.Drive, 2048, 0x00);
}
