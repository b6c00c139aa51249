/*
 * Lists each built-in output module as one table row: its name (fixed, or a text id), the library
 * it needs, its options panel and its open, write and close functions. BladeEnc, LAME and Ogg
 * Vorbis each have their own open but share EncoderWrite and EncoderClose. RAW, first, has no
 * fixed name, library or options panel.
 */
#include "output/modules/builtin_modules.h"

#include "i18n/text_ids.h"
#include "output/modules/aac_module.h"
#include "output/modules/acm_module.h"
#include "output/modules/ape_module.h"
#include "output/modules/blade_module.h"
#include "output/modules/cmdline_module.h"
#include "output/modules/encoder_module.h"
#include "output/modules/lame_module.h"
#include "output/modules/raw_module.h"
#include "output/modules/vorbis_module.h"
#include "output/modules/wav_module.h"
#include "output/modules/wma_module.h"

namespace {

// Registration order; RAW must stay first (it is the fallback at index 0).
const BuiltInModule kBuiltInModules[] = {
    {nullptr, kTextRawModuleName, nullptr, 0, RawOpen, RawWrite, RawClose},
    {"Microsoft Waveform (*.wav)", 0, nullptr, 0, WavOpen, WavWrite, WavClose},
    {"BladeEnc MPEG Layer 3 (*.mp3)", 0, "bladeenc.dll", 400, BladeOpen, EncoderWrite, EncoderClose},
    {"LameEnc MPEG Layer 3 (*.mp3)", 0, "lame_enc.dll", 400, LameOpen, EncoderWrite, EncoderClose},
    {"Ogg Vorbis (*.ogg)", 0, "vorb_enc.dll", 0, VorbisOpen, EncoderWrite, EncoderClose},
    {"Windows Media Audio (*.wma)", 0, "wmaudsdk.dll", 400, WmaOpen, WmaWrite, WmaClose},
    {nullptr, kTextCmdModuleName, nullptr, 2000, CmdLineOpen, CmdLineWrite, CmdLineClose},
    {"Audio Compression Manager (*.wav)", 0, nullptr, 2900, AcmOpen, AcmWrite, AcmClose},
    {nullptr, kTextApeModuleName, "macdll.dll", 3000, ApeOpen, ApeWrite, ApeClose},
    {nullptr, kTextAacModuleName, "libfaac.dll", 3300, AacOpen, AacWrite, AacClose},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and keeps the registration
// order.
std::span<const BuiltInModule> BuiltInModules() { return kBuiltInModules; }
