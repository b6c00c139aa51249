/*
 * The Windows Media audio writer of libwmaudsdk.so.
 *
 * A program loads the library at run time (dlopen), looks up WMAudioCreateWriter (dlsym) and gets
 * a writer object for one output file. The object is COM-shaped: its first member points at a
 * table of operations that programs call by position, each with the object as first argument:
 *
 *   0 QueryInterface  1 AddRef  2 Release  3 SetAttribute  4 SetInputFormat  5 SetOutputFormat
 *   6 (reserved)      7 WriteSample        8 Finish
 *
 * Order of use: create; SetInputFormat; SetOutputFormat; SetAttribute for each text; WriteSample
 * for each piece of PCM; Finish; Release. Results are HRESULTs: negative on failure.
 *
 * The file is ASF with one WMA version 2 stream (libavformat's ASF muxer, libavcodec's wmav2
 * encoder); attributes are stored under the names given. WMA frames hold 2048 samples per channel:
 * the last one is completed with silence and followed by one silent frame that lets a decoder's
 * overlap out, so a decoder gives back the audio and at most 4095 samples of silence more.
 * One thread at a time per writer; several writers may be open at once.
 */
#ifndef BW_CODECS_WMAUDSDK_INTERFACE_H
#define BW_CODECS_WMAUDSDK_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t HRESULT;
#define WMA_S_OK 0
#define WMA_E_FAIL ((HRESULT)0x80004005)       /* the file could not be written */
#define WMA_E_INVALIDARG ((HRESULT)0x80070057) /* a value outside what the writer accepts */
#define WMA_E_NOTIMPL ((HRESULT)0x80004001)
#define WMA_E_NOINTERFACE ((HRESULT)0x80004002)
#define WMA_E_UNEXPECTED ((HRESULT)0x8000FFFF) /* an operation out of order */

#define WMA_TYPE_STRING 1u /* SetAttribute: a UTF-16 text with its terminating zero */

/* The input format: WAVEFORMATEX, 18 bytes, packed. Only PCM (tag 1), 1 or 2 channels, 16 bits
   and the block alignment and byte rate that follow from them are accepted. */
#pragma pack(push, 1)
typedef struct WMA_WAVEFORMATEX {
  uint16_t FormatTag;
  uint16_t Channels;
  uint32_t SamplesPerSec;
  uint32_t AvgBytesPerSec;
  uint16_t BlockAlign;
  uint16_t BitsPerSample;
  uint16_t ExtraSize;
} WMA_WAVEFORMATEX;
#pragma pack(pop)

typedef struct WMAudioWriter WMAudioWriter;

typedef struct WMAudioWriterOperations {
  HRESULT (*QueryInterface)(WMAudioWriter* self, const void* iid, void** object); /* E_NOINTERFACE */
  uint32_t (*AddRef)(WMAudioWriter* self);                                        /* new count */
  /* Drops a reference; at 0 the writer is freed and an unfinished file is left as written. */
  uint32_t (*Release)(WMAudioWriter* self);
  /* Stores a text attribute under its name ("Title", "Author", "Description", "WM/AlbumTitle",
     "WM/Year", "WM/Genre", ...). length counts bytes, the terminating zero character included.
     Before the first WriteSample only. */
  HRESULT (*SetAttribute)(WMAudioWriter* self, const uint16_t* name, uint32_t type, const void* value, uint16_t length);
  HRESULT (*SetInputFormat)(WMAudioWriter* self, const WMA_WAVEFORMATEX* format);
  /* bitRate in bits per second, 24000 to 320000; rate as the input's; channels 1 (a stereo input is mixed down)
     or 2. unused must be 0. */
  HRESULT (*SetOutputFormat)(WMAudioWriter* self, uint32_t bitRate, uint32_t rate, uint32_t channels, uint32_t unused);
  HRESULT (*Reserved6)(WMAudioWriter* self); /* E_NOTIMPL */
  /* Encodes PCM of the input format; length a whole number of sample frames. */
  HRESULT (*WriteSample)(WMAudioWriter* self, const void* pcm, uint32_t length);
  /* Encodes what is buffered, writes the file's index and closes it. E_FAIL when anything could not
     be written (a full disk). */
  HRESULT (*Finish)(WMAudioWriter* self);
} WMAudioWriterOperations;

struct WMAudioWriter {
  const WMAudioWriterOperations* Operations;
};

/* Creates the file at path (UTF-16, zero-terminated) and a writer for it in *writer (count 1). */
typedef HRESULT (*WMAUDIO_CREATE_WRITER)(const uint16_t* path, WMAudioWriter** writer);

#ifdef __cplusplus
static_assert(offsetof(WMAudioWriterOperations, Release) == 2 * sizeof(void*), "table position 2");
static_assert(offsetof(WMAudioWriterOperations, SetAttribute) == 3 * sizeof(void*), "table position 3");
static_assert(offsetof(WMAudioWriterOperations, WriteSample) == 7 * sizeof(void*), "table position 7");
static_assert(offsetof(WMAudioWriterOperations, Finish) == 8 * sizeof(void*), "table position 8");
static_assert(sizeof(WMA_WAVEFORMATEX) == 18, "WAVEFORMATEX layout");
#endif

#ifdef __cplusplus
}
#endif

#endif /* BW_CODECS_WMAUDSDK_INTERFACE_H */
