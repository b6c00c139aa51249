/*
 * The Monkey's Audio library interface of libmacdll.so.
 *
 * A program loads the library at run time (dlopen), looks the entry points up by name (dlsym),
 * checks GetInterfaceCompatibility and compresses one track at a time:
 *
 *   c_APECompress_Create(&error)                                    a compressor, or null
 *   c_APECompress_Start(h, path, &format, maxBytes, level, 0, -1)   create the file
 *   c_APECompress_AddData(h, pcm, bytes)                            repeat, any byte counts
 *   c_APECompress_Finish(h, 0, 0, 0)                                write the header, close
 *   c_APECompress_Destroy(h)                                        release the compressor
 *   TagFileSimple(path, artist, album, ..., track, 0, 0)            append an APEv2 tag
 *
 * The file is Monkey's Audio file version 3990 with a stored WAV header. The input is
 * little-endian signed 16-bit PCM, one or two interleaved channels. Frames are compressed and
 * written as the data arrives; Finish writes the seek table, header and MD5. maxBytes is the
 * expected audio size: when the track ends up a different size the file is still right, Finish
 * only has to move the audio once to make room for the seek table.
 *
 * Every int result is MAC_ERROR_SUCCESS (0) on success. A compressor is used by one thread at a
 * time; several may be open at once.
 */
#ifndef BW_CODECS_MACDLL_INTERFACE_H
#define BW_CODECS_MACDLL_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MAC_EXPORT __attribute__((visibility("default")))

/* The interface versions GetInterfaceCompatibility accepts, and the file version written. */
#define MAC_INTERFACE_VERSION_MIN 3970
#define MAC_FILE_VERSION 3990

/* Compression levels (the field MACLevel of the settings). */
#define MAC_COMPRESSION_FAST 1000
#define MAC_COMPRESSION_NORMAL 2000
#define MAC_COMPRESSION_HIGH 3000
#define MAC_COMPRESSION_EXTRA_HIGH 4000
#define MAC_COMPRESSION_HIGHEST 5000

/* Results. */
#define MAC_ERROR_SUCCESS 0
#define MAC_ERROR_WRITE 1000          /* a write, the final flush or the close failed (disk full) */
#define MAC_ERROR_CREATE 1001         /* the output file cannot be created */
#define MAC_ERROR_READ 1002           /* TagFileSimple: the file cannot be opened or read */
#define MAC_ERROR_INVALID_FORMAT 1003 /* not 16-bit PCM with 1 or 2 channels and a sample rate */
#define MAC_ERROR_BAD_PARAMETER 1004  /* a null pointer, an unknown level, a call out of order */
#define MAC_ERROR_NO_AUDIO 1005       /* Finish without a single whole sample: no file can hold it */
#define MAC_ERROR_PARTIAL_SAMPLE 1006 /* Finish: the data ended inside a sample; it was dropped */
#define MAC_ERROR_TOO_LARGE 1007      /* the file would pass the format's 4 GiB offsets */
#define MAC_ERROR_MEMORY 1008

#pragma pack(push, 1)

/* The input format (18 bytes). */
typedef struct WAVEFORMATEX {
  uint16_t wFormatTag;      /*  0: 1 (PCM) */
  uint16_t nChannels;       /*  2: 1 or 2 */
  uint32_t nSamplesPerSec;  /*  4: Hz, not 0 */
  uint32_t nAvgBytesPerSec; /*  8: nBlockAlign x nSamplesPerSec */
  uint16_t nBlockAlign;     /* 12: nChannels x 2 */
  uint16_t wBitsPerSample;  /* 14: 16 */
  uint16_t cbSize;          /* 16: 0; ignored for PCM */
} WAVEFORMATEX;

#pragma pack(pop)

typedef void* APE_COMPRESS_HANDLE;

