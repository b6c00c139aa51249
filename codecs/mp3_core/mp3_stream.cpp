/*
 * Runs MP3 encoding streams over libmp3lame behind integer handles kept in gStreams. Mp3InitStream
 * rejects settings the encoder would silently change, configures it, and checks the bitrates
 * against the MPEG version the encoder chose before it registers the stream. Mp3EncodeChunk feeds
 * interleaved stereo samples. Mp3DeinitStream flushes once and can fetch the VBR header frame, and
 * Mp3CloseStream frees the handle. After a successful flush, encode and deinit calls on the stream
 * return BE_ERR_INVALID_HANDLE.
 */
#include "codecs/mp3_core/mp3_stream.h"

#include <algorithm>
#include <memory>

#include "codecs/bladeenc_interface.h"
#include "codecs/common/stream_table.h"

namespace {

// One MPEG-1 frame of stereo samples per chunk; the buffer holds the worst case that the
// encoder documents for that many samples (1.25 x samples per channel + 7200).
constexpr uint32_t kChunkFrames = 1152;
constexpr uint32_t kChunkSamples = kChunkFrames * 2;
// 1152 * 5 / 4 + 7200 gives 8640 bytes, and every encode and flush call passes this as the output
// capacity.
constexpr uint32_t kBufferBytes = kChunkFrames * 5 / 4 + 7200;

struct Mp3Stream {
  struct LameClose {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
  };
  // The deleter closes the encoder on every early return in Mp3InitStream that happens before the
  // stream is handed to gStreams.
  std::unique_ptr<lame_global_flags, LameClose> lame;
  bool flushed = false;
};

StreamTable<Mp3Stream> gStreams;

// Layer III bitrates by the value of lame_get_version (0 MPEG-2, 1 MPEG-1, 2 MPEG-2.5).
bool IsLayer3Bitrate(int version, uint32_t kbps) {
  static constexpr uint32_t kMpeg1[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr uint32_t kMpeg2[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  if (version == 1) return std::find(std::begin(kMpeg1), std::end(kMpeg1), kbps) != std::end(kMpeg1);
  return std::find(std::begin(kMpeg2), std::end(kMpeg2), kbps) != std::end(kMpeg2);
}

bool IsMpegSampleRate(uint32_t rate) {
  static constexpr uint32_t kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
  return std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
}

// Refuses what the encoder would otherwise quietly replace by something else.
bool SettingsAcceptable(const Mp3Settings& s) {
  if (s.sampleRate < 8000 || s.sampleRate > 48000) return false;
  if (s.resampleRate != 0 && !IsMpegSampleRate(s.resampleRate)) return false;
  // The accepted modes are the contiguous BE_MP3_MODE_* range from stereo to mono.
  if (s.mode < BE_MP3_MODE_STEREO || s.mode > BE_MP3_MODE_MONO) return false;
  if (s.vbrQuality < 0 || s.vbrQuality > 9) return false;
  if (s.quality < -1 || s.quality > 9) return false;
  if (s.emphasis != 0 && s.emphasis != 1 && s.emphasis != 3) return false;
  // In ABR mode the minimum may not exceed the mean and the maximum may not fall below it, so
  // abrKbps 128 with bitrate 160 is refused.
  if (s.vbr == vbr_abr) {
    if (s.abrKbps < 8 || s.abrKbps > 320) return false;
    if (s.bitrate != 0 && s.bitrate > s.abrKbps) return false;
    if (s.maxBitrate != 0 && s.maxBitrate < s.abrKbps) return false;
  }
  if (s.vbr != vbr_off && s.maxBitrate != 0 && s.maxBitrate < s.bitrate) return false;
  return true;
}

// The bitrates must exist in the MPEG version the encoder settled on.
bool BitratesAcceptable(const Mp3Settings& s, int version) {
  // Constant mode needs a listed bitrate. Otherwise only a nonzero minimum or maximum is checked.
  if (s.vbr == vbr_off) return IsLayer3Bitrate(version, s.bitrate);
  if (s.bitrate != 0 && !IsLayer3Bitrate(version, s.bitrate)) return false;
  return s.maxBitrate == 0 || IsLayer3Bitrate(version, s.maxBitrate);
}

void Configure(lame_global_flags* lame, const Mp3Settings& s) {
  lame_set_in_samplerate(lame, static_cast<int>(s.sampleRate));
  lame_set_out_samplerate(lame, static_cast<int>(s.resampleRate));
  // The input is always interleaved stereo, and the mode setting alone decides whether the output
  // is mono.
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, static_cast<MPEG_mode>(s.mode));
  lame_set_VBR(lame, s.vbr);
  if (s.vbr == vbr_off) {
    lame_set_brate(lame, static_cast<int>(s.bitrate));
  } else {
    if (s.bitrate != 0) lame_set_VBR_min_bitrate_kbps(lame, static_cast<int>(s.bitrate));
    if (s.maxBitrate != 0) lame_set_VBR_max_bitrate_kbps(lame, static_cast<int>(s.maxBitrate));
    if (s.vbr == vbr_abr) {
      lame_set_VBR_mean_bitrate_kbps(lame, static_cast<int>(s.abrKbps));
    } else {
      lame_set_VBR_q(lame, s.vbrQuality);
    }
  }
  lame_set_extension(lame, s.privateBit);
  lame_set_error_protection(lame, s.crc);
  lame_set_copyright(lame, s.copyright);
  lame_set_original(lame, s.original);
  lame_set_bWriteVbrTag(lame, s.writeVbrHeader);
  lame_set_disable_reservoir(lame, s.noReservoir);
  lame_set_strict_ISO(lame, s.strictIso);
  // A quality of -1 leaves the encoder's default in place.
  if (s.quality >= 0) lame_set_quality(lame, s.quality);
  lame_set_emphasis(lame, s.emphasis);
}

}  // namespace

uint32_t Mp3InitStream(const Mp3Settings& settings, uint32_t* samples, uint32_t* bufferBytes, uint32_t* stream) {
  if (!samples || !bufferBytes || !stream) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  if (!SettingsAcceptable(settings)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  auto mp3 = std::make_unique<Mp3Stream>();
  mp3->lame.reset(lame_init());
  if (!mp3->lame) return BE_ERR_NO_MORE_HANDLES;
  Configure(mp3->lame.get(), settings);
  // The bitrate check has to wait until this call, because only then does lame_get_version report
  // the MPEG version chosen from the rates.
  if (lame_init_params(mp3->lame.get()) < 0) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  if (!BitratesAcceptable(settings, lame_get_version(mp3->lame.get()))) {
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }
  // A handle of 0 means the table could not take the stream. The stream is then destroyed and the
  // encoder closed.
  uint32_t handle = AddStream(gStreams, std::move(mp3));
  if (handle == 0) return BE_ERR_NO_MORE_HANDLES;
  *samples = kChunkSamples;
  *bufferBytes = kBufferBytes;
  *stream = handle;
  return BE_ERR_SUCCESSFUL;
}

uint32_t Mp3EncodeChunk(uint32_t stream, uint32_t count, const int16_t* pcm, uint8_t* output, uint32_t* written) {
  Mp3Stream* mp3 = FindStream(gStreams, stream);
  if (!mp3 || mp3->flushed) return BE_ERR_INVALID_HANDLE;
  if (!output || !written || (count != 0 && !pcm)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  // count is in samples, not frames. It must be even (whole stereo pairs) and at most 2304, so
  // 2304 samples become 1152 frames.
  if (count > kChunkSamples || count % 2 != 0) return BE_ERR_BUFFER_TOO_SMALL;
  // The encoder only reads the samples; its prototype just lacks the const.
  int bytes = lame_encode_buffer_interleaved(mp3->lame.get(), const_cast<short*>(pcm), static_cast<int>(count / 2),
                                             output, kBufferBytes);
  if (bytes < 0) return BE_ERR_BUFFER_TOO_SMALL;
  *written = static_cast<uint32_t>(bytes);
  return BE_ERR_SUCCESSFUL;
}

uint32_t Mp3DeinitStream(uint32_t stream, uint8_t* output, uint32_t* written, std::vector<uint8_t>* headerFrame) {
  Mp3Stream* mp3 = FindStream(gStreams, stream);
  if (!mp3 || mp3->flushed) return BE_ERR_INVALID_HANDLE;
  if (!output || !written) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  // flushed is set only after the flush succeeds, so a failed flush leaves the stream usable for
  // another attempt.
  int bytes = lame_encode_flush(mp3->lame.get(), output, kBufferBytes);
  if (bytes < 0) return BE_ERR_BUFFER_TOO_SMALL;
  mp3->flushed = true;
  *written = static_cast<uint32_t>(bytes);
  if (headerFrame) {
    // No Layer III frame is longer than 1441 bytes.
    headerFrame->assign(2048, 0);
    size_t size = lame_get_lametag_frame(mp3->lame.get(), headerFrame->data(), headerFrame->size());
    // A reported size larger than the buffer leaves the vector empty instead of holding a
    // truncated frame.
    headerFrame->resize(size <= headerFrame->size() ? size : 0);
  }
  return BE_ERR_SUCCESSFUL;
}

uint32_t Mp3CloseStream(uint32_t stream) {
  return RemoveStream(gStreams, stream) ? BE_ERR_SUCCESSFUL : BE_ERR_INVALID_HANDLE;
}
