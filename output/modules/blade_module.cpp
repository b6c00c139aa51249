/*
 * Builds BladeEnc's MP3 record from the job's settings and opens the track through the shared
 * encoder path, never asking for a VBR header.
 */
#include "output/modules/blade_module.h"

#include "output/modules/encoder_module.h"

namespace {

const EncoderModuleKind kBlade = {"BLADEENC.DLL", ".mp3", false, true};

}  // namespace

BE_CONFIG_MP3_RECORD BladeRecord(const OutputJob& job) {
  BE_CONFIG_MP3_RECORD r{};
  r.Config = BE_CONFIG_MP3;
  r.SampleRate = job.SampleRate;
  // The record takes ChannelMode less one, so a job mode of 1 gives 0.
  r.Mode = static_cast<uint8_t>(job.ChannelMode - 1);
  r.Bitrate = job.Bitrate;
  r.Private = job.Private;
  r.CRC = job.CRC;
  r.Copyright = job.Copyright;
  r.Original = job.Original;
  return r;
}

int32_t BladeOpen(OutputJob* job) {
  BE_CONFIG_MP3_RECORD record = BladeRecord(*job);
  return EncoderOpen(kBlade, job, &record, false);
}
