#include "output/modules/wav_module.h"

#include <cstring>

#include "output/modules/output_file.h"
#include "tags/info_chunk.h"

namespace {

// State of the open track (one at a time).
struct WavTrack {
  uint32_t DeclaredBytes = 0;  // DataBytes the header was written for
  uint32_t WrittenBytes = 0;   // PCM bytes actually written
  uint32_t InfoBytes = 0;      // length of the INFO chunk, 0 without one
  TrackTexts Texts;
  bool Copyright = false;
  bool InfoChunk = false;
};
WavTrack gWav;

void Put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

}  // namespace

void BuildWavHeader(uint8_t (&h)[kWavHeaderSize], uint32_t dataBytes, uint32_t infoBytes) {
  // The engine always delivers interleaved stereo frames, so the header always declares two
  // channels: a mono header over stereo frames would play at half speed.
  constexpr uint32_t kChannels = 2, kRate = 44100, kBits = 16;
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, dataBytes + 36 + infoBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, kChannels);
  Put32(h + 24, kRate);
  Put32(h + 28, kRate * 2 * kChannels);
  Put16(h + 32, 4);
  Put16(h + 34, kBits);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
}

int32_t WavOpen(OutputJob* job) {
  if (!OpenOutputFile(job, ".wav")) return 0;
  gWav = WavTrack{};
  gWav.Texts = TrackTextsOf(*job);
  gWav.Copyright = job->Copyright != 0;
  gWav.DeclaredBytes = job->DataBytes;
  gWav.InfoChunk = job->WavInfoChunk != 0;
  if (gWav.InfoChunk) {
    // A trial chunk at the start of the empty file only measures its length for the RIFF size;
    // the header and the audio overwrite it, and Close writes it again behind the audio.
    gWav.InfoBytes = static_cast<uint32_t>(WriteInfoChunk(gOutputFile.get(), gWav.Texts, gWav.Copyright));
    std::fseek(gOutputFile.get(), 0, SEEK_SET);
  }
  uint8_t header[kWavHeaderSize];
  BuildWavHeader(header, gWav.DeclaredBytes, gWav.InfoBytes);
  const size_t written = std::fwrite(header, 1, sizeof header, gOutputFile.get());
  // Without a whole header there is no track: nothing will call Close for it.
  if (written != sizeof header) CloseOutputFile();
  return written == sizeof header ? static_cast<int32_t>(written) : 0;
}

uint32_t WavWrite(const void* pcm, uint32_t length) {
  uint32_t written = WriteOutputFile(pcm, length);
  gWav.WrittenBytes += written;
  return written;
}

int32_t WavClose() {
  if (!gOutputFile) return -1;
  if (gWav.InfoChunk) WriteInfoChunk(gOutputFile.get(), gWav.Texts, gWav.Copyright);
  // A track cut short (cancel, read error) gets a header that matches the audio it really holds,
  // so that players never take the INFO chunk or the end of the file for samples.
  if (gWav.WrittenBytes != gWav.DeclaredBytes) {
    uint8_t header[kWavHeaderSize];
    BuildWavHeader(header, gWav.WrittenBytes, gWav.InfoBytes);
    std::fseek(gOutputFile.get(), 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, gOutputFile.get());
  }
  return CloseOutputFile() ? -1 : 0;
}
