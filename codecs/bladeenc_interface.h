/*
 * The encoder library interface shared by libbladeenc.so, liblame_enc.so and libvorb_enc.so.
 *
 * A program loads one of these libraries at run time (dlopen), looks the entry points up by name
 * (dlsym) and encodes one stream at a time:
 *
 *   beInitStream(&config, &samples, &bufferBytes, &stream)    start; learn the chunk and buffer size
 *   beEncodeChunk(stream, n, pcm, buffer, &written)            repeat: at most `samples` samples
 *   beDeinitStream(stream, buffer, &written)                   flush what the encoder still holds
 *   beCloseStream(stream)                                      release the stream
 *   beWriteVBRHeader(path)                                     (MP3 with a VBR header only)
 *
 * PCM is little-endian signed 16-bit, interleaved when there are two channels. Sample counts
 * count 16-bit samples of all channels together (one stereo frame is two samples). The caller
 * writes the bytes each call leaves in its output buffer to the output file, in call order.
 *
 * Every entry point returns BE_ERR_SUCCESSFUL (0) on success. Records are byte-packed and
 * little-endian; bytes the description below does not name are reserved and must be zero.
 * Several streams may be open at once, from different threads, each used by one thread at a time.
 */
#ifndef BW_CODECS_BLADEENC_INTERFACE_H
#define BW_CODECS_BLADEENC_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BE_EXPORT __attribute__((visibility("default")))

/* Results of the entry points. */
#define BE_ERR_SUCCESSFUL 0u
#define BE_ERR_INVALID_FORMAT 1u            /* the record is not one this library accepts */
#define BE_ERR_INVALID_FORMAT_PARAMETERS 2u /* a field holds a value the encoder refuses */
#define BE_ERR_NO_MORE_HANDLES 3u
#define BE_ERR_INVALID_HANDLE 4u
#define BE_ERR_BUFFER_TOO_SMALL 5u /* too many samples for one chunk, or output too large */
#define BE_ERR_FILE 6u             /* beWriteVBRHeader: the file cannot be patched */

/* First word of every configuration record: which record follows. */
#define BE_CONFIG_MP3 0u      /* BE_CONFIG_MP3, accepted by libbladeenc.so */
#define BE_CONFIG_LAME 256u   /* BE_CONFIG_LAME, accepted by liblame_enc.so */
#define BE_CONFIG_VORBIS 512u /* BE_CONFIG_VORBIS, accepted by libvorb_enc.so */

/* Channel modes of both MP3 records. The input PCM is always two interleaved channels: in mono
   mode the encoder mixes them down. */
#define BE_MP3_MODE_STEREO 0
#define BE_MP3_MODE_JSTEREO 1
#define BE_MP3_MODE_DUALCHANNEL 2
#define BE_MP3_MODE_MONO 3

/* VBR methods of the LAME record (field VbrMethod). */
#define BE_VBR_METHOD_NONE (-1) /* constant bitrate */
#define BE_VBR_METHOD_DEFAULT 0 /* the encoder's default variable-bitrate method */
#define BE_VBR_METHOD_OLD 1     /* the older, slower variable-bitrate method */
#define BE_VBR_METHOD_NEW 2     /* the newer variable-bitrate method */
#define BE_VBR_METHOD_MTRH 3    /* the same as BE_VBR_METHOD_NEW */
#define BE_VBR_METHOD_ABR 4     /* average bitrate */

#pragma pack(push, 1)

/* The MP3 record (27 bytes): constant bitrate MPEG-1 Layer III. */
typedef struct BE_CONFIG_MP3_RECORD {
  uint32_t Config;     /*  0: BE_CONFIG_MP3 */
  uint32_t SampleRate; /*  4: input sample rate in Hz: 32000, 44100 or 48000 */
  uint8_t Mode;        /*  8: BE_MP3_MODE_* */
  uint16_t Bitrate;    /*  9: kbit/s, one of the MPEG-1 Layer III bitrates 32..320 */
  uint32_t Private;    /* 11: 0/1, the private bit of every frame header */
  uint32_t CRC;        /* 15: 0/1, protect every frame with a CRC-16 */
  uint32_t Copyright;  /* 19: 0/1, the copyright bit */
  uint32_t Original;   /* 23: 0/1, the original bit */
} BE_CONFIG_MP3_RECORD;

