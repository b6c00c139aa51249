// "Microsoft Waveform (*.wav)": a canonical 44-byte RIFF/WAVE header, the PCM, and, when the job
// asks for it, a LIST/INFO chunk with the track's texts behind the audio.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

constexpr uint32_t kWavHeaderSize = 44;

// The header of a file whose data chunk holds dataBytes of PCM followed by infoBytes of INFO chunk.
void BuildWavHeader(uint8_t (&header)[kWavHeaderSize], uint32_t dataBytes, uint32_t infoBytes);

int32_t WavOpen(OutputJob* job);
uint32_t WavWrite(const void* pcm, uint32_t length);
int32_t WavClose();
