// libwmaudsdk-impl.so.1: the writer object of wmaudsdk_interface.h over libavformat's
// ASF muxer and libavcodec's wmav2 encoder.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <new>
#include <vector>

#include "codecs/common/utf16.h"
#include "codecs/wmaudsdk_interface.h"

namespace {

// The writer object handed to callers. Its Operations table is set in WMAudioWriterCreate, and
// References starts at 1 for the creator.
struct Writer : WMAudioWriter {
  uint32_t References = 1;
  AVFormatContext *Format = nullptr;
  AVCodecContext *Codec = nullptr;
  AVStream *Stream = nullptr;
  AVFrame *Frame = nullptr;
  AVPacket *Packet = nullptr;
  AVDictionary *Metadata = nullptr;
  // FormatTag stays 0 until SetInputFormat accepts a format, and SetOutputFormat checks for that.
  WMA_WAVEFORMATEX Input{};
  uint32_t OutputChannels = 0;
  bool Started = false, Finished = false, Failed = false;
  std::vector<int16_t> Pending;  // interleaved input samples of an incomplete frame
  // Counts the samples per channel already sent to the encoder, and advances by a whole frame even
  // when the frame was padded.
  int64_t Pts = 0;

  // Each free call accepts a null pointer, so a writer that failed partway through creation can be
  // deleted. The file is closed only when a format context exists.
  ~Writer() {
    av_dict_free(&Metadata);
    av_packet_free(&Packet);
    av_frame_free(&Frame);
    avcodec_free_context(&Codec);
    if (Format) avio_closep(&Format->pb);
    avformat_free_context(Format);
  }
};

Writer *Self(WMAudioWriter *w) { return static_cast<Writer *>(w); }

HRESULT QueryInterface(WMAudioWriter *, const void *, void **object) {
  if (object) *object = nullptr;
  return WMA_E_NOINTERFACE;
}
uint32_t AddRef(WMAudioWriter *w) { return ++Self(w)->References; }
// The writer deletes itself when the last reference is released, and the caller must not use the
// pointer after that.
uint32_t Release(WMAudioWriter *w) {
  uint32_t left = --Self(w)->References;
  if (left == 0) delete Self(w);
  return left;
}
HRESULT Reserved6(WMAudioWriter *) { return WMA_E_NOTIMPL; }

HRESULT SetAttribute(WMAudioWriter *w, const uint16_t *name, uint32_t type, const void *value, uint16_t length) {
  Writer *s = Self(w);
  // Only string attributes are accepted, and only before Start copies Metadata into the file.
  if (!name || !value || type != WMA_TYPE_STRING || s->Started) return WMA_E_INVALIDARG;
  std::string key = Utf16ToUtf8(name, SIZE_MAX);
  // The value may lack its terminating zero; the length bounds it either way.
  uint16_t units[32768];
  // length is in bytes, so 10 bytes give 5 UTF-16 units. An odd trailing byte is ignored.
  size_t count = length / 2u;
  std::memcpy(units, value, count * 2);
  return av_dict_set(&s->Metadata, key.c_str(), Utf16ToUtf8(units, count).c_str(), 0) < 0 ? WMA_E_FAIL : WMA_S_OK;
}

HRESULT SetInputFormat(WMAudioWriter *w, const WMA_WAVEFORMATEX *f) {
  Writer *s = Self(w);
  if (!f || s->Started) return WMA_E_INVALIDARG;
  // For stereo at 44100 Hz this requires BlockAlign 4 and AvgBytesPerSec 176400.
  bool pcm = f->FormatTag == 1 && (f->Channels == 1 || f->Channels == 2) && f->BitsPerSample == 16 &&
             f->BlockAlign == f->Channels * 2 && f->AvgBytesPerSec == f->SamplesPerSec * f->BlockAlign &&
             f->SamplesPerSec >= 8000 && f->SamplesPerSec <= 48000;
  if (!pcm) return WMA_E_INVALIDARG;
  s->Input = *f;
  return WMA_S_OK;
}

HRESULT SetOutputFormat(WMAudioWriter *w, uint32_t bitsPerSecond, uint32_t rate, uint32_t channels, uint32_t reserved) {
  Writer *s = Self(w);
  // The output must keep the input rate, but may have fewer channels: stereo input can be encoded
  // as mono.
  if (s->Started || s->Input.FormatTag != 1 || rate != s->Input.SamplesPerSec || channels < 1 ||
      channels > s->Input.Channels || reserved != 0 || bitsPerSecond < 24000 || bitsPerSecond > 320000)
    return WMA_E_INVALIDARG;
  const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
  // Any earlier context is freed, so the output format can be set again until writing starts.
  avcodec_free_context(&s->Codec);
  s->Codec = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!s->Codec) return WMA_E_FAIL;
  s->Codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  s->Codec->sample_rate = static_cast<int>(rate);
  av_channel_layout_default(&s->Codec->ch_layout, static_cast<int>(channels));
  s->Codec->bit_rate = bitsPerSecond;
  // Format is always set by the time this runs, because WMAudioCreateWriter fails without it.
  if (s->Format->oformat->flags & AVFMT_GLOBALHEADER) s->Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // The encoder checks the bitrate against the rate and channels itself.
  if (avcodec_open2(s->Codec, codec, nullptr) < 0) {
    avcodec_free_context(&s->Codec);
    return WMA_E_INVALIDARG;
  }
  s->OutputChannels = channels;
  return WMA_S_OK;
}