/* The LAME record (331 bytes): constant, variable or average bitrate MP3. */
typedef struct BE_CONFIG_LAME_RECORD {
  uint32_t Config;         /*   0: BE_CONFIG_LAME */
  uint32_t StructVersion;  /*   4: 1 */
  uint32_t StructSize;     /*   8: 331 */
  uint32_t SampleRate;     /*  12: input sample rate in Hz (8000..48000) */
  uint32_t ResampleRate;   /*  16: output sample rate in Hz, one of the MPEG rates; 0: the
                                   encoder chooses (it keeps the input rate unless the bitrate is
                                   too low for it) */
  int32_t Mode;            /*  20: BE_MP3_MODE_* */
  uint32_t Bitrate;        /*  24: kbit/s: the bitrate in constant mode, the minimum in variable
                                   and average mode (0 there: no minimum). Must be a Layer III
                                   bitrate of the output's MPEG version */
  uint32_t MaxBitrate;     /*  28: kbit/s: the maximum in variable and average mode, 0 for none;
                                   otherwise a Layer III bitrate not below Bitrate. Ignored in
                                   constant mode */
  int32_t Preset;          /*  32: 0; this library has no presets and refuses any other value */
  uint32_t MpegVersion;    /*  36: ignored: the MPEG version follows from the output rate */
  uint32_t PsyModel;       /*  40: ignored: the encoder has one psychoacoustic model */
  uint32_t Emphasis;       /*  44: 0 none, 1 50/15 ms, 3 CCITT J.17 (2 is refused) */
  uint32_t Private;        /*  48: 0/1, the private bit of every frame header */
  uint32_t CRC;            /*  52: 0/1, protect every frame with a CRC-16 */
  uint32_t Copyright;      /*  56: 0/1, the copyright bit */
  uint32_t Original;       /*  60: 0/1, the original bit */
  uint32_t WriteVBRHeader; /*  64: 0/1: reserve the first frame for the Xing/LAME header that
                                   beWriteVBRHeader writes once the file is complete */
  uint32_t EnableVBR;      /*  68: 0: constant bitrate (VbrMethod must be NONE); 1: VbrMethod */
  int32_t VBRQuality;      /*  72: 0 (best) .. 9 (smallest), used by the variable methods */
  uint32_t VbrAbrBitrate;  /*  76: average bitrate in bit/s (8000..320000) for BE_VBR_METHOD_ABR */
  int32_t VbrMethod;       /*  80: BE_VBR_METHOD_* */
  uint32_t NoBitReservoir; /*  84: 0/1: every frame stands alone (no bit reservoir) */
  uint32_t StrictISO;      /*  88: 0/1: keep strictly to the ISO frame size limits */
  uint16_t Quality;        /*  92: 0: the encoder's default algorithm quality; 1..10: quality
                                   0 (best, slowest) .. 9 (fastest) */
  uint8_t Reserved[237];   /*  94: zero */
} BE_CONFIG_LAME_RECORD;

/* The Ogg Vorbis record (331 bytes). Text pointers are widened to 8 bytes, so the fields after
   them lie further on than in a 32-bit build; the total size stays 331. A null text pointer or an
   empty text writes no comment; texts are zero-terminated UTF-8 and need to stay valid only
   during beInitStream. */
typedef struct BE_CONFIG_VORBIS_RECORD {
  uint32_t Config;             /*   0: BE_CONFIG_VORBIS */
  uint32_t StructVersion;      /*   4: 2, or 3 with Comments */
  uint32_t Channels;           /*   8: 1 or 2 */
  uint32_t SampleRate;         /*  12: Hz (8000..192000) */
  const char* Title;           /*  16: Vorbis comment TITLE */
  const char* const* Comments; /* 24: version 3: further Vorbis comments "NAME=value" (UTF-8), a list
                                        ended by a null pointer, or null; version 2: null */
  const char* Album;           /*  32: Vorbis comment ALBUM */
  const char* Artist;          /*  40: Vorbis comment ARTIST */
  const char* Reserved2;       /*  48: null */
  const char* Reserved3;       /*  56: null */
  const char* Genre;           /*  64: Vorbis comment GENRE */
  const char* Year;            /*  72: Vorbis comment DATE */
  uint8_t Reserved4[12];       /*  80: zero */
  int32_t MinBitrate;          /*  92: kbit/s, -1 for none */
  int32_t MaxBitrate;          /*  96: kbit/s, -1 for none */
  int32_t NominalBitrate;      /* 100: kbit/s, -1 for none. With UseQuality 0: only Nominal set gives
                                       variable bitrate aimed at it; Min or Max set gives a managed
                                       bitrate kept within them */
  uint32_t UseQuality;         /* 104: 0: the three bitrates decide; 1: Quality decides */
  int32_t Quality;             /* 108: variable-bitrate quality in hundredths, -10 (-0.1) .. 100 (1.0) */
  uint8_t Reserved5[219];      /* 112: zero */
} BE_CONFIG_VORBIS_RECORD;

