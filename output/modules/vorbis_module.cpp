#include "output/modules/vorbis_module.h"

#include "output/modules/encoder_module.h"

namespace {

const EncoderModuleKind kVorbis = {"VORB_ENC.DLL", ".ogg", false, false};

}  // namespace

BE_CONFIG_VORBIS_RECORD VorbisRecord(const OutputJob& job) {
  BE_CONFIG_VORBIS_RECORD r{};
  r.Config = BE_CONFIG_VORBIS;
  r.StructVersion = 2;
  r.Channels = 2;
  r.SampleRate = 44100;  // the library's input rate, whatever the job says
  r.Title = job.Title;
  r.Album = job.Album;
  r.Artist = job.Artist;
  r.Genre = job.Genre;
  r.Year = job.Year;
  r.MinBitrate = -1;
  r.MaxBitrate = -1;
  r.NominalBitrate = 128;
  return r;
}

int32_t VorbisOpen(OutputJob* job) {
  BE_CONFIG_VORBIS_RECORD record = VorbisRecord(*job);
  return EncoderOpen(kVorbis, job, &record, false);
}
