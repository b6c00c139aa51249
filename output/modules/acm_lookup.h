// The ACM's codecs and formats by name: what the ACM output module opens and what its chooser
// lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/acm/msacm.h"

// The enabled driver whose short name equals name (case-sensitive), or null. Stops at the first
// driver whose details cannot be read.
HACMDRIVERID FindAcmDriver(const char* name);
// Walks every format of the open driver and leaves the first whose description equals name in
// details (whose pwfx and cbwfx the caller set). False when none does.
bool FindAcmFormat(HACMDRIVER driver, const char* name, ACMFORMATDETAILSA* details);

// Short names of the drivers that are codecs, disabled ones included, in the ACM's order.
std::vector<std::string> AcmCodecNames();
struct AcmCodecText {
  std::string Details;  // long name, copyright, licensing and features, one per line
  std::string Icon;     // icon name
};
// The texts of the codec of that name; empty when there is none.
AcmCodecText AcmCodecTextOf(const std::string& name);
// Descriptions of the codec's formats that 16-bit stereo PCM at 44100 Hz converts into.
std::vector<std::string> AcmConvertibleFormats(const std::string& name);
// The source of every conversion: the PCM the rip engine delivers.
WAVEFORMATEX AcmSourceFormat();
