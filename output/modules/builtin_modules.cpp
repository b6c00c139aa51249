#include "output/modules/builtin_modules.h"

#include "output/modules/raw_module.h"
#include "output/modules/wav_module.h"

namespace {

// Registration order; RAW must stay first (it is the fallback at index 0).
const BuiltInModule kBuiltInModules[] = {
    {nullptr, 34, nullptr, 0, nullptr, RawOpen, RawWrite, RawClose},
    {"Microsoft Waveform (*.wav)", 0, nullptr, 0, nullptr, WavOpen, WavWrite, WavClose},
};

}  // namespace

std::span<const BuiltInModule> BuiltInModules() { return kBuiltInModules; }
