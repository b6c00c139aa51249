// libfaac-impl.so.1: AAC frames from libavcodec's AAC encoder behind the five entry
// points of faac_interface.h, as ADTS or raw frames.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <memory>

#include "codecs/faac_interface.h"

// One encoder per handle. Config is the record the program edits and hands back, while Applied is
// the last record OpenCodec accepted, which the ADTS header and the output format read. Context
// stays null until a record is applied, and Pts becoming nonzero closes the door to
// reconfiguration.
struct FaacEncoder {
  // The values follow the record's field order: MPEG-4, LTP, mid/side allowed, reserved, TNS off,
  // 64000 bit/s per channel, 18000 Hz, ADTS.
  FaacConfiguration Config{FAAC_MPEG4, FAAC_LTP, 1, 0, 0, 64000, 18000, FAAC_ADTS};
  FaacConfiguration Applied{};  // what the codec was opened with
  unsigned long Rate = 0;
  unsigned Channels = 0;
  AVCodecContext *Context = nullptr;
  AVFrame *Frame = nullptr;
  AVPacket *Packet = nullptr;
  bool Refused = false;  // a configuration was refused: no encoding at other settings
  bool Flushing = false;
  int64_t Pts = 0;

  // Any of the three may still be null here, for example after a failed open or before a
  // configuration was applied.
  ~FaacEncoder() {
    av_packet_free(&Packet);
    av_frame_free(&Frame);
    avcodec_free_context(&Context);
  }
};

namespace {

constexpr unsigned kFrameSamples = 1024;  // per channel
constexpr unsigned kAdtsHeader = 7;
// 6144 bits per channel make 768 bytes, so for stereo MaxOutputBytes gives 768 * 2 + 7 = 1543.
constexpr unsigned kMaxFrameBytesPerChannel = 6144 / 8;  // the format's limit
// The position in this list is the ADTS sampling-frequency index, so RateIndex(44100) returns 4.
constexpr unsigned long kRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000};

int RateIndex(unsigned long rate) {
  for (int i = 0; i < 12; ++i)
    if (kRates[i] == rate) return i;
  return -1;
}

unsigned long MaxOutputBytes(unsigned channels) { return kMaxFrameBytesPerChannel * channels + kAdtsHeader; }

// MPEG-2 with LTP is refused. BandWidth must be 0 or lie between 1000 and half the rate, which is
// 22050 at 44100 Hz.
bool Valid(const FaacConfiguration &c, unsigned long rate) {
  bool objectType = c.ObjectType == FAAC_MAIN || c.ObjectType == FAAC_LOW || c.ObjectType == FAAC_LTP;
  return c.MpegVersion <= FAAC_MPEG2 && objectType && !(c.MpegVersion == FAAC_MPEG2 && c.ObjectType == FAAC_LTP) &&
         c.AllowMidSide <= 1 && c.UseTns <= 1 && c.BitRate >= 16000 && c.BitRate <= 256000 &&
         (c.BandWidth == 0 || (c.BandWidth >= 1000 && c.BandWidth <= rate / 2)) && c.OutputFormat <= FAAC_ADTS;
}

// Opens the codec with the record; false (and Refused) when the record or the
// codec says no.
bool OpenCodec(FaacEncoder *e, const FaacConfiguration &c) {
  // Sets Refused and returns false in one step.
  if (!Valid(c, e->Rate)) return !(e->Refused = true);
  const AVCodec *codec = avcodec_find_encoder_by_name("aac");
  // Any earlier context is dropped, so a second configuration reopens the codec from scratch.
  avcodec_free_context(&e->Context);
  e->Context = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!e->Context) return !(e->Refused = true);
  AVCodecContext *ctx = e->Context;
  ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
  ctx->sample_rate = static_cast<int>(e->Rate);
  av_channel_layout_default(&ctx->ch_layout, static_cast<int>(e->Channels));
  // BitRate is per channel, so 64000 in stereo asks libavcodec for 128000.
  ctx->bit_rate = static_cast<int64_t>(c.BitRate) * e->Channels;
  ctx->cutoff = static_cast<int>(c.BandWidth);
  // The record's object types are the ADTS profile numbers, which are
  // libavcodec's AAC profiles.
  ctx->profile = static_cast<int>(c.ObjectType);
  // libavcodec marks its long-term prediction as experimental; it is what the
  // record asks for.
  if (c.ObjectType == FAAC_LTP) ctx->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  AVDictionary *options = nullptr;
  av_dict_set_int(&options, "aac_ms", c.AllowMidSide ? -1 : 0,
                  0);  // allowed: the encoder decides
  av_dict_set_int(&options, "aac_tns", c.UseTns, 0);
  int opened = avcodec_open2(ctx, codec, &options);
  av_dict_free(&options);
  // faacEncOpen already promised 1024 samples per channel per call, so a codec with another frame
  // size is refused.
  if (opened < 0 || ctx->frame_size != static_cast<int>(kFrameSamples)) {
    avcodec_free_context(&e->Context);
    return !(e->Refused = true);
  }
  e->Applied = c;
  e->Refused = false;
  return true;
}

