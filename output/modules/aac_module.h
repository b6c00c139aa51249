// "MPEG-AAC Advanced Audio Coding (*.aac)": the PCM goes to libfaac.so frame by
// frame (an incomplete frame waits for the next Write), the frames go to the
// file, optionally behind an ID3v2 tag. The seven AAC settings fill the
// library's configuration record; a record the library refuses fails Open.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

int32_t AacOpen(OutputJob *job);
// The encoded bytes written, or the PCM length when every sample waits for a later frame; 0 on
// a failure.
uint32_t AacWrite(const void *pcm, uint32_t length);
int32_t AacClose();
