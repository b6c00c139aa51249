// liblame_enc.so: constant, variable or average bitrate MP3 from the 331-byte LAME record.
#include <cstring>

#include "codecs/bladeenc_interface.h"
#include "codecs/common/version.h"
#include "codecs/lame_enc/vbr_header.h"
#include "codecs/mp3_core/mp3_stream.h"

namespace {

// The encoder's VBR mode for a record, or false when EnableVBR and VbrMethod disagree.
bool VbrModeOf(const BE_CONFIG_LAME_RECORD& record, vbr_mode* mode) {
  // With VBR off the only consistent method is BE_VBR_METHOD_NONE.
  if (record.EnableVBR == 0) {
    *mode = vbr_off;
    return record.VbrMethod == BE_VBR_METHOD_NONE;
  }
  switch (record.VbrMethod) {
    case BE_VBR_METHOD_DEFAULT: *mode = vbr_default; return true;
    case BE_VBR_METHOD_OLD: *mode = vbr_rh; return true;
    // Both methods map to the same encoder mode.
    case BE_VBR_METHOD_NEW:
    case BE_VBR_METHOD_MTRH: *mode = vbr_mtrh; return true;
    case BE_VBR_METHOD_ABR: *mode = vbr_abr; return true;
    // Any other method makes beInitStream return BE_ERR_INVALID_FORMAT_PARAMETERS.
    default: return false;
  }
}

}  // namespace

extern "C" {

BE_EXPORT uint32_t beInitStream(const void* config, uint32_t* samples, uint32_t* bufferBytes, uint32_t* stream) {
  if (!config) return BE_ERR_INVALID_FORMAT;
  BE_CONFIG_LAME_RECORD record;
  // Only the leading words are read first, so a caller's record is not read past its end before
  // StructSize proves it is this exact size.
  std::memcpy(&record, config, 12);  // the three words that say what follows
  if (record.Config != BE_CONFIG_LAME || record.StructVersion != 1 || record.StructSize != sizeof record) {
    return BE_ERR_INVALID_FORMAT;
  }
  std::memcpy(&record, config, sizeof record);

  Mp3Settings settings;
  if (!VbrModeOf(record, &settings.vbr)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  // A nonzero Preset is refused. Quality 0–10 later maps to -1–9.
  if (record.Preset != 0 || record.Quality > 10) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  settings.sampleRate = record.SampleRate;
  settings.resampleRate = record.ResampleRate;
  settings.mode = record.Mode;
  settings.bitrate = record.Bitrate;
  settings.maxBitrate = record.MaxBitrate;
  settings.vbrQuality = record.VBRQuality;
  // The record gives bit/s and the settings take kbps, so 128000 becomes 128 and 128999 also
  // becomes 128.
  settings.abrKbps = record.VbrAbrBitrate / 1000;
  settings.privateBit = record.Private != 0;
  settings.crc = record.CRC != 0;
  settings.copyright = record.Copyright != 0;
  settings.original = record.Original != 0;
  settings.writeVbrHeader = record.WriteVBRHeader != 0;
  settings.noReservoir = record.NoBitReservoir != 0;
  settings.strictIso = record.StrictISO != 0;
  settings.quality = static_cast<int>(record.Quality) - 1;
  settings.emphasis = static_cast<int>(record.Emphasis);
  return Mp3InitStream(settings, samples, bufferBytes, stream);
}

BE_EXPORT uint32_t beEncodeChunk(uint32_t stream, uint32_t count, const int16_t* pcm, uint8_t* output,
                                 uint32_t* written) {
  return Mp3EncodeChunk(stream, count, pcm, output, written);
}

BE_EXPORT uint32_t beDeinitStream(uint32_t stream, uint8_t* output, uint32_t* written) {
  std::vector<uint8_t> frame;
  // Only a successful end with a header frame replaces the kept one, so the last stream ended
  // wins.
  uint32_t result = Mp3DeinitStream(stream, output, written, &frame);
  if (result == BE_ERR_SUCCESSFUL && !frame.empty()) KeepVbrHeader(std::move(frame));
  return result;
}

BE_EXPORT uint32_t beCloseStream(uint32_t stream) { return Mp3CloseStream(stream); }

BE_EXPORT void beVersion(BE_VERSION* version) { FillVersion(version, get_lame_version()); }

#ifndef BW_LAME_ENC_WITHOUT_VBR_HEADER
// Compiled out when BW_LAME_ENC_WITHOUT_VBR_HEADER is defined.
BE_EXPORT uint32_t beWriteVBRHeader(const char* path) {
  return WriteKeptVbrHeader(path) ? BE_ERR_SUCCESSFUL : BE_ERR_FILE;
}
#endif

}  // extern "C"
