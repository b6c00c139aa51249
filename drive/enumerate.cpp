/*
 * Builds the drive list by probing. The ASPI layer is scanned adapter by adapter over every target
 * and LUN. Then each listed drive device is tried both as pass-through and as IOCTL, so one drive
 * can appear more than once. Entries past the eighth are dropped by add.
 */
#include "drive/enumerate.h"

#include "drive/aspi.h"
#include "drive/mmc.h"
#include "drive/pass_through.h"
#include "drive/transport.h"
#include "platform/device.h"

namespace {

constexpr int kAspiTargets = 8;
// LUNs 0 to 6 are scanned.
constexpr int kAspiLuns = 7;

bool Answers(const DriveAddress& entry) {
  InquiryInfo info{};
  return Inquiry(entry, info) != 0;
}

}  // namespace

int EnumerateDrives(DriveAddress (&list)[kMaxDrives]) {
  int count = 0;
  auto add = [&](const DriveAddress& entry) {
    if (count < kMaxDrives) list[count++] = entry;
  };
  // An error from CountHostAdapters (-1) makes the ASPI scan run zero times.
  const int adapters = AspiLayerLoaded() ? CountHostAdapters() : 0;
  for (int ha = 0; ha < adapters; ++ha)
    for (int target = 0; target < kAspiTargets; ++target)
      for (int lun = 0; lun < kAspiLuns; ++lun)
        if (IsAspiCdDrive(uint8_t(ha), uint8_t(target), uint8_t(lun))) {
          DriveAddress entry;
          entry.Interface = kInterfaceAspi;
          entry.HA = uint8_t(ha);
          entry.TGT = uint8_t(target);
          entry.LUN = uint8_t(lun);
          add(entry);
        }
  if (OsGeneration >= 3) {
    for (const DriveDeviceEntry& device : ListDriveDevices()) {
      DriveAddress entry;
      entry.Interface = kInterfacePassThrough;
      entry.DriveLetter = device.Letter;
      if (Answers(entry) && GetScsiAddress(entry)) add(entry);
      DriveAddress ioctl;
      ioctl.Interface = kInterfaceIoctl;
      ioctl.DriveLetter = device.Letter;
      if (Answers(ioctl)) add(ioctl);
    }
  }
  return count;
}

bool SameDrive(const DriveAddress& a, const DriveAddress& b) {
  if (a.Interface != b.Interface) return false;
  switch (a.Interface) {
    case kInterfaceAspi: return a.HA == b.HA && a.TGT == b.TGT && a.LUN == b.LUN;
    case kInterfacePassThrough:
    case kInterfaceIoctl: return a.DriveLetter == b.DriveLetter;
    // kInterfaceNone and unknown methods never match, not even each other.
    default: return false;
  }
}
