// "Raw Audio Data (*.raw)": the bare PCM stream, no header.
#pragma once
#include "output/include/brindleworth_plugin.h"

int32_t RawOpen(OutputJob* job);
uint32_t RawWrite(const void* pcm, uint32_t length);
int32_t RawClose();
