// Seeded faults of the drive profile applied to audio reads: a constant read offset, jitter
// (whole reads shifted), dropped or repeated stereo frames inside a read, scratches (damaged
// bytes) and hard read errors. Every choice comes from the drive's generator, seeded from the
// profile, so the same commands on the same image give the same faults.
#pragma once
#include <cstdint>
#include <vector>

#include "vdrive/disc_image.h"
#include "vdrive/profile.h"
#include "vdrive/subchannel.h"

// splitmix64: small, fast and good enough to pick fault positions reproducibly.
uint64_t NextRandom(uint64_t* state);
double NextUnit(uint64_t* state);

// The first sector of [lba, lba + count) that fails under the profile's error ranges (counting a
// failure against a range with a limited count), or -1 when the whole read succeeds.
int32_t FirstFailingSector(const DriveProfile& profile, std::vector<int>* errorsLeft, int32_t lba, int32_t count);

constexpr int kC2Bytes = 294;  // one C2 error-pointer bit per byte of a 2,352-byte sector

// Reads count audio sectors at lba into out as the faulty drive delivers them. Sectors next to
// the request that lie outside audio tracks read as silence when a shift reaches them. A shifted
// read goes through *wide, which keeps its size for the next command; an unshifted one goes
// straight into out. With c2 (count x 294 zero bytes), the bytes a flagged scratch damaged and
// the drive's false flags get their error-pointer bits, most significant bit first.
bool ReadFaultyAudio(const DiscImage& image, const DriveProfile& profile, uint64_t* random, std::vector<uint8_t>* wide,
                     int32_t lba, int32_t count, uint8_t* out, uint8_t* c2 = nullptr);

// The Q frame a READ CD delivers with sector lba: one sector late on a drive that lags, and with
// a bad CRC (one data byte altered) at the profile's rate.
void ReadFaultySubQ(const DiscImage& image, const DriveProfile& profile, uint64_t* random, int32_t lba,
                    uint8_t q[kSubQBytes]);
// The sector whose position READ SUB-CHANNEL reports with the head at lba: a drive keeps the last
// position frame it read well, so a frame with a bad CRC or a catalogue or ISRC frame leaves the
// one before; a lagging drive is a sector behind as well.
int32_t ReportedPositionSector(const DiscImage& image, const DriveProfile& profile, uint64_t* random, int32_t lba);
