// brindleworth-mp3-bench: encodes WAV files (16-bit stereo, 44.1 kHz) through the LAME output
// module at constant 192 kbit/s, joint stereo, in the rip engine's chunks of 40 sectors, and
// prints the wall time. It measures the encoder path of a rip without the drive.
//
//   brindleworth-mp3-bench OUTDIR FILE.wav...
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "output/modules/encoder_module.h"
#include "output/modules/lame_module.h"
#include "platform/file_handles.h"

namespace {

constexpr uint32_t kChunkBytes = 40 * 2352;
constexpr long kWavHeaderBytes = 44;

bool EncodeFile(const char* wav, const char* outDir) {
  UniqueFile in(std::fopen(wav, "rb"));
  if (!in || std::fseek(in.get(), kWavHeaderBytes, SEEK_SET) != 0) return false;
  OutputJob job{};
  job.Version = 1;
  const char* base = std::strrchr(wav, '/');
  std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", outDir);
  job.FileName = job.FullPath + std::strlen(job.FullPath);
  std::snprintf(job.FileName, sizeof job.FullPath - std::strlen(job.FullPath), "%s", base ? base + 1 : wav);
  job.Channels = 2;
  job.SampleRate = 44100;
  job.BitsPerSample = 16;
  job.ChannelMode = 2;  // joint stereo, as the encoder's own command line does by default
  job.Bitrate = 192;
  job.BitrateMode = 1;
  job.Original = 1;
  if (!LameOpen(&job)) return false;
  std::vector<uint8_t> chunk(kChunkBytes);
  size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0) {
    EncoderWrite(chunk.data(), static_cast<uint32_t>(n - n % 4));
  }
  return EncoderClose() != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: brindleworth-mp3-bench OUTDIR FILE.wav...\n");
    return 2;
  }
  SetEncoderLibraryFolder(BW_PROGRAM_DIR);
  auto start = std::chrono::steady_clock::now();
  for (int i = 2; i < argc; ++i) {
    if (!EncodeFile(argv[i], argv[1])) {
      std::fprintf(stderr, "brindleworth-mp3-bench: %s could not be encoded\n", argv[i]);
      return 1;
    }
  }
  std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%.2f\n", seconds.count());
  return 0;
}
