#include "output/modules/vorbis_module.h"

#include <string>
#include <vector>

#include "output/modules/encoder_module.h"
#include "output/modules/output_file.h"
#include "tags/vorbis_comments.h"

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
  // The track's number and what the disc's record knows go in the version 3 comment list; the
  // library copies them before EncoderOpen returns.
  const TrackTexts track = TrackTextsOf(*job);
  std::vector<std::string> texts = {"TRACKNUMBER=" + std::to_string(track.Number)};
  if (track.TrackTotal > 0) texts.push_back("TRACKTOTAL=" + std::to_string(track.TrackTotal));
  if (!track.Comment.empty()) texts.push_back("COMMENT=" + track.Comment);
  for (const auto& [name, value] : FurtherVorbisComments(track)) texts.push_back(name + "=" + value);
  std::vector<const char*> comments;
  for (const std::string& text : texts) comments.push_back(text.c_str());
  comments.push_back(nullptr);
  record.StructVersion = 3;
  record.Comments = comments.data();
  const std::string date = track.FullDate();
  record.Year = date.c_str();
  return EncoderOpen(kVorbis, job, &record, false);
}
