// "LameEnc MPEG Layer 3 (*.mp3)": MP3 through LAME_ENC.DLL, with constant, variable or average
// bitrate as the job's settings say.
#pragma once
#include "codecs/bladeenc_interface.h"
#include "output/include/brindleworth_plugin.h"

// The 331-byte LAME record for the job's setting copies.
BE_CONFIG_LAME_RECORD LameRecord(const OutputJob& job);

int32_t LameOpen(OutputJob* job);
