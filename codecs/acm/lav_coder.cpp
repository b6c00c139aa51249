/*
 * Wraps libavcodec encoders for MS ADPCM, IMA ADPCM and GSM (through libgsm_ms) behind AcmCoder.
 * MakeLavCoder builds a coder and opens it, and the encoder's frame_size becomes the coder's block
 * size. Encode mixes the source channels down, sends each block as one frame padded with silence,
 * and drains packets after each frame. On end it sends a null frame to flush the encoder. The
 * context, frame and packet are owned by unique_ptrs that free them through libav's functions.
 */
#include "codecs/acm/lav_coder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>

namespace {

// libav's free functions take a pointer to the pointer, so each deleter passes the address of its
// own copy.
struct CodecClose {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Any other tag yields null, so MakeLavCoder fails; GSM is looked up by encoder name and is found
// only when libavcodec provides it.
const AVCodec* EncoderFor(uint16_t tag) {
  switch (tag) {
    case WAVE_FORMAT_ADPCM: return avcodec_find_encoder(AV_CODEC_ID_ADPCM_MS);
    case WAVE_FORMAT_IMA_ADPCM: return avcodec_find_encoder(AV_CODEC_ID_ADPCM_IMA_WAV);
    case WAVE_FORMAT_GSM610: return avcodec_find_encoder_by_name("libgsm_ms");
    default: return nullptr;
  }
}

class LavCoder : public AcmCoder {
 public:
  LavCoder(unsigned sourceChannels, const WAVEFORMATEX& destination)
      : from_(sourceChannels), to_(destination.nChannels), blockAlign_(destination.nBlockAlign) {}

  // Fails if the encoder is missing or lists no sample formats; the first sample format it lists
  // is used.
  bool Open(const WAVEFORMATEX& destination) {
    const AVCodec* codec = EncoderFor(destination.wFormatTag);
    if (!codec || !codec->sample_fmts) return false;
    context_.reset(avcodec_alloc_context3(codec));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (!context_ || !frame_ || !packet_) return false;
    context_->sample_rate = static_cast<int>(destination.nSamplesPerSec);
    context_->sample_fmt = codec->sample_fmts[0];
    av_channel_layout_default(&context_->ch_layout, static_cast<int>(to_));
    // GSM is a telephone coder made for 8000 Hz; players decode it at the rate the file states.
    context_->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    planar_ = av_sample_fmt_is_planar(context_->sample_fmt) != 0;
    AVDictionary* options = nullptr;
    // For the ADPCM tags, the block size is set to the format's nBlockAlign, so the encoder's
    // frame_size matches the format's blocks.
    if (destination.wFormatTag == WAVE_FORMAT_ADPCM || destination.wFormatTag == WAVE_FORMAT_IMA_ADPCM)
      av_dict_set_int(&options, "block_size", destination.nBlockAlign, 0);
    const int opened = avcodec_open2(context_.get(), codec, &options);
    av_dict_free(&options);
    if (opened < 0) return false;
    // A zero frame size would keep the block loops from advancing, so Open fails.
    blockFrames_ = static_cast<uint32_t>(context_->frame_size);
    return blockFrames_ > 0;
  }

  uint32_t BlockFrames() const override { return blockFrames_; }
  // Rounds up to whole blocks: with 2036 frames per block and an align of 1024, 3000 frames give 2
  // blocks, or 2048 bytes.
  uint32_t MaxBytes(uint32_t frames) const override { return (frames + blockFrames_ - 1) / blockFrames_ * blockAlign_; }

  // Mixing writes into mixed_, which holds to_ channels per frame; each block starts at at * to_
  // samples.
  bool Encode(const int16_t* pcm, uint32_t frames, bool end, std::vector<uint8_t>& out) override {
    MixChannels(pcm, frames, from_, to_, mixed_);
    for (uint32_t at = 0; at < frames; at += blockFrames_) {
      const uint32_t take = std::min(blockFrames_, frames - at);
      if (!SendBlock(mixed_.data() + size_t(at) * to_, take, out)) return false;
    }
    if (!end) return true;
    return avcodec_send_frame(context_.get(), nullptr) >= 0 && Drain(out);
  }

 private:
  // Codes `frames` frames as one block, the rest of it silence.
  bool SendBlock(const int16_t* pcm, uint32_t frames, std::vector<uint8_t>& out) {
    const uint32_t size = blockFrames_;
    frame_->nb_samples = static_cast<int>(size);
    frame_->format = context_->sample_fmt;
    frame_->sample_rate = context_->sample_rate;
    if (av_channel_layout_copy(&frame_->ch_layout, &context_->ch_layout) < 0 ||
        av_frame_get_buffer(frame_.get(), 0) < 0)
      return false;
    // The whole buffer is zeroed first so a short last block is padded with silence. A planar
    // layout has one plane per channel; a packed layout has a single plane of size * to_ samples.
    for (unsigned c = 0; c < (planar_ ? to_ : 1); ++c)
      std::memset(frame_->extended_data[c], 0, size_t(size) * (planar_ ? 1 : to_) * 2);
    for (uint32_t i = 0; i < frames; ++i)
      for (unsigned c = 0; c < to_; ++c) {
        const int16_t s = pcm[size_t(i) * to_ + c];
        if (planar_)
          reinterpret_cast<int16_t*>(frame_->extended_data[c])[i] = s;
        else
          reinterpret_cast<int16_t*>(frame_->extended_data[0])[size_t(i) * to_ + c] = s;
      }
    const int sent = avcodec_send_frame(context_.get(), frame_.get());
    // Unreferencing releases the frame's buffers so the next av_frame_get_buffer allocates fresh
    // ones.
    av_frame_unref(frame_.get());
    return sent >= 0 && Drain(out);
  }

  // EAGAIN means the encoder wants more input and EOF follows the flush; both end the loop
  // successfully, while any other negative result is a failure.
  bool Drain(std::vector<uint8_t>& out) {
    for (;;) {
      const int got = avcodec_receive_packet(context_.get(), packet_.get());
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      out.insert(out.end(), packet_->data, packet_->data + packet_->size);
      av_packet_unref(packet_.get());
    }
  }

  unsigned from_, to_;
  uint32_t blockAlign_;
  uint32_t blockFrames_ = 0;
  bool planar_ = false;
  std::unique_ptr<AVCodecContext, CodecClose> context_;
  std::unique_ptr<AVFrame, FrameFree> frame_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  std::vector<int16_t> mixed_;
};

}  // namespace

std::unique_ptr<AcmCoder> MakeLavCoder(unsigned sourceChannels, const WAVEFORMATEX& destination) {
  auto coder = std::make_unique<LavCoder>(sourceChannels, destination);
  if (!coder->Open(destination)) return nullptr;
  return coder;
}
