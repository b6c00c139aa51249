// libvorb_enc.so: Ogg Vorbis from the 331-byte Ogg record, with the track texts as comments.
#include <vorbis/vorbisenc.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "codecs/bladeenc_interface.h"
#include "codecs/common/stream_table.h"
#include "codecs/common/version.h"

namespace {

// This value is in frames per channel. The caller is told kChunkFrames times the channel count in
// samples.
constexpr uint32_t kChunkFrames = 2048;
// Far more than a chunk's pages can hold at the highest quality, headers included.
constexpr uint32_t kBufferBytes = 256 * 1024;

struct VorbisStream {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state ogg;
  // Together with oggReady, this records which parts were initialised, so the destructor clears
  // only those when beInitStream stops partway.
  bool dspReady = false;
  bool oggReady = false;
  bool headersOut = false;
  bool ended = false;
  uint32_t channels = 2;

  VorbisStream() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Teardown runs in the reverse order of setup: the Ogg stream, then the block and DSP state,
  // then the comment and info that they were built from.
  ~VorbisStream() {
    if (oggReady) ogg_stream_clear(&ogg);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;
};

StreamTable<VorbisStream> gStreams;

// Encoded pages gathered into the caller's buffer.
struct Output {
  uint8_t* data;
  uint32_t size = 0;
  bool overflow = false;
};

void Append(Output* out, const ogg_page& page) {
  // The sum is taken in 64 bits so that size plus page length cannot wrap before the comparison
  // with kBufferBytes.
  auto need = static_cast<uint64_t>(page.header_len) + static_cast<uint64_t>(page.body_len);
  if (out->size + need > kBufferBytes) {
    out->overflow = true;
    return;
  }
  std::memcpy(out->data + out->size, page.header, static_cast<size_t>(page.header_len));
  std::memcpy(out->data + out->size + page.header_len, page.body, static_cast<size_t>(page.body_len));
  out->size += static_cast<uint32_t>(need);
}

bool Configure(VorbisStream* s, const BE_CONFIG_VORBIS_RECORD& r) {
  if (r.Channels < 1 || r.Channels > 2) return false;
  if (r.SampleRate < 8000 || r.SampleRate > 192000) return false;
  auto ch = static_cast<long>(r.Channels);
  auto rate = static_cast<long>(r.SampleRate);
  // A quality of 40 becomes 0.4. The range -10 to 100 maps to -0.1 to 1.0.
  if (r.UseQuality != 0) {
    if (r.Quality < -10 || r.Quality > 100) return false;
    return vorbis_encode_init_vbr(&s->info, ch, rate, static_cast<float>(r.Quality) / 100.0f) == 0;
  }
  // -1 means unset and passes through unchanged. 320 kbps becomes 320000 bits per second.
  auto bitsPerSecond = [](int32_t kbps) -> long { return kbps == -1 ? -1 : kbps * 1000L; };
  for (int32_t kbps : {r.MinBitrate, r.MaxBitrate, r.NominalBitrate}) {
    if (kbps != -1 && (kbps <= 0 || kbps > 10000)) return false;
  }
  // At least one of the three bitrates must be given. Note that vorbis_encode_init takes them in
  // the order max, nominal, min.
  if (r.MinBitrate == -1 && r.MaxBitrate == -1 && r.NominalBitrate == -1) return false;
  return vorbis_encode_init(&s->info, ch, rate, bitsPerSecond(r.MaxBitrate), bitsPerSecond(r.NominalBitrate),
                            bitsPerSecond(r.MinBitrate)) == 0;
}

void AddComment(VorbisStream* s, const char* tag, const char* text) {
  // A null or empty text adds no comment.
  if (text && *text) vorbis_comment_add_tag(&s->comment, tag, text);
}

// Moves every finished packet into the Ogg stream and every full page into out.
void Drain(VorbisStream* s, Output* out) {
  ogg_packet packet;
  // Each block is analysed and fed through the bitrate manager, and every packet it releases goes
  // into the Ogg stream.
  while (vorbis_analysis_blockout(&s->dsp, &s->block) == 1) {
    vorbis_analysis(&s->block, nullptr);
    vorbis_bitrate_addblock(&s->block);
    while (vorbis_bitrate_flushpacket(&s->dsp, &packet) == 1) ogg_stream_packetin(&s->ogg, &packet);
  }
  ogg_page page;
  while (ogg_stream_pageout(&s->ogg, &page) != 0) Append(out, page);
}

// The three header packets, on pages of their own, go out before the first audio.
void HeadersOnce(VorbisStream* s, Output* out) {
  // The first encode or deinit call emits the headers, so the comments are final by then.
  // ogg_stream_flush puts them on pages of their own, ahead of any audio page.
  if (s->headersOut) return;
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&s->dsp, &s->comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&s->ogg, &id);
  ogg_stream_packetin(&s->ogg, &comments);
  ogg_stream_packetin(&s->ogg, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&s->ogg, &page) != 0) Append(out, page);
  s->headersOut = true;
}

}  // namespace