/* 0 when this library implements the interface of version (MAC_INTERFACE_VERSION_MIN up to
   MAC_FILE_VERSION), -1 otherwise. The library shows no warnings: the other two arguments are
   accepted and ignored. */
MAC_EXPORT int GetInterfaceCompatibility(int version, int showWarnings, void* parentWindow);

/* A new compressor, or null with *error set (error may be null). */
MAC_EXPORT APE_COMPRESS_HANDLE c_APECompress_Create(int* error);

/* Releases the compressor. A file still open (Finish not called or failed) is closed and left
   incomplete. Null is ignored. */
MAC_EXPORT void c_APECompress_Destroy(APE_COMPRESS_HANDLE compressor);

/* Creates (or truncates) the file at path and prepares it for the audio. maxAudioBytes is the
   expected PCM size (0 or less: unknown). level is one of MAC_COMPRESSION_*. Only headerData null
   with headerBytes -1 (write a WAV header of our own) is accepted. */
MAC_EXPORT int c_APECompress_Start(APE_COMPRESS_HANDLE compressor, const char* path, const WAVEFORMATEX* format,
                                   int maxAudioBytes, int level, const void* headerData, int headerBytes);

/* Adds bytes of PCM; the count need not be a whole number of samples. */
MAC_EXPORT int c_APECompress_AddData(APE_COMPRESS_HANDLE compressor, const unsigned char* data, int bytes);

/* Compresses what is left, writes the seek table, header and MD5 and closes the file. Only 0 for
   the three arguments (no terminating data) is accepted. */
MAC_EXPORT int c_APECompress_Finish(APE_COMPRESS_HANDLE compressor, const unsigned char* terminatingData,
                                    int terminatingBytes, int wavTerminatingBytes);

/* Puts an APEv2 tag at the end of the file at path: the items Artist, Album, Title, Comment,
   Genre, Year and Track, UTF-8 texts. A null or empty text gives no item. A tag already at the end
   is replaced; its other items are kept unless clearFirst is non-zero. useOldId3 must be 0: an
   ID3v1 tag behind the APEv2 tag would hide it from readers. */
MAC_EXPORT int TagFileSimple(const char* path, const char* artist, const char* album, const char* title,
                             const char* comment, const char* genre, const char* year, const char* track,
                             int clearFirst, int useOldId3);

/* Types of the entry points, for dlsym. */
typedef int (*MAC_GET_INTERFACE_COMPATIBILITY)(int, int, void*);
typedef APE_COMPRESS_HANDLE (*MAC_COMPRESS_CREATE)(int*);
typedef void (*MAC_COMPRESS_DESTROY)(APE_COMPRESS_HANDLE);
typedef int (*MAC_COMPRESS_START)(APE_COMPRESS_HANDLE, const char*, const WAVEFORMATEX*, int, int, const void*, int);
typedef int (*MAC_COMPRESS_ADD_DATA)(APE_COMPRESS_HANDLE, const unsigned char*, int);
typedef int (*MAC_COMPRESS_FINISH)(APE_COMPRESS_HANDLE, const unsigned char*, int, int);
typedef int (*MAC_TAG_FILE_SIMPLE)(const char*, const char*, const char*, const char*, const char*, const char*,
                                   const char*, const char*, int, int);

#ifdef __cplusplus
} /* extern "C" */

static_assert(sizeof(WAVEFORMATEX) == 18);
static_assert(offsetof(WAVEFORMATEX, nChannels) == 2);
static_assert(offsetof(WAVEFORMATEX, nSamplesPerSec) == 4);
static_assert(offsetof(WAVEFORMATEX, nAvgBytesPerSec) == 8);
static_assert(offsetof(WAVEFORMATEX, nBlockAlign) == 12);
static_assert(offsetof(WAVEFORMATEX, wBitsPerSample) == 14);
static_assert(offsetof(WAVEFORMATEX, cbSize) == 16);
#endif

#endif /* BW_CODECS_MACDLL_INTERFACE_H */
