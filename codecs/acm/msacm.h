/*
 * The audio compression manager: a small set of drivers that turn 16-bit PCM into compressed
 * formats, driven by the program's ACM output module and its codec/format chooser.
 *
 * A program walks the drivers and their formats, opens a conversion stream from a PCM source to
 * one of those formats and feeds it buffers through a prepared stream header:
 *
 *   acmDriverEnum(callback, instance, flags)             each driver id (enabled ones, or all)
 *   acmDriverDetailsA(id, &details, 0)                    names, texts and support flags
 *   acmDriverOpen(&driver, id, 0)                         an instance to ask about formats
 *   acmMetrics(driver, ACM_METRIC_MAX_SIZE_FORMAT, &n)    the largest WAVEFORMATEX of the driver
 *   acmFormatEnumA(driver, &details, callback, i, flags)  each format (all, or convertible ones)
 *   acmStreamOpen(&stream, 0, &src, &dst, 0, 0, 0, f)     a conversion from src to dst
 *   acmStreamSize(stream, n, &m, flags)                   destination room for n source bytes
 *   acmStreamPrepareHeader / Convert / UnprepareHeader    the buffers of the conversion
 *   acmStreamClose(stream, 0), acmDriverClose(driver, 0)  release
 *
 * The drivers (short names): "MS-ADPCM" (Microsoft ADPCM), "IMA ADPCM", "GSM 6.10", "CCITT G.711"
 * (A-law and mu-law), "MPEG Layer-3" (through libmp3lame) and "MS-PCM" (PCM format conversion,
 * a converter, not a codec). All take 16-bit PCM at 44100 Hz in one or two channels; a stereo
 * source becomes mono as the rounded-down mean of both channels. The ADPCM and GSM coders are
 * libavcodec's; G.711 follows the ITU's reference code bit for bit. Each format is the WAVEFORMATEX a player expects
 * for it, extra bytes included: MS ADPCM's samples per block and coefficient table, IMA's samples per block, GSM's 320
 * samples per 65-byte block, and the MPEGLAYER3WAVEFORMAT fields.
 *
 * Block coders consume whole blocks only: acmStreamConvert reports in cbSrcLengthUsed what it
 * took, and the caller hands the rest again in front of the next buffer. The call with
 * ACM_STREAMCONVERTF_END takes everything, completes the last block with silence and flushes the
 * coder's delay. Calls return MMSYSERR_NOERROR (0) or an error code below.
 *
 * Records keep the field order of the Windows ACM. Those without pointers keep its exact byte
 * layout (WAVEFORMATEX: 18 bytes, packed); those with pointers have a 64-bit layout of their own,
 * pinned below. The driver icon is the name of a freedesktop icon, not an icon handle. Streams
 * and drivers are used by one thread at a time; several may be open at once.
 */
#ifndef BW_CODECS_ACM_MSACM_H
#define BW_CODECS_ACM_MSACM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t MMRESULT;
#define MMSYSERR_NOERROR 0u
#define MMSYSERR_ERROR 1u
#define MMSYSERR_INVALHANDLE 5u
#define MMSYSERR_NOMEM 7u
#define MMSYSERR_INVALFLAG 10u
#define MMSYSERR_INVALPARAM 11u
#define ACMERR_NOTPOSSIBLE 512u /* the conversion cannot be done (formats, or too small a buffer) */
#define ACMERR_UNPREPARED 514u  /* the header was not prepared for this stream */

/* Format tags of WAVEFORMATEX. */
#define WAVE_FORMAT_PCM 0x0001u
#define WAVE_FORMAT_ADPCM 0x0002u
#define WAVE_FORMAT_ALAW 0x0006u
#define WAVE_FORMAT_MULAW 0x0007u
#define WAVE_FORMAT_IMA_ADPCM 0x0011u
#define WAVE_FORMAT_GSM610 0x0031u
#define WAVE_FORMAT_MPEGLAYER3 0x0055u

#pragma pack(push, 1)
/* A wave format: 18 bytes, followed by cbSize extra bytes that belong to the format tag. */
typedef struct WAVEFORMATEX {
  uint16_t wFormatTag;
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
  uint16_t cbSize; /* extra bytes behind these 18 */
} WAVEFORMATEX;
#pragma pack(pop)

