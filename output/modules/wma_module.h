// "Windows Media Audio (*.wma)": the PCM goes to the writer object of
// libwmaudsdk.so, which encodes it at the job's bitrate (mono when the channel
// mode is mono) and stores the track's texts as attributes. Write reports PCM
// bytes, as the writer does not say what it wrote.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

int32_t WmaOpen(OutputJob *job);
uint32_t WmaWrite(const void *pcm, uint32_t length);
int32_t WmaClose();
