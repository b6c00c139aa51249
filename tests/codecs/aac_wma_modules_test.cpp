// The AAC and WMA output modules as the rip engine drives them: registered from
// the program folder, opened with an OutputJob, fed PCM in sectors, closed; the
// files judged by ffprobe, ffmpeg and mutagen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "config/settings.h"
#include "config/settings_store.h"
#include "output/modules/module_library.h"
#include "output/modules/registry.h"
#include "tests/codecs/encoder_support.h"

namespace {

const char kAac[] = "MPEG-AAC Advanced Audio Coding (*.aac)";
const char kWma[] = "Windows Media Audio (*.wma)";
constexpr uint32_t kSector = 2352;

class AacWmaModules : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreDefaults(gSettings, DriveAddress{});
    gSettings.WriteID3v2 = 0;
    RegisterOutputModulesIn(BW_PROGRAM_DIR);
    SetEncoderLibraryFolder(BW_PROGRAM_DIR);
  }
  void TearDown() override {
    UnloadOutputModules();
    SetEncoderLibraryFolder("");
  }
  static const OutputModule *Module(const char *name) {
    const OutputModule *m = gModuleRegistry.Slots[FindOutputModule(name)].Descriptor;
    return std::strcmp(m->DisplayName, name) == 0 ? m : nullptr;
  }
  OutputJob Job(const TempDir &dir, uint32_t sectors) { return texts_.Make(dir.Path.string(), sectors); }

  TestJob texts_;
};

TEST_F(AacWmaModules, ListedInOrderWhenTheirLibrariesLoad) {
  std::vector<std::string> names;
  for (const ModuleSlot &slot : gModuleRegistry.Slots) names.push_back(slot.Descriptor->DisplayName);
  auto at = [&](const char *name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at("Microsoft Waveform (*.wav)"), at(kWma));
  EXPECT_LT(at(kWma), at("Command Line Encoder Interface (*.*)"));
  EXPECT_LT(at("Command Line Encoder Interface (*.*)"), at(kAac));
  EXPECT_LT(at(kAac), static_cast<long>(names.size()));
  TempDir empty;
  RegisterOutputModulesIn(empty.Path.string());
  for (const ModuleSlot &slot : gModuleRegistry.Slots) {
    EXPECT_STRNE(slot.Descriptor->DisplayName, kAac);
    EXPECT_STRNE(slot.Descriptor->DisplayName, kWma);
  }
}

TEST_F(AacWmaModules, AacFileDecodesToTheTrackWithItsLastPartialFrame) {
  TempDir dir;
  const uint32_t sectors = 777;  // 456876 samples: 446 frames and 172 samples
  OutputJob job = Job(dir, sectors);
  EXPECT_GT(RipThrough(Module(kAac), &job, sectors, 26), 0u);
  EXPECT_STREQ(job.FileName, "03 Song.aac");
  EXPECT_EQ(ProbeStream(job.FullPath, "profile"), "LTP");  // the defaults
  Decoded d = DecodeWithFfmpeg(dir, job.FullPath);
  EXPECT_EQ(d.errors, "");
  // 1024 samples of priming, the track, the last frame padded to 1024.
  EXPECT_EQ(d.frames, 1024 + (sectors * 588 + 1023) / 1024 * 1024);
  double kbps = ReadFile(job.FullPath).size() * 8.0 / (sectors / 75.0) / 1000.0;
  EXPECT_NEAR(kbps, 128, 128 * 0.2);  // 64000 bit/s per channel
}

TEST_F(AacWmaModules, AacTracksOfOneAndTwoSectorsKeepEverySample) {
  TempDir dir;
  for (uint32_t sectors : {1u, 2u}) {
    SCOPED_TRACE(sectors);
    OutputJob job = Job(dir, sectors);
    // One Write holds the whole track, less than a frame: it must not read as a failure (0).
    EXPECT_GT(RipThrough(Module(kAac), &job, sectors, sectors), 0u);
    Decoded d = DecodeWithFfmpeg(dir, job.FullPath, "aac");
    EXPECT_EQ(d.errors, "");
    EXPECT_EQ(d.frames, 1024 + (sectors * 588 + 1023) / 1024 * 1024);
  }
}

