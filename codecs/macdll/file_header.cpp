/*
 * Builds the three fixed little-endian blocks that come before the seek table and audio. Each
 * returns a fresh buffer whose length equals kHeaderBlockBytes, kWavHeaderBytes or
 * kDescriptorBytes: 24, 44 and 52 bytes.
 */
#include "codecs/macdll/file_header.h"

#include "codecs/macdll/le_bytes.h"
#include "codecs/macdll_interface.h"

std::vector<uint8_t> HeaderBlock(const ApeStream& stream, uint32_t frames, uint32_t finalBlocks) {
  std::vector<uint8_t> out;
  Put16(out, stream.level);
  Put16(out, 0);  // format flags: 16-bit, WAV header stored
  Put32(out, stream.blocksPerFrame);
  Put32(out, finalBlocks);
  Put32(out, frames);
  Put16(out, 16);
  Put16(out, stream.channels);
  Put32(out, stream.sampleRate);
  return out;
}

std::vector<uint8_t> WavHeader(const ApeStream& stream, uint32_t dataBytes) {
  uint32_t blockAlign = 2u * stream.channels;
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes of id and size: 44 - 8 = 36, plus the
  // data.
  Put32(out, 36 + dataBytes);
  PutText(out, "WAVEfmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, stream.channels);
  Put32(out, stream.sampleRate);
  // Byte rate; for example, 44100 Hz stereo gives 176400.
  Put32(out, stream.sampleRate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  PutText(out, "data");
  Put32(out, dataBytes);
  return out;
}

std::vector<uint8_t> Descriptor(uint32_t frames, uint32_t audioBytes, const std::array<uint8_t, 16>& md5) {
  std::vector<uint8_t> out;
  PutText(out, "MAC ");
  Put16(out, MAC_FILE_VERSION);
  Put16(out, 0);
  Put32(out, kDescriptorBytes);
  Put32(out, kHeaderBlockBytes);
  // One 4-byte seek entry per frame.
  Put32(out, 4 * frames);  // seek table
  Put32(out, kWavHeaderBytes);
  Put32(out, audioBytes);
  Put32(out, 0);  // audio bytes, high word
  Put32(out, 0);  // no WAV data after the audio
  out.insert(out.end(), md5.begin(), md5.end());
  return out;
}
