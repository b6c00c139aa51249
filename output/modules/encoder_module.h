// What the three encoder-library modules (BladeEnc, LAME, Ogg Vorbis) share: loading the library
// per track, the stream's calls, the output file and its tags. Each module builds its own
// configuration record and opens through EncoderOpen; all three share EncoderWrite and
// EncoderClose, since only one track is open at a time.
#pragma once
#include <cstdint>
#include <string>

#include "output/include/brindleworth_plugin.h"
#include "output/modules/module_library.h"

struct EncoderModuleKind {
  const char* Library;       // the library by its program name, "LAME_ENC.DLL"
  const char* Extension;     // ".mp3"
  bool NeedsVbrHeaderEntry;  // the library must export beWriteVBRHeader
  bool Id3Tags;              // ID3v2 at Open and ID3v1 at Close, each when its setting is on
};

// Opens the library, creates the file (extension appended at job->FileName) and starts the stream
// with the record. vbrHeader: have the library write its VBR header into the closed file.
// Returns nonzero on success; on failure nothing stays open.
int32_t EncoderOpen(const EncoderModuleKind& kind, OutputJob* job, const void* record, bool vbrHeader);
// Encodes PCM in the chunk size the library asked for; returns the encoded bytes written (the PCM
// length when the encoder kept every sample for a later frame), 0 when the encoder failed.
uint32_t EncoderWrite(const void* pcm, uint32_t length);
// Flushes the encoder, appends the ID3v1 tag, closes the file and lets the library write its VBR
// header. Returns nonzero on success; on failure, too, nothing stays open.
int32_t EncoderClose();
