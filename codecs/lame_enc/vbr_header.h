// The Xing/LAME header frame of the most recently ended stream, kept until beWriteVBRHeader puts
// it into the finished file. The header names no file, so the library keeps only the last one.
#pragma once
#include <cstdint>
#include <vector>

void KeepVbrHeader(std::vector<uint8_t> frame);

// Overwrites the first audio frame of the file at path (behind an ID3v2 tag, if any) with the kept
// frame, which must fit the frame the encoder reserved there. The kept frame is dropped once it is
// written. False when none is kept or the file does not start with a frame of the same header.
bool WriteKeptVbrHeader(const char* path);