/* What beVersion reports. */
typedef struct BE_VERSION {
  uint8_t LibraryMajor;
  uint8_t LibraryMinor;
  char Engine[62]; /* the encoder library's own version text, zero-terminated */
} BE_VERSION;

#pragma pack(pop)

/* Starts a stream. config points at one of the records above (its first word says which).
   Fills *samples with the most 16-bit samples one beEncodeChunk accepts, *bufferBytes with the
   size of the output buffer that every later call needs, and *stream with the stream's handle. */
BE_EXPORT uint32_t beInitStream(const void* config, uint32_t* samples, uint32_t* bufferBytes, uint32_t* stream);

/* Encodes count samples (a multiple of the channel count, at most *samples of beInitStream) from
   pcm. Leaves *written bytes of encoded output in output (which may be 0 bytes). */
BE_EXPORT uint32_t beEncodeChunk(uint32_t stream, uint32_t count, const int16_t* pcm, uint8_t* output,
                                 uint32_t* written);

/* Ends the input: leaves the last *written encoded bytes in output. */
BE_EXPORT uint32_t beDeinitStream(uint32_t stream, uint8_t* output, uint32_t* written);

/* Releases the stream; its handle is invalid afterwards. */
BE_EXPORT uint32_t beCloseStream(uint32_t stream);

/* Reports the library's version. */
BE_EXPORT void beVersion(BE_VERSION* version);

/* liblame_enc.so only. Writes the Xing/LAME header of the stream that was most recently ended
   with WriteVBRHeader set into the first audio frame of the finished file at path (behind an
   ID3v2 tag, if the file starts with one). Call it once the file is complete and closed. */
BE_EXPORT uint32_t beWriteVBRHeader(const char* path);

/* Types of the entry points, for dlsym. */
typedef uint32_t (*BE_INIT_STREAM)(const void*, uint32_t*, uint32_t*, uint32_t*);
typedef uint32_t (*BE_ENCODE_CHUNK)(uint32_t, uint32_t, const int16_t*, uint8_t*, uint32_t*);
typedef uint32_t (*BE_DEINIT_STREAM)(uint32_t, uint8_t*, uint32_t*);
typedef uint32_t (*BE_CLOSE_STREAM)(uint32_t);
typedef void (*BE_VERSION_FN)(BE_VERSION*);
typedef uint32_t (*BE_WRITE_VBR_HEADER)(const char*);

#ifdef __cplusplus
} /* extern "C" */

static_assert(sizeof(BE_CONFIG_MP3_RECORD) == 27);
static_assert(offsetof(BE_CONFIG_MP3_RECORD, Mode) == 8);
static_assert(offsetof(BE_CONFIG_MP3_RECORD, Bitrate) == 9);
static_assert(offsetof(BE_CONFIG_MP3_RECORD, Private) == 11);
static_assert(offsetof(BE_CONFIG_MP3_RECORD, CRC) == 15);
static_assert(offsetof(BE_CONFIG_MP3_RECORD, Copyright) == 19);
static_assert(offsetof(BE_CONFIG_MP3_RECORD, Original) == 23);

static_assert(sizeof(BE_CONFIG_LAME_RECORD) == 331);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, SampleRate) == 12);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, Mode) == 20);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, Bitrate) == 24);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, MaxBitrate) == 28);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, Private) == 48);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, WriteVBRHeader) == 64);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, EnableVBR) == 68);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, VBRQuality) == 72);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, VbrAbrBitrate) == 76);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, VbrMethod) == 80);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, NoBitReservoir) == 84);
static_assert(offsetof(BE_CONFIG_LAME_RECORD, Quality) == 92);

static_assert(sizeof(BE_CONFIG_VORBIS_RECORD) == 331);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, Title) == 16);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, Album) == 32);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, Artist) == 40);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, Genre) == 64);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, Year) == 72);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, MinBitrate) == 92);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, MaxBitrate) == 96);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, NominalBitrate) == 100);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, UseQuality) == 104);
static_assert(offsetof(BE_CONFIG_VORBIS_RECORD, Quality) == 108);
#endif

#endif /* BW_CODECS_BLADEENC_INTERFACE_H */
