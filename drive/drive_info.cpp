/*
 * Reads a drive's INQUIRY and MODE SENSE page 0x2A answers and turns them into display rows and
 * two formatted lines. The page starts 8 bytes into the saved answer, past the mode header.
 * PageWord reads 16-bit values from it, and DriveFeatures maps fixed byte/bit positions in it to
 * named flags.
 */
#include "drive/drive_info.h"

#include <cstring>

#include "drive/transport.h"
#include "i18n/format_text.h"
#include "i18n/text.h"

namespace {

struct FeatureBit {
  const char* Text;
  uint8_t Byte;
  uint8_t Bit;
};

// Rows are listed in display order, not bit order: Test write, bit 2 of byte 3, follows bit 5.
// Byte indexes count from the start of the page.
const FeatureBit kFeatureBits[kFeatureCount - 1] = {
    {"Read CD-R", 2, 0},
    {"Read CD-RW", 2, 1},
    {"Method 2 CD-R", 2, 2},
    {"Read DVD-ROM", 2, 3},
    {"Read DVD-R", 2, 4},
    {"Read DVD-RAM", 2, 5},
    {"Write CD-R", 3, 0},
    {"Write CD-RW", 3, 1},
    {"Write DVD-R", 3, 4},
    {"Write DVD-RAM", 3, 5},
    {"Test write", 3, 2},
    {"Audio playback", 4, 0},
    {"Composite AV", 4, 1},
    {"Digital Port 1", 4, 2},
    {"Digital Port 2", 4, 3},
    {"Mode 2 Form 1", 4, 4},
    {"Mode 2 Form 2", 4, 5},
    {"Multisession", 4, 6},
    {"CD-DA", 5, 0},
    {"CD-DA Stream is Accurate", 5, 1},
    {"Read R-W Subchannel", 5, 2},
    {"R-W De-interleaved & Corrected", 5, 3},
    {"C2 Pointers", 5, 4},
    {"ISRC", 5, 5},
    {"UPC", 5, 6},
    {"Read Barcode", 5, 7},
    {"Can Lock", 6, 0},
    {"Locked", 6, 1},
    {"Prevent Jumper", 6, 2},
    {"Can Eject", 6, 3},
    {"Separate Volume", 7, 0},
    {"Separate Mute", 7, 1},
    {"Supports Disk Present", 7, 2},
    {"Software Slot Selection", 7, 3},
    {"Side Change", 7, 4},
    {"R-W in Lead-in", 7, 5},
};

constexpr int kPageOffset = 8;

// Reads the big-endian word at a page offset: bytes 0x1B and 0x90 give 7056. Offset 12 feeds the
// buffer size, offset 8 the speed.
int PageWord(const DriveDetails& details, int byte) {
  const uint8_t* page = details.Capabilities + kPageOffset;
  return (page[byte] << 8) | page[byte + 1];
}

}  // namespace

bool ReadDriveDetails(const DriveAddress& drive, DriveDetails& details) {
  // Zeroed first, so a failed INQUIRY or MODE SENSE leaves no bytes from an earlier call.
  std::memset(&details, 0, sizeof details);
  if (!Inquiry(drive, details.Identity)) return false;
  return ModeSense10(drive, details.Capabilities, kCapabilitiesLength, 0x2A) != 0;
}

std::vector<DriveFeature> DriveFeatures(const uint8_t* page) {
  std::vector<DriveFeature> features;
  for (const FeatureBit& f : kFeatureBits) features.push_back({f.Text, ((page[f.Byte] >> f.Bit) & 1) != 0});
  // The 37th row tests a whole byte, true when page byte 23 is non-zero, rather than a single bit.
  features.push_back({"DVD-CSS", page[23] != 0});
  return features;
}

std::string DriveIdentityText(const DriveAddress& drive, const DriveDetails& details) {
  return FormatText(GetText(kTextDriveIdentity),
                    {details.Identity.Vendor, details.Identity.Product, details.Identity.Revision,
                     InterfaceName(drive.Interface), PageWord(details, 12)});
}

std::string DriveAddressText(const DriveAddress& drive, const DriveDetails& details) {
  return FormatText(GetText(kTextDriveAddress),
                    {int(drive.HA), int(drive.TGT), int(drive.LUN), drive.DriveLetter, PageWord(details, 8) / 176});
}
