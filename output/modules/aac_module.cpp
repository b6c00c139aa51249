#include "output/modules/aac_module.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "codecs/faac_interface.h"
#include "config/settings.h"
#include "output/modules/module_library.h"
#include "output/modules/output_file.h"
#include "output/modules/registry.h"
#include "tags/id3v2.h"

namespace {

struct AacTrack {
  LibraryHandle Library;
  FAAC_ENC_ENCODE Encode = nullptr;
  FAAC_ENC_CLOSE CloseEncoder = nullptr;
  FaacHandle Encoder = nullptr;
  uint32_t FrameBytes = 0;       // input samples per call x 2
  std::vector<uint8_t> Pending;  // an incomplete frame, carried to the next Write
  std::vector<unsigned char> Output;
  bool Failed = false;  // an encoder error or a failed write
};
AacTrack gAac;

void ResetTrack() {
  if (gAac.Encoder) gAac.CloseEncoder(gAac.Encoder);
  gOutputFile.reset();
  gAac = AacTrack{};
}

// Encodes `bytes` of PCM (at most one frame; 0 flushes) and writes what the
// encoder gives back. Returns the bytes written, or -1 on failure.
long EncodeAndWrite(const uint8_t *pcm, uint32_t bytes) {
  int produced = gAac.Encode(gAac.Encoder, reinterpret_cast<const int16_t *>(pcm), bytes / 2, gAac.Output.data(),
                             static_cast<unsigned>(gAac.Output.size()));
  if (produced < 0) return -1;
  auto n = static_cast<uint32_t>(produced);
  return WriteOutputFile(gAac.Output.data(), n) == n ? produced : -1;
}

bool Configure() {
  const Settings &s = ModuleSettings();
  FAAC_ENC_GET_CURRENT_CONFIGURATION getConfig = nullptr;
  FAAC_ENC_SET_CONFIGURATION setConfig = nullptr;
  if (!LookupEntry(gAac.Library, "faacEncGetCurrentConfiguration", &getConfig) ||
      !LookupEntry(gAac.Library, "faacEncSetConfiguration", &setConfig))
    return false;
  FaacConfiguration *c = getConfig(gAac.Encoder);
  if (!c) return false;
  c->MpegVersion = s.AACMpegVersion;
  c->ObjectType = s.AACObjectType;
  c->AllowMidSide = s.AACAllowMidside;
  c->UseTns = s.AACUseTNS;
  c->BitRate = s.AACBitrate;
  c->BandWidth = s.AACBandwidth;
  c->OutputFormat = s.AACOutputFormat;
  // Settings the encoder cannot honour end the track here, not in a file made
  // at other settings.
  return setConfig(gAac.Encoder, c) != 0;
}

}  // namespace

int32_t AacOpen(OutputJob *job) {
  ResetTrack();
  gAac.Library = LoadModuleLibrary("libfaac.dll");
  FAAC_ENC_OPEN open = nullptr;
  if (!LookupEntry(gAac.Library, "faacEncOpen", &open) || !LookupEntry(gAac.Library, "faacEncEncode", &gAac.Encode) ||
      !LookupEntry(gAac.Library, "faacEncClose", &gAac.CloseEncoder)) {
    ResetTrack();
    return 0;
  }
  unsigned long samples = 0, maxBytes = 0;
  gAac.Encoder = open(job->SampleRate, job->Channels, &samples, &maxBytes);
  if (!gAac.Encoder || samples == 0 || !Configure() || !OpenOutputFile(job, ".aac")) {
    ResetTrack();
    return 0;
  }
  gAac.FrameBytes = static_cast<uint32_t>(samples * 2);
  gAac.Output.assign(maxBytes + 1000, 0);
  gAac.Pending.reserve(gAac.FrameBytes);
  if (ModuleSettings().WriteID3v2)
    WriteId3v2Tag(gOutputFile.get(), TrackTextsOf(*job), static_cast<int>(ModuleSettings().ID3v2Version));
  return 1;
}

uint32_t AacWrite(const void *pcm, uint32_t length) {
  if (!gAac.Encoder || gAac.Failed) return 0;
  auto bytes = static_cast<const uint8_t *>(pcm);
  uint32_t at = 0;
  long total = 0;
  auto encode = [&](const uint8_t *frame, uint32_t n) {
    long written = EncodeAndWrite(frame, n);
    gAac.Failed = written < 0;
    total += written;
    return !gAac.Failed;
  };
  if (!gAac.Pending.empty()) {
    uint32_t take = std::min<uint32_t>(gAac.FrameBytes - static_cast<uint32_t>(gAac.Pending.size()), length);
    gAac.Pending.insert(gAac.Pending.end(), bytes, bytes + take);
    at = take;
    if (gAac.Pending.size() < gAac.FrameBytes) return length;  // kept for the next frame
    if (!encode(gAac.Pending.data(), gAac.FrameBytes)) return 0;
    gAac.Pending.clear();
  }
  // Whole frames straight from the caller's buffer.
  for (; length - at >= gAac.FrameBytes; at += gAac.FrameBytes)
    if (!encode(bytes + at, gAac.FrameBytes)) return 0;
  gAac.Pending.assign(bytes + at, bytes + length);
  // Samples kept for a later frame are taken too: a track shorter than a frame is no error.
  return total != 0 ? static_cast<uint32_t>(total) : length;
}

int32_t AacClose() {
  if (!gAac.Encoder) return 0;
  // The end of the track is encoded as a short last frame rather than dropped.
  bool ok = !gAac.Failed && (gAac.Pending.empty() ||
                             EncodeAndWrite(gAac.Pending.data(), static_cast<uint32_t>(gAac.Pending.size())) >= 0);
  for (long n = 1; ok && n > 0;) {
    n = EncodeAndWrite(nullptr, 0);
    ok = n >= 0;
  }
  // A write that failed on the way (a full disk) must not pass for a finished
  // file.
  ok = ok && std::ferror(gOutputFile.get()) == 0;
  ok = CloseOutputFile() && ok;
  const int error = errno;  // why it failed, past the clean-up
  ResetTrack();
  errno = error;
  return ok ? 1 : 0;
}