/* Extra bytes of WAVE_FORMAT_MPEGLAYER3 (cbSize 12). */
#define MPEGLAYER3_WFX_EXTRA_BYTES 12u
#define MPEGLAYER3_ID_MPEG 1u
#define MPEGLAYER3_FLAG_PADDING_ISO 0u
#pragma pack(push, 1)
typedef struct MPEGLAYER3WAVEFORMAT {
  WAVEFORMATEX wfx;
  uint16_t wID;             /* MPEGLAYER3_ID_MPEG */
  uint32_t fdwFlags;        /* MPEGLAYER3_FLAG_PADDING_ISO: frames padded as the standard says */
  uint16_t nBlockSize;      /* bytes of an unpadded frame */
  uint16_t nFramesPerBlock; /* 1 */
  uint16_t nCodecDelay;     /* samples of encoder delay in front of the audio */
} MPEGLAYER3WAVEFORMAT;
#pragma pack(pop)

typedef struct AcmDriverId* HACMDRIVERID;
typedef struct AcmDriver* HACMDRIVER;
typedef struct AcmStream* HACMSTREAM;
typedef void* HACMOBJ; /* a driver id or an open driver */

#define ACMDRIVERDETAILS_SUPPORTF_CODEC 0x00000001u     /* converts between format tags */
#define ACMDRIVERDETAILS_SUPPORTF_CONVERTER 0x00000002u /* converts within one format tag */
#define ACMDRIVERDETAILS_SUPPORTF_DISABLED 0x80000000u
#define ACM_DRIVERENUMF_DISABLED 0x80000000u /* acmDriverEnum: disabled drivers too */

/* Driver details: the caller sets cbStruct to sizeof(ACMDRIVERDETAILSA). */
typedef struct ACMDRIVERDETAILSA {
  uint32_t cbStruct;
  uint32_t fccType; /* 'audc' */
  uint32_t fccComp; /* 0 */
  uint16_t wMid, wPid;
  uint32_t vdwACM, vdwDriver; /* versions, 0xMMmmBBBB */
  uint32_t fdwSupport;        /* ACMDRIVERDETAILS_SUPPORTF_* */
  uint32_t cFormatTags;
  uint32_t cFilterTags;
  const char* hicon; /* freedesktop icon name of the driver */
  char szShortName[32];
  char szLongName[128];
  char szCopyright[80];
  char szLicensing[128];
  char szFeatures[512];
} ACMDRIVERDETAILSA;

/* Format details: the caller sets cbStruct, pwfx (a buffer of cbwfx bytes, at least the size
   acmMetrics reports) and, for ACM_FORMATENUMF_CONVERT, the source format in that buffer. */
typedef struct ACMFORMATDETAILSA {
  uint32_t cbStruct;
  uint32_t dwFormatIndex;
  uint32_t dwFormatTag;
  uint32_t fdwSupport;
  WAVEFORMATEX* pwfx;
  uint32_t cbwfx;
  char szFormat[128]; /* the format's description, unique within its driver */
} ACMFORMATDETAILSA;

#define ACM_FORMATENUMF_CONVERT 0x00100000u /* only formats the format in pwfx converts into */
#define ACM_FORMATENUMF_INPUT 0x00800000u   /* only formats a stream can start from: all of ours */
#define ACM_METRIC_MAX_SIZE_FORMAT 50u

/* The buffers of one conversion step. cbStruct = sizeof(ACMSTREAMHEADER). */
typedef struct ACMSTREAMHEADER {
  uint32_t cbStruct;
  uint32_t fdwStatus; /* ACMSTREAMHEADER_STATUSF_* */
  uintptr_t dwUser;
  uint8_t* pbSrc;
  uint32_t cbSrcLength;
  uint32_t cbSrcLengthUsed; /* set by acmStreamConvert */
  uintptr_t dwSrcUser;
  uint8_t* pbDst;
  uint32_t cbDstLength;
  uint32_t cbDstLengthUsed; /* set by acmStreamConvert */
  uintptr_t dwDstUser;
  uint32_t dwReservedDriver[10];
} ACMSTREAMHEADER;

#define ACMSTREAMHEADER_STATUSF_DONE 0x00010000u
#define ACMSTREAMHEADER_STATUSF_PREPARED 0x00020000u
#define ACM_STREAMOPENF_NONREALTIME 0x00000004u
#define ACM_STREAMSIZEF_SOURCE 0x00000000u      /* destination bytes for cbInput source bytes */
#define ACM_STREAMSIZEF_DESTINATION 0x00000001u /* source bytes that fill cbInput destination bytes */
#define ACM_STREAMCONVERTF_START 0x00000010u
#define ACM_STREAMCONVERTF_END 0x00000020u

typedef int (*ACMDRIVERENUMCB)(HACMDRIVERID id, uintptr_t instance, uint32_t fdwSupport);
typedef int (*ACMFORMATENUMCBA)(HACMDRIVERID id, ACMFORMATDETAILSA* details, uintptr_t instance, uint32_t fdwSupport);

/* Calls the callback for each driver (enabled ones; all with ACM_DRIVERENUMF_DISABLED) until it
   returns 0. */