// Hands every finished packet to the muxer.
bool Drain(Writer *s) {
  for (;;) {
    int r = avcodec_receive_packet(s->Codec, s->Packet);
    // EAGAIN means the encoder needs more input, and EOF means it has been fully flushed. Both end
    // the drain without error.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    // Timestamps are converted from the codec's time base to the stream's, which the muxer may
    // have changed when it wrote the header.
    av_packet_rescale_ts(s->Packet, s->Codec->time_base, s->Stream->time_base);
    s->Packet->stream_index = 0;
    if (av_write_frame(s->Format, s->Packet) < 0) return false;
  }
}

bool Start(Writer *s) {
  s->Stream = avformat_new_stream(s->Format, nullptr);
  if (!s->Stream || avcodec_parameters_from_context(s->Stream->codecpar, s->Codec) < 0) return false;
  s->Stream->time_base = s->Codec->time_base;
  av_dict_copy(&s->Format->metadata, s->Metadata, 0);
  // Started is set before the header is written, so no later call can add a second stream or
  // change attributes, even if the header fails.
  s->Started = true;
  return avformat_write_header(s->Format, nullptr) >= 0;
}

// Encodes one frame of `frames` input frames from pcm, mixed down when the
// output is mono, and completed with silence.
bool EncodeFrame(Writer *s, const int16_t *pcm, int frames) {
  AVFrame *f = s->Frame;
  av_frame_unref(f);
  f->format = AV_SAMPLE_FMT_FLTP;
  f->sample_rate = s->Codec->sample_rate;
  f->nb_samples = s->Codec->frame_size;
  if (av_channel_layout_copy(&f->ch_layout, &s->Codec->ch_layout) < 0 || av_frame_get_buffer(f, 0) < 0) return false;
  const int in = s->Input.Channels;
  for (int ch = 0; ch < static_cast<int>(s->OutputChannels); ++ch) {
    auto *plane = reinterpret_cast<float *>(f->data[ch]);
    for (int i = 0; i < f->nb_samples; ++i) {
      float v = 0;
      if (i < frames) {
        if (s->OutputChannels == 1 && in == 2)
          v = (pcm[2 * i] + pcm[2 * i + 1]) / 65536.0f;
        else
          v = pcm[i * in + ch] / 32768.0f;
      }
      plane[i] = v;
    }
  }
  f->pts = s->Pts;
  s->Pts += f->nb_samples;
  // Every frame sent to the encoder is full-size, and the padding is silence.
  return avcodec_send_frame(s->Codec, f) == 0 && Drain(s);
}

