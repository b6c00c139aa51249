/*
 * The AAC encoder library interface of libfaac.so.
 *
 * A program loads the library at run time (dlopen), looks the five entry points up by name
 * (dlsym) and encodes one stream per handle:
 *
 *   faacEncOpen(rate, channels, &inputSamples, &maxOutputBytes)   create; learn the frame size
 *   faacEncGetCurrentConfiguration(h)                             the handle's configuration record
 *   faacEncSetConfiguration(h, record)                            check and apply it
 *   faacEncEncode(h, pcm, samples, out, outSize)                  repeat: one frame per call
 *   faacEncEncode(h, pcm, 0, out, outSize)                        repeat until 0: flush
 *   faacEncClose(h)                                               release
 *
 * PCM is signed 16-bit in the machine's byte order, interleaved when there are two channels.
 * Sample counts count the samples of all channels together. A call encodes at most inputSamples
 * samples; a call with fewer (the end of a track) encodes a short last frame. Each call returns
 * the bytes it left in out: one AAC frame, or 0 while the encoder still looks ahead; negative on
 * error. The encoder delays its output by one frame plus its look-ahead, so the program flushes at
 * the end. A decoder puts 1024 samples of priming silence in front of the audio and pads the last
 * frame.
 *
 * Encoder: libavcodec's AAC encoder. Each handle is used by one thread at a time; several handles
 * may be open at once.
 */
#ifndef BW_CODECS_FAAC_INTERFACE_H
#define BW_CODECS_FAAC_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Values of the configuration record. */
#define FAAC_MPEG4 0u /* MpegVersion: the ADTS header's id bit says MPEG-4 */
#define FAAC_MPEG2 1u /* MpegVersion: MPEG-2; Main and Low only */
#define FAAC_MAIN 0u  /* ObjectType: AAC Main (with prediction) */
#define FAAC_LOW 1u   /* ObjectType: AAC Low Complexity */
#define FAAC_LTP 3u   /* ObjectType: AAC Long Term Prediction (MPEG-4 only) */
#define FAAC_RAW 0u   /* OutputFormat: bare AAC frames, one after the other */
#define FAAC_ADTS 1u  /* OutputFormat: each frame behind a 7-byte ADTS header */

/*
 * The configuration record: 32-bit words at fixed offsets. faacEncGetCurrentConfiguration returns
 * the handle's own record, filled with the defaults (MPEG-4, LTP, mid/side allowed, TNS off,
 * 64000 bit/s per channel, 18000 Hz, ADTS); a program changes the fields it wants and hands it back.
 */
typedef struct FaacConfiguration {
  uint32_t MpegVersion;  /* FAAC_MPEG4 or FAAC_MPEG2 */
  uint32_t ObjectType;   /* FAAC_MAIN, FAAC_LOW or FAAC_LTP; 2 (SSR) is refused */
  uint32_t AllowMidSide; /* 1: the encoder may code a channel pair as mid/side; 0: never */
  uint32_t Reserved;     /* ignored */
  uint32_t UseTns;       /* 1: temporal noise shaping on */
  uint32_t BitRate;      /* bit/s per channel, 16000 to 256000 */
  uint32_t BandWidth;    /* highest coded frequency in Hz, 1000 to rate / 2; 0: the encoder's choice */
  uint32_t OutputFormat; /* FAAC_RAW or FAAC_ADTS */
} FaacConfiguration;

typedef struct FaacEncoder* FaacHandle;

/* Creates an encoder for 16-bit PCM at rate (8000 to 96000) with 1 or 2 channels. Fills the
   samples per call (1024 per channel) and the largest frame in bytes. NULL on failure. */
typedef FaacHandle (*FAAC_ENC_OPEN)(unsigned long rate, unsigned int channels, unsigned long* inputSamples,
                                    unsigned long* maxOutputBytes);
/* The handle's configuration record, valid until faacEncClose. */
typedef FaacConfiguration* (*FAAC_ENC_GET_CURRENT_CONFIGURATION)(FaacHandle handle);
/* Checks the record and applies it; 1 on success. A value outside the ranges above, or a
   combination the encoder cannot do (MPEG-2 with LTP), returns 0 and leaves the encoder
   unconfigured, so that every later faacEncEncode fails rather than encode at other settings.
   Only before the first faacEncEncode. */
typedef int (*FAAC_ENC_SET_CONFIGURATION)(FaacHandle handle, const FaacConfiguration* config);
/* Encodes samples (at most inputSamples; 0 flushes) and leaves at most one frame in out. Returns
   the bytes of that frame, 0 when there is none yet (or no more after a flush), negative on error
   or when out is smaller than maxOutputBytes. */
typedef int (*FAAC_ENC_ENCODE)(FaacHandle handle, const int16_t* pcm, unsigned int samples, unsigned char* out,
                               unsigned int outSize);
/* Releases the encoder; 1, or 0 for a null handle. */
typedef int (*FAAC_ENC_CLOSE)(FaacHandle handle);

#define FAAC_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#define FAAC_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define FAAC_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, MpegVersion) == 0, "configuration record layout");
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, ObjectType) == 4, "configuration record layout");
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, AllowMidSide) == 8, "configuration record layout");
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, UseTns) == 16, "configuration record layout");
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, BitRate) == 20, "configuration record layout");
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, BandWidth) == 24, "configuration record layout");
FAAC_STATIC_ASSERT(offsetof(FaacConfiguration, OutputFormat) == 28, "configuration record layout");
FAAC_STATIC_ASSERT(sizeof(FaacConfiguration) == 32, "configuration record layout");
#undef FAAC_STATIC_ASSERT

#ifdef __cplusplus
}
#endif

#endif /* BW_CODECS_FAAC_INTERFACE_H */
