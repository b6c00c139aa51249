// CD-Text packs as a drive returns them with READ TOC format 5: 18-byte packs (type, track,
// sequence number, block/character position, 12 payload bytes, CRC-16 big-endian).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vdrive/cue_sheet.h"

constexpr int kCdTextPackSize = 18;
constexpr int kCdTextMaxPacks = 2048;  // 8 blocks of 256

// The CRC that CD-Text packs (over their first 16 bytes) and Q sub-channel frames (over their
// first 10) carry: CCITT polynomial 0x1021, initial value 0, the result inverted.
uint16_t InvertedCcittCrc(const uint8_t* data, size_t length);

// Loads raw packs from a CDTEXTFILE. Accepts files with or without the 4-byte READ TOC header and
// with one trailing NUL byte; anything else that is not whole packs of types 0x80-0x8F fails with
// "<path>: <reason>" naming the offending pack.
bool LoadCdTextFile(const std::string& path, std::vector<uint8_t>* packs, std::string* error);

// Builds block 0 (English, ISO-8859-1) from the sheet's TITLE, PERFORMER, SONGWRITER, COMPOSER,
// ARRANGER, MESSAGE and REM GENRE lines, with the size-information packs and CRCs. CATALOG and
// ISRC belong to the Q sub-channel, not to the lead-in text.
// Returns no packs when the sheet has no such text; fails when the text needs more than 253 packs.
bool BuildCdTextPacks(const CueSheet& sheet, std::vector<uint8_t>* packs, std::string* error);