TEST_F(AacWmaModules, AacFileCarriesTheOptionalId3v2Tag) {
  TempDir dir;
  for (uint32_t id3v2 : {1u, 0u}) {
    SCOPED_TRACE(id3v2);
    gSettings.WriteID3v2 = id3v2;
    OutputJob job = Job(dir, 75);
    ASSERT_GT(RipThrough(Module(kAac), &job, 75, 26), 0u);
    const std::vector<uint8_t> file = ReadFile(job.FullPath);
    ASSERT_GT(file.size(), 10u);
    if (id3v2 == 0) {
      // Without the tag the file starts with the first ADTS frame.
      EXPECT_EQ(file[0], 0xFF);
      EXPECT_EQ(file[1] & 0xF0, 0xF0);
      continue;
    }
    // mutagen reads the texts in front of the audio, ffprobe too, and the audio still decodes.
    const std::string tags =
        RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/codecs/read_tags.py " + Quoted(job.FullPath));
    for (const std::string &frame :
         {"v2 TIT2=" + std::string(texts_.Title), std::string("v2 TPE1=The Artist"), std::string("v2 TALB=The Album"),
          std::string("v2 TRCK=3"), std::string("v2 TCON=Rock")})
      EXPECT_NE(tags.find(frame + "\n"), std::string::npos) << frame << " in\n" << tags;
    EXPECT_EQ(RunCommand("ffprobe -v error -show_entries format_tags=title,artist -of csv=p=0 " + Quoted(job.FullPath)),
              std::string(texts_.Title) + ",The Artist\n");
    Decoded d = DecodeWithFfmpeg(dir, job.FullPath);
    EXPECT_EQ(d.errors, "");
    EXPECT_EQ(d.frames, 1024 + (75 * 588 + 1023) / 1024 * 1024);
  }
}

TEST_F(AacWmaModules, WmaFileCarriesTheTextsAndTheBitrate) {
  TempDir dir;
  const uint32_t sectors = 777;
  for (uint32_t mode : {BW_CHANNEL_JOINT_STEREO, BW_CHANNEL_MONO}) {
    OutputJob job = Job(dir, sectors);
    job.ChannelMode = mode;
    job.Bitrate = 64;
    std::strcat(job.FileName, mode == BW_CHANNEL_MONO ? " mono" : "");
    EXPECT_EQ(RipThrough(Module(kWma), &job, sectors, 26),
              sectors * kSector);  // PCM bytes
    EXPECT_EQ(ProbeStream(job.FullPath, "codec_name"), "wmav2");
    EXPECT_EQ(ProbeStream(job.FullPath, "bit_rate"), "64000");
    EXPECT_EQ(ProbeStream(job.FullPath, "channels"), mode == BW_CHANNEL_MONO ? "1" : "2");
    Decoded d = DecodeWithFfmpeg(dir, job.FullPath);
    EXPECT_EQ(d.errors, "");
    EXPECT_GE(d.frames, static_cast<long>(sectors * 588));
    EXPECT_LE(d.frames,
              static_cast<long>(sectors * 588 + 2 * 2048));  // up to two frames of silence
    EXPECT_EQ(RunCommand("ffprobe -v error -show_entries "
                         "format_tags=title,artist,album,date,genre,comment "
                         "-of default=nw=1:nk=1 " +
                         Quoted(job.FullPath)),
              "Ærøskøbing “Song”\nThe Artist\nThe Album\nRock\n");
    // Empty Year and Comment cells give no attribute at all; the track number is always there.
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import mutagen.asf,sys; "
                         "t=mutagen.asf.ASF(sys.argv[1]).tags; "
                         "print(*sorted(k for k in t.keys() if not "
                         "k.startswith('WM/Enc')))\" " +
                         Quoted(job.FullPath)),
              "Author Title WM/AlbumTitle WM/Genre WM/TrackNumber\n");
  }
}

TEST_F(AacWmaModules, RecordsOutOfRangeFailOpenWithoutAFile) {
  struct Case {
    const char *module;
    const char *what;
    std::function<void(OutputJob *)> change;
  };
  const Case cases[] = {
      {kAac, "object type 2", [](OutputJob *) { gSettings.AACObjectType = 2; }},
      {kAac, "MPEG-2 LTP", [](OutputJob *) { gSettings.AACMpegVersion = 1; }},
      {kAac, "bitrate 1000", [](OutputJob *) { gSettings.AACBitrate = 1000; }},
      {kAac, "bandwidth 40000", [](OutputJob *) { gSettings.AACBandwidth = 40000; }},
      {kAac, "output format 7", [](OutputJob *) { gSettings.AACOutputFormat = 7; }},
      {kWma, "bitrate 8", [](OutputJob *j) { j->Bitrate = 8; }},
      {kWma, "bitrate 999", [](OutputJob *j) { j->Bitrate = 999; }},
      {kWma, "sample rate 7", [](OutputJob *j) { j->SampleRate = 7; }},
  };
  for (const Case &c : cases) {
    RestoreDefaults(gSettings, DriveAddress{});
    gSettings.WriteID3v2 = 0;
    TempDir dir;
    OutputJob job = Job(dir, 10);
    c.change(&job);
    EXPECT_EQ(Module(c.module)->Open(&job), 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(job.FullPath)) << c.what;
    EXPECT_EQ(Module(c.module)->Close(), 0) << c.what;  // what the engine may still call
  }
}

// A file that could not be written to the end (the disk filled up) fails Close
// instead of passing for a finished track. A child process runs with a file
// size limit of 64 KiB.
TEST_F(AacWmaModules, AFileCutShortByAFullDiskFailsClose) {
  for (const char *name : {kAac, kWma}) {
    TempDir dir;
    EXPECT_EQ(CloseOnFullDisk(Module(name), Job(dir, 3000)), 0) << name << " 1: Close reported success, 2: Open failed";
  }
}

}  // namespace
