/*
 * Finds drives through enumeration and makes one of them current in gSettings: the first found, or
 * the one that a drive letter or a virtual-drive index names.
 */
#include "app/drive_select.h"

#include "config/settings.h"
#include "drive/enumerate.h"
#include "drive/pass_through.h"
#include "host/host.h"
#include "platform/device.h"

DriveAddress ProbeFirstDrive(bool tell) {
  DriveAddress drives[kMaxDrives];
  if (EnumerateDrives(drives) > 0) return drives[0];
  // NoDriveError tells a device that refused access apart from no drive at all.
  if (tell) ShowError(NoDriveError());
  return DriveAddress{};
}

int NoDriveError() { return LastDeviceError() == kDeviceErrorAccessDenied ? kErrorNoDriveAccess : kErrorNoDrive; }

bool SelectDriveLetter(char letter) {
  // The drive's SCSI address tells its ASPI entry apart from other drives' entries.
  DriveAddress byLetter;
  byLetter.DriveLetter = letter;
  // When the letter yields no SCSI address, no ASPI entry can reach the drive; other entries still
  // match by letter.
  const bool addressed = GetScsiAddress(byLetter);
  auto reaches = [&](const DriveAddress& entry) {
    if (entry.Interface == kInterfaceAspi)
      return addressed && entry.HA == byLetter.HA && entry.TGT == byLetter.TGT && entry.LUN == byLetter.LUN;
    return entry.DriveLetter == letter;
  };
  DriveAddress drives[kMaxDrives];
  const int count = EnumerateDrives(drives);
  const DriveAddress* chosen = nullptr;
  for (int i = 0; i < count; ++i) {
    if (!reaches(drives[i])) continue;
    // Suppose an ASPI entry comes first and an SPTI entry second, with SPTI current. The ASPI
    // entry is taken first, then the SPTI entry replaces it and ends the search. When no entry
    // uses the current method, the first one stays.
    if (!chosen || drives[i].Interface == gSettings.Drive.Interface) chosen = &drives[i];
    if (drives[i].Interface == gSettings.Drive.Interface) break;
  }
  if (!chosen) return false;
  gSettings.Drive.Interface = chosen->Interface;
  gSettings.Drive.HA = chosen->HA;
  gSettings.Drive.TGT = chosen->TGT;
  gSettings.Drive.LUN = chosen->LUN;
  gSettings.Drive.DriveLetter = chosen->DriveLetter;
  // Every selection resets sectors per read to MaxRip.
  gSettings.Drive.SectorsPerRead = gSettings.MaxRip;
  return true;
}

bool SelectVirtualDrive(int index) {
  for (const DriveDeviceEntry& device : ListDriveDevices())
    if (device.VirtualIndex == index) return SelectDriveLetter(device.Letter);
  return false;
}
