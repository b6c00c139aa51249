/*
 * Brindleworth output-module interface.
 *
 * Every byte of audio that Brindleworth rips goes to exactly one output module: a small table of
 * entry points that turns 44.1 kHz, 16-bit, stereo PCM into a file. Third parties add modules as
 * shared libraries ("plug-ins") placed in the program folder, beside the brindleworth executables.
 *
 * A plug-in:
 *   - is any file "*.so" in the program folder;
 *   - exports, with C linkage, a function named "_BrindleworthGetOutModule" or
 *     "BrindleworthGetOutModule" (the underscored name is tried first) of type
 *     BrindleworthGetOutModuleFn; it takes no arguments and returns a pointer to the plug-in's
 *     OutputModule descriptor, or NULL to decline;
 *   - is loaded once at start-up (the export is called right after loading) and stays loaded until
 *     the program ends; the descriptor belongs to the plug-in and must stay valid until then;
 *   - appends its own file extension in Open (see below), like the built-in modules.
 *
 * Calling protocol (all three entry points run on the rip thread, never concurrently):
 *   per track the program calls Open once, Write once per chunk in track order, and Close once.
 *   Close is also called (its result ignored) when the job stops with an error after a successful
 *   Open. Only one track is open at a time and jobs never overlap, so a module may keep its state
 *   in plain static variables.
 *
 * All integers are little-endian. The layouts below are fixed for 64-bit Linux (LP64) and pinned
 * by the static assertions at the end of this file; a plug-in built against this header keeps
 * working with later versions of the program.
 */
#ifndef BRINDLEWORTH_PLUGIN_H
#define BRINDLEWORTH_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The OutputJob layout of this header, in OutputModule.Version2. Version 2 had a FullPath of 260
 * bytes; since version 3 it holds a whole Linux path. The program loads only plug-ins built for
 * its own layout: one of version 2 would read the fields behind FullPath at the wrong places.
 */
#define BW_PLUGIN_VERSION 3

/* Sizes of the fixed buffers of an OutputJob. */
#define BW_OUTPUT_PATH_SIZE 4096 /* FullPath, terminating zero included: a Linux path */
#define BW_OUTPUT_TEXT_SIZE 512  /* each of the six track texts, terminating zero included */
#define BW_GENRE_UNKNOWN 255     /* GenreNumber of a genre text that is not in the genre list */

/* ChannelMode values. */
#define BW_CHANNEL_STEREO 1
#define BW_CHANNEL_JOINT_STEREO 2
#define BW_CHANNEL_DUAL 3
#define BW_CHANNEL_MONO 4

/*
 * The record handed to Open. The program zero-fills it once when a job starts and keeps it at the
 * same address, valid, for the whole job, so a module may keep the pointer from Open to Close.
 * The six text pointers point at zero-terminated UTF-8 texts in buffers of BW_OUTPUT_TEXT_SIZE
 * bytes owned by the program, read from the track's row before each Open.
 */
typedef struct OutputJob {
  uint32_t Version;   /* always 1 */
  uint32_t Reserved0; /* zero */
  /* Points into FullPath at the first character after the output folder (which ends with a path
     separator). The program writes the file name there without extension; Open appends the
     module's extension in place (for example ".wav"), so that FullPath becomes the complete path
     of the file that Open creates. After Open the program shows and records that name. */
  char* FileName;
  char FullPath[BW_OUTPUT_PATH_SIZE]; /* zero-terminated: output folder, then the file name */
  uint8_t TrackIndex;                 /* 0-based row of the track in the track list (track number - 1) */
  uint8_t Padding0[3];
  uint32_t DataBytes; /* PCM bytes of the whole track: its length in sectors x 2352 */
  uint32_t Reserved1; /* zero */
  uint16_t Channels;  /* always 2 */
  uint16_t Padding1;
  uint32_t SampleRate;    /* always 44100 */
  uint16_t BitsPerSample; /* always 16 */
  uint16_t Padding2;
  char* Title;
  char* Artist;
  char* Album;
  char* Year;
  char* Comment;
  uint8_t GenreNumber; /* index of Genre in the genre list, case-insensitive; 255 when absent */
  uint8_t Padding3[7];
  char* Genre; /* the Genre text as the user wrote it */
  /* Copies of the program's settings, taken once when the job starts. */
  uint32_t ChannelMode; /* BW_CHANNEL_* */
  uint16_t Bitrate;     /* kbps */
  uint16_t Padding4;
  uint32_t Copyright; /* 0 or 1 */
  uint32_t CRC;       /* 0 or 1 */
  uint32_t Original;  /* 0 or 1 */
  uint32_t Private;   /* 0 or 1 */
  uint32_t MaxBitrate;
  uint32_t BitrateMode;
  uint32_t VBRQuality;
  uint32_t AvgBitrate;
  uint32_t Reserved2;    /* zero */
  uint32_t WavInfoChunk; /* 0 or 1: WAV writers append a LIST/INFO chunk */
} OutputJob;

/*
 * Start the output of one track: append the extension at job->FileName, create the file at
 * job->FullPath. Returns nonzero on success; 0 stops the job with an "output module" error.
 */
typedef int32_t (*OutputOpenFn)(OutputJob* job);
/*
 * Consume one chunk of PCM: interleaved little-endian signed 16-bit stereo samples at 44100 Hz,
 * left then right. length is a whole number of CD sectors (a multiple of 2352 bytes). Returns the
 * number of bytes this call added to the output file (an encoder may return 0 for a call while it
 * buffers). If the sum of the results for a track is still 0 after a call, the job stops with an
 * encoding error.
 */
typedef uint32_t (*OutputWriteFn)(const void* pcm, uint32_t length);
/* Finish the track's output. Returns nonzero on success; 0 stops the job with an error. */
typedef int32_t (*OutputCloseFn)(void);