// frameBytes includes the 7 header bytes and is spread over h[3] to h[5]. For 378 bytes this gives
// h[4] = 47 and h[5] = 0x5F. The rate index is valid because faacEncOpen accepted only listed
// rates.
void PutAdtsHeader(const FaacEncoder &e, unsigned char *h, unsigned frameBytes) {
  const FaacConfiguration &c = e.Applied;
  unsigned rateIndex = static_cast<unsigned>(RateIndex(e.Rate));
  h[0] = 0xFF;
  h[1] = static_cast<unsigned char>(0xF1 | (c.MpegVersion == FAAC_MPEG2 ? 0x08 : 0));  // no CRC
  h[2] = static_cast<unsigned char>(c.ObjectType << 6 | rateIndex << 2 | (e.Channels >> 2 & 1));
  h[3] = static_cast<unsigned char>((e.Channels & 3) << 6 | (frameBytes >> 11 & 3));
  h[4] = static_cast<unsigned char>(frameBytes >> 3);
  h[5] = static_cast<unsigned char>((frameBytes & 7) << 5 | 0x1F);  // buffer fullness 0x7FF: variable
  h[6] = 0xFC;
}

// Interleaved int16 becomes planar float scaled by 1/32768, so -32768 maps to -1.0. A short last
// call of 300 stereo samples yields a frame of 150 per channel.
bool SendSamples(FaacEncoder *e, const int16_t *pcm, unsigned samples) {
  AVFrame *f = e->Frame;
  // The frame is reused, so its previous buffers are released before av_frame_get_buffer allocates
  // new ones.
  av_frame_unref(f);
  f->format = AV_SAMPLE_FMT_FLTP;
  f->sample_rate = static_cast<int>(e->Rate);
  f->nb_samples = static_cast<int>(samples / e->Channels);
  if (av_channel_layout_copy(&f->ch_layout, &e->Context->ch_layout) < 0 || av_frame_get_buffer(f, 0) < 0) return false;
  for (unsigned ch = 0; ch < e->Channels; ++ch) {
    auto *plane = reinterpret_cast<float *>(f->data[ch]);
    for (int i = 0; i < f->nb_samples; ++i) plane[i] = pcm[static_cast<unsigned>(i) * e->Channels + ch] / 32768.0f;
  }
  f->pts = e->Pts;
  e->Pts += f->nb_samples;
  return avcodec_send_frame(e->Context, f) == 0;
}

}  // namespace

extern "C" {

FAAC_EXPORT FaacHandle faacEncOpen(unsigned long rate, unsigned int channels, unsigned long *inputSamples,
                                   unsigned long *maxOutputBytes) {
  // Only the twelve ADTS rates are accepted: 44100 passes, 44000 returns null.
  if (RateIndex(rate) < 0 || channels < 1 || channels > 2 || !inputSamples || !maxOutputBytes) return nullptr;
  auto e = std::make_unique<FaacEncoder>();
  e->Rate = rate;
  e->Channels = channels;
  e->Frame = av_frame_alloc();
  e->Packet = av_packet_alloc();
  // On this early return the unique_ptr frees the partly built encoder.
  if (!e->Frame || !e->Packet) return nullptr;
  *inputSamples = kFrameSamples * channels;
  *maxOutputBytes = MaxOutputBytes(channels);
  return e.release();
}

// Returns the handle's own record, which the program may change in place.
FAAC_EXPORT FaacConfiguration *faacEncGetCurrentConfiguration(FaacHandle e) { return e ? &e->Config : nullptr; }

FAAC_EXPORT int faacEncSetConfiguration(FaacHandle e, const FaacConfiguration *config) {
  // Refused once samples were sent (Pts advanced) or a flush began.
  if (!e || !config || e->Pts != 0 || e->Flushing) return 0;
  // The record is stored even if it is then refused, so faacEncGetCurrentConfiguration shows what
  // was handed back.
  e->Config = *config;
  return OpenCodec(e, e->Config) ? 1 : 0;
}

FAAC_EXPORT int faacEncEncode(FaacHandle e, const int16_t *pcm, unsigned int samples, unsigned char *out,
                              unsigned int outSize) {
  // outSize must reach the largest frame even when this frame is smaller. samples must be a whole
  // number of interleaved frames.
  if (!e || !out || outSize < MaxOutputBytes(e->Channels) || samples > kFrameSamples * e->Channels ||
      samples % e->Channels != 0 || (samples && !pcm) || e->Refused)
    return -1;
  // A program that changed the record in place without handing it back gets
  // what it wrote, checked.
  if (!e->Context && !OpenCodec(e, e->Config)) return -1;
  // Samples are refused after a flush began. The first zero-sample call sends the drain signal,
  // and later ones only collect packets.
  if (samples > 0) {
    if (e->Flushing || !SendSamples(e, pcm, samples)) return -1;
  } else if (!e->Flushing) {
    e->Flushing = true;
    if (avcodec_send_frame(e->Context, nullptr) < 0) return -1;
  }
  // At most one packet per call. EAGAIN while the encoder looks ahead, and EOF once drained, both
  // return 0.
  int received = avcodec_receive_packet(e->Context, e->Packet);
  if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return 0;
  if (received < 0) return -1;
  // Releases the packet's data on every return below, so the same AVPacket serves the next call.
  std::unique_ptr<AVPacket, void (*)(AVPacket *)> unref(e->Packet, av_packet_unref);
  unsigned header = e->Applied.OutputFormat == FAAC_ADTS ? kAdtsHeader : 0;
  unsigned bytes = header + static_cast<unsigned>(e->Packet->size);
  if (bytes > outSize) return -1;
  if (header) PutAdtsHeader(*e, out, bytes);
  std::memcpy(out + header, e->Packet->data, static_cast<size_t>(e->Packet->size));
  return static_cast<int>(bytes);
}

// Deleting a null handle does nothing; the destructor frees the codec objects.
FAAC_EXPORT int faacEncClose(FaacHandle e) {
  delete e;
  return e ? 1 : 0;
}

}  // extern "C"
