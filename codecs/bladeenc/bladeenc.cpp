// libbladeenc.so: constant-bitrate MPEG-1 Layer III from the 27-byte MP3 record.
#include <cstring>

#include "codecs/bladeenc_interface.h"
#include "codecs/common/version.h"
#include "codecs/mp3_core/mp3_stream.h"

namespace {

// Only 32000, 44100 and 48000 pass; beInitStream turns any other rate into
// BE_ERR_INVALID_FORMAT_PARAMETERS before any encoder state is made.
bool IsMpeg1SampleRate(uint32_t rate) { return rate == 32000 || rate == 44100 || rate == 48000; }

}  // namespace

extern "C" {

BE_EXPORT uint32_t beInitStream(const void* config, uint32_t* samples, uint32_t* bufferBytes, uint32_t* stream) {
  if (!config) return BE_ERR_INVALID_FORMAT;
  BE_CONFIG_MP3_RECORD record;
  // Only the leading Config word is read at first, so the full 27-byte copy below happens only
  // once the record is known to be the MP3 kind; memcpy also avoids reading packed, unaligned
  // fields in place.
  std::memcpy(&record.Config, config, sizeof record.Config);
  if (record.Config != BE_CONFIG_MP3) return BE_ERR_INVALID_FORMAT;
  std::memcpy(&record, config, sizeof record);
  if (!IsMpeg1SampleRate(record.SampleRate)) return BE_ERR_INVALID_FORMAT_PARAMETERS;

  Mp3Settings settings;
  settings.sampleRate = record.SampleRate;
  settings.resampleRate = record.SampleRate;  // stay MPEG-1 whatever the bitrate
  settings.mode = record.Mode;
  // The MP3 record has no variable-bitrate fields, so Bitrate is always used as a constant rate.
  settings.vbr = vbr_off;
  settings.bitrate = record.Bitrate;
  settings.privateBit = record.Private != 0;
  settings.crc = record.CRC != 0;
  settings.copyright = record.Copyright != 0;
  settings.original = record.Original != 0;
  // The out-pointers go straight through, so samples, buffer size and handle are whatever
  // Mp3InitStream reports.
  return Mp3InitStream(settings, samples, bufferBytes, stream);
}

BE_EXPORT uint32_t beEncodeChunk(uint32_t stream, uint32_t count, const int16_t* pcm, uint8_t* output,
                                 uint32_t* written) {
  return Mp3EncodeChunk(stream, count, pcm, output, written);
}

BE_EXPORT uint32_t beDeinitStream(uint32_t stream, uint8_t* output, uint32_t* written) {
  return Mp3DeinitStream(stream, output, written, nullptr);
}

BE_EXPORT uint32_t beCloseStream(uint32_t stream) { return Mp3CloseStream(stream); }

BE_EXPORT void beVersion(BE_VERSION* version) { FillVersion(version, get_lame_version()); }

}  // extern "C"
