// "Monkey's Audio Lossless Compressor (*.ape)": the PCM goes to a compressor of libmacdll.so at
// the level MACLevel; Close finishes the file and tags it (APEv2) through the same library.
// Write reports PCM bytes, as the library does not say what it wrote.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

int32_t ApeOpen(OutputJob* job);
uint32_t ApeWrite(const void* pcm, uint32_t length);
int32_t ApeClose();
