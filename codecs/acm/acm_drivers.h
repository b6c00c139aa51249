// The drivers of the ACM layer and the formats each offers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/acm/msacm.h"

struct AcmFormat {
  std::vector<uint8_t> Wave;  // the WAVEFORMATEX with its extra bytes
  std::string Description;
  const WAVEFORMATEX& Header() const { return *reinterpret_cast<const WAVEFORMATEX*>(Wave.data()); }
};

// A driver; its address is the driver id handed out by acmDriverEnum.
struct AcmDriverId {
  const char* ShortName;
  const char* LongName;
  const char* Copyright;
  const char* Licensing;
  const char* Features;
  const char* Icon;
  uint32_t Support;  // ACMDRIVERDETAILS_SUPPORTF_*
  std::vector<AcmFormat> Formats;
  uint32_t FormatTags;  // distinct tags among Formats
};

// The installed drivers, in enumeration order; built on first use.
const std::vector<AcmDriverId>& AcmDrivers();
// The driver of an id, or null for anything that is not one.
const AcmDriverId* AcmDriverOf(const void* id);
// Whether the driver can convert the source format into the destination, which must be one of
// its formats.
bool AcmCanConvert(const AcmDriverId& driver, const WAVEFORMATEX& source, const WAVEFORMATEX& destination);
// Size of the largest format of the driver.
uint32_t AcmMaxFormatSize(const AcmDriverId& driver);
