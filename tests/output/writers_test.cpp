/*
 * Drives the RAW and WAV writers through their Open, Write and Close functions and checks the
 * files byte by byte. RipThrough builds an OutputJob whose FileName points into FullPath after the
 * folder, so Open appends the extension in place. It then writes sectors of the Pcm pattern in
 * chunks and returns the final path. The tests compare the RAW file with the pattern, check the
 * WAV header fields, read the WAV back with ffprobe, and confirm that Open refuses an overlong
 * name or a missing folder without creating anything.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "output/modules/raw_module.h"
#include "output/modules/wav_module.h"
#include "tests/output/test_support.h"

namespace {

constexpr uint32_t kSector = 2352;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // Reads a little-endian 32-bit value. The top byte is widened to uint32_t before its 24-bit
  // shift, because a byte of 0x80 or more shifted as int would not fit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Distinct bytes per sector so that misplaced or lost data shows.
std::vector<uint8_t> Pcm(uint32_t sectors) {
  std::vector<uint8_t> pcm(sectors * kSector);
  // The i / kSector term shifts each sector's pattern. Byte 0 of sector 0 is 0, but byte 0 of
  // sector 1 is (2352 × 7 + 1) mod 256 = 81.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = uint8_t(i * 7 + i / kSector);
  return pcm;
}

struct Writer {
  const char* Extension;
  int32_t (*Open)(OutputJob*);
  uint32_t (*Write)(const void*, uint32_t);
  int32_t (*Close)();
  uint32_t HeaderBytes;
};
const Writer kRaw{".raw", RawOpen, RawWrite, RawClose, 0};
const Writer kWav{".wav", WavOpen, WavWrite, WavClose, kWavHeaderSize};

// Writes `written` of `declared` sectors through the writer in chunks of `chunk` sectors.
std::string RipThrough(const Writer& w, const TempDir& dir, uint32_t declared, uint32_t written, uint32_t chunk = 40) {
  OutputJob job{};
  std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", dir.Path.c_str());
  job.FileName = job.FullPath + std::strlen(job.FullPath);
  std::strcpy(job.FileName, "01 Track");
  // The declared size may exceed what is written; the cut-short test declares 1000 sectors but
  // writes 120.
  job.DataBytes = declared * kSector;
  EXPECT_NE(w.Open(&job), 0);
  EXPECT_STREQ(job.FileName, (std::string("01 Track") + w.Extension).c_str());
  std::vector<uint8_t> pcm = Pcm(written);
  for (uint32_t at = 0; at < written; at += chunk) {
    // The final chunk may be short: for 101 sectors in chunks of 40, the writes are 40, 40 and 21
    // sectors.
    uint32_t n = std::min(chunk, written - at) * kSector;
    EXPECT_EQ(w.Write(pcm.data() + at * kSector, n), n);
  }
  EXPECT_NE(w.Close(), 0);
  return job.FullPath;
}

}  // namespace

TEST(Writers, RawIsThePcmAndWavThePcmBehindItsHeader) {
  TempDir dir;
  const uint32_t n = 101;
  std::vector<uint8_t> pcm = Pcm(n);
  EXPECT_EQ(ReadFile(RipThrough(kRaw, dir, n, n)), pcm);

  std::vector<uint8_t> wav = ReadFile(RipThrough(kWav, dir, n, n));
  ASSERT_EQ(wav.size(), 44 + n * kSector);
  EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 44, wav.end()), pcm);
  // After RIFF and WAVE comes the fmt chunk: size 16, format 1, 2 channels, 44100 Hz (0xAC44),
  // 176400 bytes per second (0x2B110), block align 4 and 16 bits per sample.
  const uint8_t expected[] = {'R',  'I',  'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                              't',  ' ',  16,  0,   0, 0, 1,  0, 2,   0,   0x44, 0xAC, 0,   0,
                              0x10, 0xB1, 2,   0,   4, 0, 16, 0, 'd', 'a', 't',  'a'};
  std::vector<uint8_t> header(wav.begin(), wav.begin() + 40);
  header[4] = header[5] = header[6] = header[7] = 0;
  EXPECT_EQ(header, std::vector<uint8_t>(std::begin(expected), std::end(expected)));
  // The RIFF size counts everything after its own field: 36 header bytes plus the data.
  EXPECT_EQ(Le32(wav, 4), n * kSector + 36);
  EXPECT_EQ(Le32(wav, 40), n * kSector);
}

TEST(Writers, WavReadsBackWithFfprobe) {
  TempDir dir;
  // 750 sectors × 588 frames = 441000 frames, the duration_ts expected below: 10 s at 44100 Hz.
  std::string path = RipThrough(kWav, dir, 750, 750);
  std::string info = RunCommand(
      "ffprobe -v error -show_entries stream=codec_name,channels,sample_rate,duration_ts "
      "-of default=nw=1 '" +
      path + "'");
  EXPECT_EQ(info, "codec_name=pcm_s16le\nsample_rate=44100\nchannels=2\nduration_ts=441000\n");
}

TEST(Writers, TrackCutShortGetsHeaderOfWhatItHolds) {
  TempDir dir;
  // The header must describe the 120 sectors actually written, not the 1000 declared in the job.
  std::vector<uint8_t> wav = ReadFile(RipThrough(kWav, dir, 1000, 120));
  ASSERT_EQ(wav.size(), 44 + 120 * kSector);
  EXPECT_EQ(Le32(wav, 4), 120 * kSector + 36);
  EXPECT_EQ(Le32(wav, 40), 120 * kSector);
}

TEST(Writers, OpenFailsWithoutTouchingDiskWhenPathIsBad) {
  TempDir dir;
  for (const Writer* w : {&kRaw, &kWav}) {
    OutputJob job{};
    // A name that fills FullPath so that the extension no longer fits.
    std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", dir.Path.c_str());
    job.FileName = job.FullPath + std::strlen(job.FullPath);
    // Leaves only two characters free plus the terminating zero from job{}, too few for a
    // four-character .raw or .wav.
    std::memset(job.FileName, 'x', sizeof job.FullPath - 3 - (job.FileName - job.FullPath));
    EXPECT_EQ(w->Open(&job), 0);
    EXPECT_EQ(std::strchr(job.FullPath, '.'), nullptr) << "extension appended past the buffer";
    // A folder that does not exist.
    std::snprintf(job.FullPath, sizeof job.FullPath, "%s/missing/", dir.Path.c_str());
    job.FileName = job.FullPath + std::strlen(job.FullPath);
    std::strcpy(job.FileName, "01 Track");
    EXPECT_EQ(w->Open(&job), 0);
  }
  // Neither refused Open may leave a file or folder behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path));
}