extern "C" {

BE_EXPORT uint32_t beInitStream(const void* config, uint32_t* samples, uint32_t* bufferBytes, uint32_t* stream) {
  if (!config) return BE_ERR_INVALID_FORMAT;
  if (!samples || !bufferBytes || !stream) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  BE_CONFIG_VORBIS_RECORD record;
  // Only the leading Config and StructVersion words are read before the type and version are
  // known. The full record is copied after that check.
  std::memcpy(&record, config, 8);  // the two words that say what follows
  if (record.Config != BE_CONFIG_VORBIS || (record.StructVersion != 2 && record.StructVersion != 3))
    return BE_ERR_INVALID_FORMAT;
  std::memcpy(&record, config, sizeof record);

  auto vorbis = std::make_unique<VorbisStream>();
  if (!Configure(vorbis.get(), record)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  vorbis->channels = record.Channels;
  AddComment(vorbis.get(), "TITLE", record.Title);
  AddComment(vorbis.get(), "ALBUM", record.Album);
  AddComment(vorbis.get(), "ARTIST", record.Artist);
  AddComment(vorbis.get(), "GENRE", record.Genre);
  AddComment(vorbis.get(), "DATE", record.Year);
  // Only version 3 records carry Comments, a list of strings that ends in a null pointer.
  if (record.StructVersion == 3 && record.Comments)
    for (const char* const* comment = record.Comments; *comment; ++comment)
      vorbis_comment_add(&vorbis->comment, *comment);
  if (vorbis_analysis_init(&vorbis->dsp, &vorbis->info) != 0) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  vorbis_block_init(&vorbis->dsp, &vorbis->block);
  vorbis->dspReady = true;
  // Streams chained into one file need distinct serial numbers.
  std::random_device random;
  // The mask keeps the random serial non-negative when it is cast to int.
  if (ogg_stream_init(&vorbis->ogg, static_cast<int>(random() & 0x7fffffff)) != 0) {
    return BE_ERR_NO_MORE_HANDLES;
  }
  vorbis->oggReady = true;

  uint32_t handle = AddStream(gStreams, std::move(vorbis));
  if (handle == 0) return BE_ERR_NO_MORE_HANDLES;
  *samples = kChunkFrames * record.Channels;
  *bufferBytes = kBufferBytes;
  *stream = handle;
  return BE_ERR_SUCCESSFUL;
}

BE_EXPORT uint32_t beEncodeChunk(uint32_t stream, uint32_t count, const int16_t* pcm, uint8_t* output,
                                 uint32_t* written) {
  VorbisStream* s = FindStream(gStreams, stream);
  if (!s || s->ended) return BE_ERR_INVALID_HANDLE;
  if (!output || !written || (count != 0 && !pcm)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  // count is in interleaved samples and must be whole frames. In stereo, 4096 samples is the
  // largest accepted count and gives 2048 frames.
  if (count > kChunkFrames * s->channels || count % s->channels != 0) return BE_ERR_BUFFER_TOO_SMALL;
  Output out{output};
  HeadersOnce(s, &out);
  int frames = static_cast<int>(count / s->channels);
  if (frames > 0) {  // writing no frames would end the stream
    float** buffer = vorbis_analysis_buffer(&s->dsp, frames);
    for (int i = 0; i < frames; ++i) {
      for (uint32_t c = 0; c < s->channels; ++c) {
        // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.0, laid out as the
        // per-channel planes that libvorbis expects.
        buffer[c][i] = static_cast<float>(pcm[static_cast<uint32_t>(i) * s->channels + c]) / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&s->dsp, frames);
    Drain(s, &out);
  }
  // On overflow the samples have already been consumed by the encoder, and only the pages that fit
  // are in output.
  if (out.overflow) return BE_ERR_BUFFER_TOO_SMALL;
  *written = out.size;
  return BE_ERR_SUCCESSFUL;
}

BE_EXPORT uint32_t beDeinitStream(uint32_t stream, uint8_t* output, uint32_t* written) {
  VorbisStream* s = FindStream(gStreams, stream);
  if (!s || s->ended) return BE_ERR_INVALID_HANDLE;
  if (!output || !written) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  Output out{output};
  HeadersOnce(s, &out);
  // Writing 0 frames tells libvorbis that the input has ended, so the last blocks and the
  // end-of-stream page can come out.
  vorbis_analysis_wrote(&s->dsp, 0);
  Drain(s, &out);
  ogg_page page;
  while (ogg_stream_flush(&s->ogg, &page) != 0) Append(&out, page);
  // ended is set even when the output overflowed, so any later encode or deinit call is refused.
  s->ended = true;
  if (out.overflow) return BE_ERR_BUFFER_TOO_SMALL;
  *written = out.size;
  return BE_ERR_SUCCESSFUL;
}

BE_EXPORT uint32_t beCloseStream(uint32_t stream) {
  return RemoveStream(gStreams, stream) ? BE_ERR_SUCCESSFUL : BE_ERR_INVALID_HANDLE;
}

BE_EXPORT void beVersion(BE_VERSION* version) { FillVersion(version, vorbis_version_string()); }

}  // extern "C"
