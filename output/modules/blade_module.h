// "BladeEnc MPEG Layer 3 (*.mp3)": constant-bitrate MP3 through BLADEENC.DLL.
#pragma once
#include "codecs/bladeenc_interface.h"
#include "output/include/brindleworth_plugin.h"

// The 27-byte MP3 record for the job's setting copies.
BE_CONFIG_MP3_RECORD BladeRecord(const OutputJob& job);

int32_t BladeOpen(OutputJob* job);
