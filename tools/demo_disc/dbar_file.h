// A dBAR file that confirms a disc image: what the loopback AccurateRip server serves to tests and
// benchmarks, so that a rip of the image matches.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "accuraterip/disc_ids.h"

// One chunk for the ids: each audio track's v1 value with the given confidence, no frame-450 CRC.
std::vector<uint8_t> DbarChunkBytes(const AccurateRipIds& ids, const std::vector<uint32_t>& v1, uint8_t confidence);

// Reads the audio-only image `bin` (tracks starting at `starts`, in sectors, ending at leadOut),
// computes its ids and checksums and writes the chunk (confidence 5) where the database keeps it
// below folder. *path gets the file's path; false with a one-line reason on failure.
bool WriteImageDbar(const std::string& bin, const std::vector<int32_t>& starts, int32_t leadOut,
                    const std::string& folder, std::string* path, std::string* error);