MMRESULT acmDriverEnum(ACMDRIVERENUMCB callback, uintptr_t instance, uint32_t flags);
MMRESULT acmDriverDetailsA(HACMDRIVERID id, ACMDRIVERDETAILSA* details, uint32_t flags);
MMRESULT acmDriverOpen(HACMDRIVER* driver, HACMDRIVERID id, uint32_t flags);
MMRESULT acmDriverClose(HACMDRIVER driver, uint32_t flags);
/* ACM_METRIC_MAX_SIZE_FORMAT of a driver or driver id: a uint32_t, the size of its largest
   format (18 plus the most extra bytes). */
MMRESULT acmMetrics(HACMOBJ object, uint32_t metric, void* value);
/* Calls the callback for each format of the driver (restricted by the flags) with the details
   filled, until it returns 0. A pwfx buffer smaller than a format fails with MMSYSERR_INVALPARAM. */
MMRESULT acmFormatEnumA(HACMDRIVER driver, ACMFORMATDETAILSA* details, ACMFORMATENUMCBA callback, uintptr_t instance,
                        uint32_t flags);
/* Opens a conversion from source to destination. driver 0 lets the ACM choose one that can do it;
   ACMERR_NOTPOSSIBLE when none can. Filter, callback and instance must be 0. */
MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER driver, const WAVEFORMATEX* source,
                       const WAVEFORMATEX* destination, const void* filter, uintptr_t callback, uintptr_t instance,
                       uint32_t flags);
MMRESULT acmStreamSize(HACMSTREAM stream, uint32_t input, uint32_t* output, uint32_t flags);
/* Prepares the header's buffers; the lengths it holds now are the most a conversion may use. */
MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, uint32_t flags);
/* Converts cbSrcLength bytes of pbSrc (whole source frames) into pbDst. ACMERR_NOTPOSSIBLE when
   the output would not fit in cbDstLength (the stream is then unusable). */
MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, uint32_t flags);
/* Needs the lengths the header was prepared with. */
MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, uint32_t flags);
MMRESULT acmStreamClose(HACMSTREAM stream, uint32_t flags);

#ifdef __cplusplus
#define ACM_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define ACM_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif
ACM_STATIC_ASSERT(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX layout");
ACM_STATIC_ASSERT(offsetof(WAVEFORMATEX, nAvgBytesPerSec) == 8, "WAVEFORMATEX layout");
ACM_STATIC_ASSERT(offsetof(WAVEFORMATEX, cbSize) == 16, "WAVEFORMATEX layout");
ACM_STATIC_ASSERT(sizeof(MPEGLAYER3WAVEFORMAT) == 30, "MPEGLAYER3WAVEFORMAT layout");
ACM_STATIC_ASSERT(offsetof(MPEGLAYER3WAVEFORMAT, nBlockSize) == 24, "MPEGLAYER3WAVEFORMAT layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, fdwSupport) == 24, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, hicon) == 40, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, szShortName) == 48, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, szLongName) == 80, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, szCopyright) == 208, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, szLicensing) == 288, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMDRIVERDETAILSA, szFeatures) == 416, "driver details layout");
ACM_STATIC_ASSERT(sizeof(ACMDRIVERDETAILSA) == 928, "driver details layout");
ACM_STATIC_ASSERT(offsetof(ACMFORMATDETAILSA, pwfx) == 16, "format details layout");
ACM_STATIC_ASSERT(offsetof(ACMFORMATDETAILSA, cbwfx) == 24, "format details layout");
ACM_STATIC_ASSERT(offsetof(ACMFORMATDETAILSA, szFormat) == 28, "format details layout");
ACM_STATIC_ASSERT(sizeof(ACMFORMATDETAILSA) == 160, "format details layout");
ACM_STATIC_ASSERT(offsetof(ACMSTREAMHEADER, pbSrc) == 16, "stream header layout");
ACM_STATIC_ASSERT(offsetof(ACMSTREAMHEADER, cbSrcLength) == 24, "stream header layout");
ACM_STATIC_ASSERT(offsetof(ACMSTREAMHEADER, pbDst) == 40, "stream header layout");
ACM_STATIC_ASSERT(offsetof(ACMSTREAMHEADER, cbDstLengthUsed) == 52, "stream header layout");
ACM_STATIC_ASSERT(offsetof(ACMSTREAMHEADER, dwReservedDriver) == 64, "stream header layout");
ACM_STATIC_ASSERT(sizeof(ACMSTREAMHEADER) == 104, "stream header layout");
#undef ACM_STATIC_ASSERT

#ifdef __cplusplus
}
#endif

#endif /* BW_CODECS_ACM_MSACM_H */
