// What the CD Drives page shows about a drive: its identity, its address and the capability bits
// of its MODE SENSE page 0x2A.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drive/drive_address.h"
#include "drive/mmc.h"

constexpr int kFeatureCount = 37;
// Bytes asked for: the 8-byte mode header and the first 28 bytes of the page.
constexpr uint32_t kCapabilitiesLength = 36;

struct DriveFeature {
  const char* Text;
  bool Supported;
};

struct DriveDetails {
  InquiryInfo Identity;
  uint8_t Capabilities[kCapabilitiesLength];  // the MODE SENSE answer; the page starts at byte 8
};

// INQUIRY and MODE SENSE page 0x2A of the drive into details; false when either fails.
bool ReadDriveDetails(const DriveAddress& drive, DriveDetails& details);

// The 37 capability rows of the page, in the page's order.
std::vector<DriveFeature> DriveFeatures(const uint8_t* page);
// "Vendor: ... Buffer size: n KB" (text 29) and "HA: ... Speed: nX" (text 30).
std::string DriveIdentityText(const DriveAddress& drive, const DriveDetails& details);
std::string DriveAddressText(const DriveAddress& drive, const DriveDetails& details);
