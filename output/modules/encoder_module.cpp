#include "output/modules/encoder_module.h"

#include <cstdio>
#include <vector>

#include "codecs/bladeenc_interface.h"
#include "output/modules/output_file.h"
#include "output/modules/registry.h"
#include "platform/library_loader.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"

namespace {

// The open track: everything lives from Open to Close, and is released in reverse order when the
// track is reset.
struct EncoderTrack {
  LibraryHandle Library;
  BE_INIT_STREAM InitStream = nullptr;
  BE_ENCODE_CHUNK EncodeChunk = nullptr;
  BE_DEINIT_STREAM DeinitStream = nullptr;
  BE_CLOSE_STREAM CloseStream = nullptr;
  BE_WRITE_VBR_HEADER WriteVbrHeader = nullptr;
  uint32_t Stream = 0;
  bool StreamOpen = false;
  uint32_t ChunkBytes = 0;
  std::vector<uint8_t> Buffer;
  TrackTexts Texts;
  bool Id3v1 = false;
  bool VbrHeader = false;
  std::string FullPath;
};

EncoderTrack gTrack;

// Ends whatever is still open: the stream (so the library frees it), the file, the library.
void ResetTrack() {
  if (gTrack.StreamOpen) gTrack.CloseStream(gTrack.Stream);
  gOutputFile.reset();
  gTrack = EncoderTrack{};
}

bool LoadEncoder(const EncoderModuleKind& kind) {
  gTrack.Library = LoadModuleLibrary(kind.Library);
  if (!gTrack.Library) return false;
  BE_VERSION_FN version = nullptr;
  bool complete = LookupEntry(gTrack.Library, "beInitStream", &gTrack.InitStream) &&
                  LookupEntry(gTrack.Library, "beEncodeChunk", &gTrack.EncodeChunk) &&
                  LookupEntry(gTrack.Library, "beDeinitStream", &gTrack.DeinitStream) &&
                  LookupEntry(gTrack.Library, "beCloseStream", &gTrack.CloseStream) &&
                  LookupEntry(gTrack.Library, "beVersion", &version);
  bool vbrEntry = LookupEntry(gTrack.Library, "beWriteVBRHeader", &gTrack.WriteVbrHeader);
  return complete && (vbrEntry || !kind.NeedsVbrHeaderEntry);
}

}  // namespace

int32_t EncoderOpen(const EncoderModuleKind& kind, OutputJob* job, const void* record, bool vbrHeader) {
  ResetTrack();
  if (!LoadEncoder(kind) || !OpenOutputFile(job, kind.Extension)) {
    ResetTrack();
    return 0;
  }
  if (kind.Id3Tags && ModuleSettings().WriteID3v2)
    WriteId3v2Tag(gOutputFile.get(), TrackTextsOf(*job), static_cast<int>(ModuleSettings().ID3v2Version));
  uint32_t samples = 0, bufferBytes = 0;
  if (gTrack.InitStream(record, &samples, &bufferBytes, &gTrack.Stream) != BE_ERR_SUCCESSFUL || samples == 0) {
    ResetTrack();
    return 0;
  }
  gTrack.StreamOpen = true;
  gTrack.ChunkBytes = samples * 2;
  gTrack.Buffer.assign(bufferBytes, 0);
  gTrack.Texts = TrackTextsOf(*job);
  gTrack.Id3v1 = kind.Id3Tags && ModuleSettings().WriteID3v1;
  gTrack.VbrHeader = vbrHeader && gTrack.WriteVbrHeader;
  gTrack.FullPath = job->FullPath;
  return 1;
}

uint32_t EncoderWrite(const void* pcm, uint32_t length) {
  if (!gTrack.StreamOpen) return 0;
  // Straight from the caller's buffer, one library-sized chunk at a time; the last may be shorter.
  auto bytes = static_cast<const uint8_t*>(pcm);
  uint32_t total = 0;
  for (uint32_t at = 0; at < length; at += gTrack.ChunkBytes) {
    uint32_t piece = length - at < gTrack.ChunkBytes ? length - at : gTrack.ChunkBytes;
    uint32_t encoded = 0;
    if (gTrack.EncodeChunk(gTrack.Stream, piece / 2, reinterpret_cast<const int16_t*>(bytes + at), gTrack.Buffer.data(),
                           &encoded) != BE_ERR_SUCCESSFUL) {
      return 0;
    }
    total += WriteOutputFile(gTrack.Buffer.data(), encoded);
  }
  // A track shorter than the encoder's first frame gives no bytes before Close; the samples were
  // taken all the same, and a 0 would read as an encoding error.
  return total != 0 ? total : length;
}

int32_t EncoderClose() {
  if (!gTrack.StreamOpen) return 1;  // nothing open: nothing to finish
  uint32_t encoded = 0;
  bool ok = gTrack.DeinitStream(gTrack.Stream, gTrack.Buffer.data(), &encoded) == BE_ERR_SUCCESSFUL;
  if (ok && encoded != 0) ok = WriteOutputFile(gTrack.Buffer.data(), encoded) == encoded;
  gTrack.StreamOpen = false;
  ok = gTrack.CloseStream(gTrack.Stream) == BE_ERR_SUCCESSFUL && ok;
  gTrack.Buffer = {};
  if (ok && gTrack.Id3v1) ok = WriteId3v1Tag(gOutputFile.get(), gTrack.Texts) != 0;
  // A write that failed on the way (a full disk) must not pass for a finished file.
  if (ok) ok = std::ferror(gOutputFile.get()) == 0;
  if (ok) ok = CloseOutputFile();
  if (ok && gTrack.VbrHeader) gTrack.WriteVbrHeader(gTrack.FullPath.c_str());
  ResetTrack();
  return ok ? 1 : 0;
}
