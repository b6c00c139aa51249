#include "rip/sector_reading.h"

#include "config/settings.h"
#include "drive/detect.h"
#include "drive/mmc.h"
#include "drive/read_methods.h"

bool ReadMethodSwitchesBlockLength(int method) {
  return method >= 0 && method < kReadMethodCount && ReadMethodTable[method].NeedsBlockSwitch;
}

void PrepareDriveForJob() {
  SetCdSpeed(gSettings, gSettings.Speed);
  if (ReadMethodSwitchesBlockLength(gSettings.ReadMethod))
    SetBlockLength(gSettings, ReadMethodTable[gSettings.ReadMethod].BlockLength, 0x00);
}

bool EnsureReadMethod(int32_t trackStart, int32_t trackLength) {
  if (gSettings.ReadMethod == -1)
    gSettings.ReadMethod = DetectReadMethod(gSettings, static_cast<uint32_t>(trackStart + trackLength / 2));
  return gSettings.ReadMethod != -1;
}

bool ReadChunkFast(int32_t lba, uint32_t count, uint8_t* buffer) {
  return ReadAudioSectors(gSettings, static_cast<uint32_t>(lba), count, buffer, count * kSectorBytes,
                          gSettings.ReadMethod) != 0;
}

void RestoreDriveAfterJob() {
  if (ReadMethodSwitchesBlockLength(gSettings.ReadMethod)) SetBlockLength(gSettings, 2048, 0x00);
}
