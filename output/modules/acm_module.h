// "Audio Compression Manager (*.wav)": the PCM goes through an ACM conversion stream into the
// codec and format named by ACMCodec and ACMFormat, and the result into a WAV file whose format
// chunk is the codec's WAVEFORMATEX, with a fact chunk for compressed formats and the INFO chunk
// behind the data.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

int32_t AcmOpen(OutputJob* job);
uint32_t AcmWrite(const void* pcm, uint32_t length);
int32_t AcmClose();
