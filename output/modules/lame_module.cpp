/*
 * Builds the LAME record from the job's settings and opens the track through the shared encoder
 * path. BitrateMode chooses constant, variable or average bitrate, and with it whether the library
 * writes a VBR header at Close.
 */
#include "output/modules/lame_module.h"

#include "output/modules/encoder_module.h"

namespace {

constexpr uint32_t kConstantBitrate = 1, kVariableBitrate = 2, kAverageBitrate = 3;

const EncoderModuleKind kLame = {"LAME_ENC.DLL", ".mp3", true, true};

}  // namespace

BE_CONFIG_LAME_RECORD LameRecord(const OutputJob& job) {
  BE_CONFIG_LAME_RECORD r{};
  bool constant = job.BitrateMode == kConstantBitrate;
  r.Config = BE_CONFIG_LAME;
  r.StructVersion = 1;
  r.StructSize = sizeof r;
  r.SampleRate = job.SampleRate;
  r.Mode = static_cast<int32_t>(job.ChannelMode) - 1;
  r.Bitrate = job.Bitrate;
  r.MaxBitrate = job.MaxBitrate;
  r.Private = job.Private;
  r.CRC = job.CRC;
  r.Copyright = job.Copyright;
  r.Original = job.Original;
  r.WriteVBRHeader = constant ? 0 : 1;
  r.EnableVBR = constant ? 0 : 1;
  r.VBRQuality = job.BitrateMode == kVariableBitrate ? static_cast<int32_t>(job.VBRQuality) : 0;
  // AvgBitrate is multiplied by 1000, so 128 in the job gives 128000 in the record.
  r.VbrAbrBitrate = job.BitrateMode == kAverageBitrate ? 1000 * job.AvgBitrate : 0;
  switch (job.BitrateMode) {
    case kConstantBitrate: r.VbrMethod = BE_VBR_METHOD_NONE; break;
    case kVariableBitrate: r.VbrMethod = BE_VBR_METHOD_NEW; break;
    case kAverageBitrate: r.VbrMethod = BE_VBR_METHOD_ABR; break;
    // Any other BitrateMode falls to the library's default method, yet still has VBR and its
    // header turned on.
    default: r.VbrMethod = BE_VBR_METHOD_DEFAULT; break;
  }
  return r;
}

int32_t LameOpen(OutputJob* job) {
  BE_CONFIG_LAME_RECORD record = LameRecord(*job);
  return EncoderOpen(kLame, job, &record, record.WriteVBRHeader != 0);
}