/* The module descriptor. */
typedef struct OutputModule {
  uint32_t Version1; /* always 1 */
  uint32_t Version2; /* BW_PLUGIN_VERSION: the OutputJob layout the module was built for */
  /* Zero-terminated UTF-8 name of at most 127 bytes; it identifies the module everywhere (the
     format list, the saved choice). Names are compared exactly, case-sensitively. */
  const char* DisplayName;
  uint32_t Reserved[3]; /* zero */
  uint32_t Padding0;
  void* ResourceInstance; /* reserved: NULL */
  /* The program's own options panel to show for the module, 0 for none: 400 is the MP3 panel,
     whose values reach Open in the OutputJob's copies of the settings. The program calls nothing
     of a plug-in's for options; other options a plug-in reads from plugins.ini (GetSetting). */
  uint32_t OptionsDialogId;
  uint32_t Padding1;
  void* ReservedDialogProc; /* reserved: NULL (was a dialog procedure the program never called) */
  OutputOpenFn Open;
  OutputWriteFn Write;
  OutputCloseFn Close;
} OutputModule;

/* The export every plug-in provides. */
typedef OutputModule* (*BrindleworthGetOutModuleFn)(void);

/*
 * Optional host services, for what OutputJob does not carry. A plug-in that wants them also
 * exports "BrindleworthSetHost" (type BrindleworthSetHostFn). The program calls it once, right
 * after BrindleworthGetOutModule returned a descriptor, with a table that stays valid until the
 * plug-in is unloaded. Programs before this addition never call it, so a plug-in must still work
 * (with its defaults) when it is not called; plug-ins without the export load as before.
 * Fields are only ever appended: a plug-in uses a field only when StructSize covers it.
 */
typedef struct BrindleworthHost {
  uint32_t StructSize; /* sizeof(BrindleworthHost) as the program was built */
  uint32_t Reserved;   /* zero */
  /* Number of tracks on the disc of the running job (a "track total" tag), 0 when unknown.
     Valid from Open to Close, on the rip thread. */
  uint32_t (*GetTrackCount)(void);
  /* A plug-in setting from "plugins.ini" in the program's config dir (INI format; the section is
     the plug-in's choice, section and key compare without regard to case). Copies the value, cut
     to size - 1 bytes, with its terminating zero into buffer and returns 1; returns 0 with "" in
     buffer when the key is missing. Callable from any entry point. */
  int32_t (*GetSetting)(const char* section, const char* key, char* buffer, uint32_t size);
  /* The further Vorbis comments of the track that job (the record handed to Open) describes,
     beyond the texts OutputJob carries: the disc number and total, the album artist, the release's
     dates, label and codes, and the MusicBrainz ids, under the names MusicBrainz Picard gives them
     (DISCNUMBER, ALBUMARTIST, MUSICBRAINZ_ALBUMID, ...); a name may come more than once. For index
     0, 1, ... copies the comment's name and UTF-8 value, each cut to its size - 1 bytes, with
     their terminating zeros and returns 1; returns 0 past the last. Valid from Open to Close, on
     the rip thread. */
  int32_t (*GetTrackComment)(const OutputJob* job, uint32_t index, char* name, uint32_t nameSize, char* value,
                             uint32_t valueSize);
  /* The plug-in's own reason why the Open, Write or Close it is about to fail (return 0 from)
     fails, one UTF-8 line ("the encoder refused the sample rate"); the program shows it with its
     error message, which alone would blame missing files. On the rip thread. */
  void (*ReportFailure)(const char* reason);
} BrindleworthHost;

typedef void (*BrindleworthSetHostFn)(const BrindleworthHost* host);

#ifdef __cplusplus
#define BW_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define BW_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

BW_STATIC_ASSERT(sizeof(void*) == 8, "the plug-in interface is defined for 64-bit targets");
BW_STATIC_ASSERT(offsetof(OutputJob, FileName) == 8, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, FullPath) == 16, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, TrackIndex) == 4112, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, DataBytes) == 4116, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Channels) == 4124, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, SampleRate) == 4128, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, BitsPerSample) == 4132, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Title) == 4136, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Artist) == 4144, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Album) == 4152, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Year) == 4160, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Comment) == 4168, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, GenreNumber) == 4176, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Genre) == 4184, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, ChannelMode) == 4192, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Bitrate) == 4196, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Copyright) == 4200, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, CRC) == 4204, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Original) == 4208, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, Private) == 4212, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, MaxBitrate) == 4216, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, BitrateMode) == 4220, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, VBRQuality) == 4224, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, AvgBitrate) == 4228, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputJob, WavInfoChunk) == 4236, "OutputJob layout");
BW_STATIC_ASSERT(sizeof(OutputJob) == 4240, "OutputJob layout");
BW_STATIC_ASSERT(offsetof(OutputModule, DisplayName) == 8, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, Reserved) == 16, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, ResourceInstance) == 32, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, OptionsDialogId) == 40, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, ReservedDialogProc) == 48, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, Open) == 56, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, Write) == 64, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(OutputModule, Close) == 72, "OutputModule layout");
BW_STATIC_ASSERT(sizeof(OutputModule) == 80, "OutputModule layout");
BW_STATIC_ASSERT(offsetof(BrindleworthHost, GetTrackCount) == 8, "BrindleworthHost layout");
BW_STATIC_ASSERT(offsetof(BrindleworthHost, GetSetting) == 16, "BrindleworthHost layout");
BW_STATIC_ASSERT(offsetof(BrindleworthHost, GetTrackComment) == 24, "BrindleworthHost layout");

#undef BW_STATIC_ASSERT

#ifdef __cplusplus
}
#endif

#endif /* BRINDLEWORTH_PLUGIN_H */
