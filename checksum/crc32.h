// CRC-32 (ISO HDLC / IEEE 802.3, as zlib computes it), incremental, and over a whole file.
#pragma once
#include <cstddef>
#include <cstdint>

// The running CRC after feeding length bytes of data; a running value starts at 0, and pieces
// chain to the same result as one pass. 0 for a missing buffer.
uint32_t CrcUpdate(uint32_t crc, const void* data, size_t length);

// The CRC-32 of the whole file open for reading at fd, read from its start whatever its position.
// False when the file cannot be read to its end.
bool FileCrc(int fd, uint32_t* crc);
