// The ACM formats that libavcodec codes: MS ADPCM, IMA ADPCM and GSM 6.10.
#pragma once
#include <memory>

#include "codecs/acm/acm_coders.h"

std::unique_ptr<AcmCoder> MakeLavCoder(unsigned sourceChannels, const WAVEFORMATEX& destination);