HRESULT WriteSample(WMAudioWriter *w, const void *pcm, uint32_t length) {
  Writer *s = Self(w);
  // Writing requires an output format first, and length must be whole input frames: a multiple of
  // BlockAlign bytes.
  if (!s->Codec || s->Finished || s->Failed || (length && !pcm) || length % s->Input.BlockAlign != 0)
    return WMA_E_UNEXPECTED;
  if (!s->Started && !Start(s)) return s->Failed = true, WMA_E_FAIL;
  const size_t frameSamples = static_cast<size_t>(s->Codec->frame_size) * s->Input.Channels;
  const auto *samples = static_cast<const int16_t *>(pcm);
  // Samples accumulate in Pending until a full frame is there. With frame_size 2048 and stereo
  // input, 10000 samples make 2 frames and leave 1808 behind.
  s->Pending.insert(s->Pending.end(), samples, samples + length / 2);
  size_t at = 0;
  for (; s->Pending.size() - at >= frameSamples; at += frameSamples)
    if (!EncodeFrame(s, s->Pending.data() + at, s->Codec->frame_size)) return s->Failed = true, WMA_E_FAIL;
  // Only consumed samples are erased, so the leftover samples begin the next frame.
  s->Pending.erase(s->Pending.begin(), s->Pending.begin() + static_cast<std::ptrdiff_t>(at));
  return WMA_S_OK;
}

HRESULT Finish(WMAudioWriter *w) {
  Writer *s = Self(w);
  if (!s->Codec || s->Finished) return WMA_E_UNEXPECTED;
  // Finished is set first, so a second Finish is refused even when this one fails.
  s->Finished = true;
  bool ok = !s->Failed && (s->Started || Start(s));
  if (ok && !s->Pending.empty())
    ok = EncodeFrame(s, s->Pending.data(), static_cast<int>(s->Pending.size() / s->Input.Channels));
  // A decoder holds back one frame for the overlap of the next; a frame of
  // silence lets the end of the audio out.
  ok = ok && EncodeFrame(s, nullptr, 0);
  // A null frame puts the encoder into draining mode, so Drain collects everything still buffered
  // before the trailer.
  ok = ok && avcodec_send_frame(s->Codec, nullptr) == 0 && Drain(s) && av_write_trailer(s->Format) == 0;
  // A full disk shows up here at the latest, when the last buffered bytes are
  // written out.
  ok = ok && s->Format->pb->error == 0;
  // The file is closed whatever happened before, and a failed close also fails the result.
  ok = avio_closep(&s->Format->pb) == 0 && ok;
  return ok ? WMA_S_OK : WMA_E_FAIL;
}

// The entries are listed in the slot order of WMAudioWriterOperations.
const WMAudioWriterOperations kOperations = {QueryInterface,  AddRef,    Release,     SetAttribute, SetInputFormat,
                                             SetOutputFormat, Reserved6, WriteSample, Finish};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT WMAudioCreateWriter(const uint16_t *path,
                                                                              WMAudioWriter **writer) {
  if (!path || !writer) return WMA_E_INVALIDARG;
  *writer = nullptr;
  auto *s = new (std::nothrow) Writer();
  if (!s) return WMA_E_FAIL;
  s->Operations = &kOperations;
  std::string file = Utf16ToUtf8(path, SIZE_MAX);
  s->Frame = av_frame_alloc();
  s->Packet = av_packet_alloc();
  // The ASF muxer is chosen explicitly rather than guessed from the file name, and the output file
  // is opened for writing right away.
  bool ok = s->Frame && s->Packet && avformat_alloc_output_context2(&s->Format, nullptr, "asf", file.c_str()) >= 0 &&
            avio_open(&s->Format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0;
  if (!ok) {
    // Deleting the writer frees whatever was allocated before the failure, and the destructor
    // closes the file if it was opened.
    delete s;
    return WMA_E_FAIL;
  }
  *writer = s;
  return WMA_S_OK;
}
