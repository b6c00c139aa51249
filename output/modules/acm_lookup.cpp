/*
 * Finds ACM drivers and formats by name, or collects their names, by handing acmDriverEnum and
 * acmFormatEnumA a callback plus a pointer to a search record passed as the instance value. Each
 * record works in one of two modes: it matches a name and stops at the first hit, or, when its
 * vector pointer is set, it collects every entry and never stops early. The callbacks return 0 to
 * end the enumeration and 1 to go on. AcmConvertibleFormats opens the driver itself and closes it
 * on its way out.
 */
#include "output/modules/acm_lookup.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct DriverSearch {
  const char* Name;
  HACMDRIVERID Found = nullptr;
  std::vector<std::string>* Codecs = nullptr;  // set: collect codec names instead
};

// cbStruct must be set, and the rest zeroed, before every query.
bool DetailsOf(HACMDRIVERID id, ACMDRIVERDETAILSA* details) {
  std::memset(details, 0, sizeof *details);
  details->cbStruct = sizeof *details;
  return acmDriverDetailsA(id, details, 0) == MMSYSERR_NOERROR;
}

int OnDriver(HACMDRIVERID id, uintptr_t instance, uint32_t) {
  auto* search = reinterpret_cast<DriverSearch*>(instance);
  ACMDRIVERDETAILSA details;
  if (!DetailsOf(id, &details)) return 0;
  if (search->Codecs) {
    // Drivers that are not codecs are skipped, but the walk goes on.
    if (details.fdwSupport & ACMDRIVERDETAILS_SUPPORTF_CODEC) search->Codecs->push_back(details.szShortName);
    return 1;
  }
  if (std::strcmp(details.szShortName, search->Name) != 0) return 1;
  search->Found = id;
  return 0;
}

struct FormatSearch {
  const char* Name;
  bool Found = false;
  std::vector<std::string>* All = nullptr;  // set: collect every description
};

int OnFormat(HACMDRIVERID, ACMFORMATDETAILSA* details, uintptr_t instance, uint32_t) {
  auto* search = reinterpret_cast<FormatSearch*>(instance);
  if (search->All) {
    search->All->push_back(details->szFormat);
    return 1;
  }
  // The enumeration stops at a match, so details still holds the matching format when
  // acmFormatEnumA returns.
  search->Found = std::strcmp(details->szFormat, search->Name) == 0;
  return search->Found ? 0 : 1;
}

}  // namespace

HACMDRIVERID FindAcmDriver(const char* name) {
  DriverSearch search{name};
  acmDriverEnum(OnDriver, reinterpret_cast<uintptr_t>(&search), 0);
  return search.Found;
}

bool FindAcmFormat(HACMDRIVER driver, const char* name, ACMFORMATDETAILSA* details) {
  FormatSearch search{name};
  details->cbStruct = sizeof *details;
  // Both must hold: an enumeration that errors fails even after a match.
  return acmFormatEnumA(driver, details, OnFormat, reinterpret_cast<uintptr_t>(&search), 0) == MMSYSERR_NOERROR &&
         search.Found;
}

std::vector<std::string> AcmCodecNames() {
  std::vector<std::string> names;
  DriverSearch search{""};
  search.Codecs = &names;
  // The DISABLED flag adds disabled drivers to the walk.
  acmDriverEnum(OnDriver, reinterpret_cast<uintptr_t>(&search), ACM_DRIVERENUMF_DISABLED);
  return names;
}

AcmCodecText AcmCodecTextOf(const std::string& name) {
  ACMDRIVERDETAILSA details;
  HACMDRIVERID id = FindAcmDriver(name.c_str());
  if (!id || !DetailsOf(id, &details)) return {};
  return {std::string(details.szLongName) + "\n" + details.szCopyright + "\n" + details.szLicensing + "\n" +
              details.szFeatures,
          details.hicon ? details.hicon : ""};
}

// 176400 bytes per second is 44100 frames times a block of 4 bytes, which is 2 channels of 16
// bits.
WAVEFORMATEX AcmSourceFormat() { return {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0}; }

std::vector<std::string> AcmConvertibleFormats(const std::string& name) {
  std::vector<std::string> formats;
  HACMDRIVERID id = FindAcmDriver(name.c_str());
  HACMDRIVER driver = nullptr;
  uint32_t size = 0;
  if (!id || acmDriverOpen(&driver, id, 0) != MMSYSERR_NOERROR) return formats;
  // Without the metric, no formats are listed and the driver is just closed.
  if (acmMetrics(driver, ACM_METRIC_MAX_SIZE_FORMAT, &size) == MMSYSERR_NOERROR) {
    // The source goes in the same buffer, at the size of the driver's largest format.
    std::vector<uint8_t> buffer(std::max<size_t>(size, sizeof(WAVEFORMATEX)));
    const WAVEFORMATEX source = AcmSourceFormat();
    std::memcpy(buffer.data(), &source, sizeof source);
    ACMFORMATDETAILSA details{};
    details.cbStruct = sizeof details;
    details.pwfx = reinterpret_cast<WAVEFORMATEX*>(buffer.data());
    details.cbwfx = static_cast<uint32_t>(buffer.size());
    FormatSearch search{""};
    search.All = &formats;
    // The CONVERT and INPUT flags with the PCM source in pwfx limit the walk to the formats that
    // source converts into.
    acmFormatEnumA(driver, &details, OnFormat, reinterpret_cast<uintptr_t>(&search),
                   ACM_FORMATENUMF_CONVERT | ACM_FORMATENUMF_INPUT);
  }
  acmDriverClose(driver, 0);
  return formats;
}
