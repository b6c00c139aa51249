// The BladeEnc, LAME and Ogg Vorbis output modules as the rip engine drives them: registered from
// a program folder, opened with an OutputJob, fed PCM in sectors, closed; the files judged by
// ffprobe, ffmpeg, mutagen and vorbiscomment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "config/settings.h"
#include "disc/track_list.h"
#include "output/modules/blade_module.h"
#include "output/modules/encoder_module.h"
#include "output/modules/lame_module.h"
#include "output/modules/registry.h"
#include "tags/genre_list.h"
#include "tests/codecs/encoder_support.h"

namespace {

const char kBlade[] = "BladeEnc MPEG Layer 3 (*.mp3)";
const char kLame[] = "LameEnc MPEG Layer 3 (*.mp3)";
const char kVorbis[] = "Ogg Vorbis (*.ogg)";
const std::string kNoVbrHeaderFolder = std::string(BW_BINARY_DIR) + "/tests/lame_enc_no_vbr_header";
constexpr uint32_t kSector = 2352;

// The track texts as the engine hands them over: 512-byte buffers read from the row.
struct JobTexts {
  char Title[512], Artist[512], Album[512], Year[512], Comment[512], Genre[512];
};

class EncoderModules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadGenreList(); }
  void SetUp() override {
    gSettings.WriteID3v1 = 1;
    gSettings.WriteID3v2 = 1;
    gTrackList.Clear();
    for (int row = 0; row < 3; ++row) gTrackList.InsertRow(row, "Track", kImageAudio);
    SetRow(2, {"Ærøskøbing Song", "", "", "The Artist", "The Album", "1999", "Rock", "Live"});
    UseFolder(BW_PROGRAM_DIR);
  }
  void TearDown() override {
    UnloadOutputModules();
    SetEncoderLibraryFolder("");
  }

  static void SetRow(int row, const std::vector<std::string>& cells) {
    for (int c = 0; c < kTrackListColumns; ++c) gTrackList.SetCell(row, c, cells[c]);
  }
  static void UseFolder(const std::string& folder) {
    RegisterOutputModulesIn(folder);
    SetEncoderLibraryFolder(folder);
  }
  static const OutputModule* Module(const char* name) {
    int index = FindOutputModule(name);
    const OutputModule* m = gModuleRegistry.Slots[index].Descriptor;
    return std::strcmp(m->DisplayName, name) == 0 ? m : nullptr;
  }

  // A job for row 2 (track 3) in dir, with the default settings' copies.
  OutputJob Job(const TempDir& dir) {
    OutputJob job{};
    job.Version = 1;
    std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", dir.Path.c_str());
    job.FileName = job.FullPath + std::strlen(job.FullPath);
    std::strcpy(job.FileName, "03 Song");
    job.TrackIndex = 2;
    job.Channels = 2;
    job.SampleRate = 44100;
    job.BitsPerSample = 16;
    const int columns[] = {kColTitle, kColArtist, kColAlbum, kColYear, kColComment, kColGenre};
    char* buffers[] = {texts_.Title, texts_.Artist, texts_.Album, texts_.Year, texts_.Comment, texts_.Genre};
    for (int i = 0; i < 6; ++i) SetTextField(buffers[i], 512, gTrackList.GetCell(2, columns[i]).c_str());
    job.Title = texts_.Title;
    job.Artist = texts_.Artist;
    job.Album = texts_.Album;
    job.Year = texts_.Year;
    job.Comment = texts_.Comment;
    job.Genre = texts_.Genre;
    job.GenreNumber = 17;
    job.ChannelMode = 1;
    job.Bitrate = 128;
    job.Original = 1;
    job.BitrateMode = 1;
    job.AvgBitrate = 128;
    return job;
  }

  // Open, Write in chunks of `chunk` sectors, Close. Returns the sum of Write's results.
  static uint32_t Rip(const OutputModule* m, OutputJob* job, uint32_t sectors, uint32_t chunk) {
    EXPECT_NE(m->Open(job), 0);
    std::vector<int16_t> pcm = TestAudio(sectors * 588);
    uint32_t sum = 0;
    for (uint32_t at = 0; at < sectors; at += chunk) {
      uint32_t n = std::min(chunk, sectors - at);
      sum += m->Write(pcm.data() + at * 1176, n * kSector);
    }
    EXPECT_NE(m->Close(), 0);
    return sum;
  }

  JobTexts texts_{};
};

TEST_F(EncoderModules, ListedAfterWavOnlyWhenTheirLibraryLoads) {
  auto names = [] {
    std::vector<std::string> n;
    for (const ModuleSlot& slot : gModuleRegistry.Slots) n.push_back(slot.Descriptor->DisplayName);
    return n;
  };
  std::vector<std::string> all = names();
  auto at = std::find(all.begin(), all.end(), kBlade);
  ASSERT_EQ(at - all.begin(), 2);
  EXPECT_EQ(*(at + 1), kLame);
  EXPECT_EQ(*(at + 2), kVorbis);

  TempDir empty;
  UseFolder(empty.Path.string());
  all = names();
  for (const char* name : {kBlade, kLame, kVorbis}) EXPECT_EQ(std::count(all.begin(), all.end(), name), 0);

  // A LAME library without beWriteVBRHeader is listed, but no track ever opens with it.
  UseFolder(kNoVbrHeaderFolder);
  all = names();
  EXPECT_EQ(std::count(all.begin(), all.end(), kLame), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), kBlade), 0);
  TempDir dir;
  for (int attempt = 0; attempt < 2; ++attempt) {
    OutputJob job = Job(dir);
    EXPECT_EQ(Module(kLame)->Open(&job), 0);
  }
}

struct Mp3Case {
  const char* name;
  const char* module;
  uint32_t bitrateMode, bitrate, avgBitrate, vbrQuality, channelMode;
  bool vbrHeader;
  int channels;
};
void PrintTo(const Mp3Case& c, std::ostream* os) { *os << c.name; }

class Mp3Modules : public EncoderModules, public ::testing::WithParamInterface<Mp3Case> {};

// Tags at both ends, the bitrate mode visible to the decoder, and every sample back.
TEST_P(Mp3Modules, WriteTaggedFilesThatDecode) {
  const Mp3Case& c = GetParam();
  const OutputModule* m = Module(c.module);
  ASSERT_NE(m, nullptr);
  TempDir dir;
  OutputJob job = Job(dir);
  job.BitrateMode = c.bitrateMode;
  job.Bitrate = static_cast<uint16_t>(c.bitrate);
  job.AvgBitrate = c.avgBitrate;
  job.VBRQuality = c.vbrQuality;
  job.ChannelMode = c.channelMode;
  const uint32_t sectors = 40 * 5 + 7;  // the last Write is not a whole number of chunks
  EXPECT_GT(Rip(m, &job, sectors, 40), 0u);
  EXPECT_STREQ(job.FileName, "03 Song.mp3");
  std::string path = job.FullPath;

  std::vector<uint8_t> file = ReadFile(path);
  ASSERT_GT(file.size(), 200u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 5), std::string("ID3\x03\x00", 5));
  std::vector<uint8_t> v1(file.end() - 128, file.end());
  EXPECT_EQ(std::string(v1.begin(), v1.begin() + 3), "TAG");
  EXPECT_EQ(v1[125], 0);
  EXPECT_EQ(v1[126], 3);   // track 3
  EXPECT_EQ(v1[127], 17);  // Rock
  EXPECT_EQ(RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/codecs/read_tags.py " + Quoted(path)),
            "v2 version=2.3\n"
            "v2 TIT2=Ærøskøbing Song\n"
            "v2 TPE1=The Artist\n"
            "v2 TALB=The Album\n"
            "v2 TYER=1999\n"
            "v2 TCON=(17)rock\n"
            "v2 COMM[eng:]=Live\n"
            "v2 TRCK=3\n"
            "v2 TENC=Brindleworth 1.4\n"
            "v1 COMM=Live\n"
            "v1 TALB=The Album\n"
            "v1 TCON=17\n"  // mutagen gives the genre byte as a number
            "v1 TDRC=1999\n"
            "v1 TIT2=Ærøskøbing Song\n"
            "v1 TPE1=The Artist\n"
            "v1 TRCK=3\n");

  std::vector<uint8_t> head(file.begin(), file.begin() + 8192);
  bool xing = std::search(head.begin(), head.end(), "Xing", "Xing" + 4) != head.end();
  EXPECT_EQ(xing, c.vbrHeader);
  EXPECT_EQ(ProbeStream(path, "channels"), std::to_string(c.channels));
  std::vector<int> sizes = PacketSizes(path);
  std::set<int> distinct(sizes.begin(), sizes.end());
  EXPECT_EQ(distinct.size() <= 2, !c.vbrHeader);
  Decoded d = DecodeWithFfmpeg(dir, path);
  EXPECT_EQ(d.errors, "");
  long frames = sectors * 588;
  if (c.vbrHeader) {
    EXPECT_EQ(d.frames, frames);
  } else {
    EXPECT_GE(d.frames, frames);
    EXPECT_LE(d.frames, frames + 2 * 1152);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, Mp3Modules,
                         ::testing::Values(Mp3Case{"LameCbr192", kLame, 1, 192, 128, 0, 2, false, 2},
                                           Mp3Case{"LameAbr160", kLame, 3, 128, 160, 0, 1, true, 2},
                                           Mp3Case{"LameVbr", kLame, 2, 32, 128, 2, 1, true, 2},
                                           Mp3Case{"LameMono", kLame, 1, 128, 128, 0, 4, false, 1},
                                           Mp3Case{"BladeCbr160", kBlade, 1, 160, 128, 0, 2, false, 2},
                                           Mp3Case{"BladeMono", kBlade, 1, 96, 128, 0, 4, false, 1}),
                         [](const ::testing::TestParamInfo<Mp3Case>& p) { return std::string(p.param.name); });

// Tracks of one and two sectors (real discs have them) are shorter than the library's chunk and
// than the encoder's first frame: the one Write the engine makes must not read as a failure (0),
// and every sample comes back.
TEST_F(EncoderModules, TracksOfOneAndTwoSectorsAreEncoded) {
  TempDir dir;
  // ffmpeg stops trimming the encoder's padding from a file this short once an ID3v1 tag follows.
  gSettings.WriteID3v1 = 0;
  for (const char* name : {kLame, kBlade}) {
    for (uint32_t sectors : {1u, 2u}) {
      SCOPED_TRACE(std::string(name) + ", sectors " + std::to_string(sectors));
      OutputJob job = Job(dir);
      job.BitrateMode = std::strcmp(name, kLame) == 0 ? 3 : 1;  // LAME's tag tells its exact length
      job.AvgBitrate = 160;
      EXPECT_GT(RipThrough(Module(name), &job, sectors, sectors), 0u);
      const long frames = DecodeWithFfmpeg(dir, job.FullPath).frames;
      EXPECT_GE(frames, long(sectors * 588));
      EXPECT_LE(frames, long(sectors * 588) + (std::strcmp(name, kLame) == 0 ? 0 : 2 * 1152));
    }
  }
}

// Settings the encoder refuses fail Open and leave nothing open; the next track opens cleanly.
TEST_F(EncoderModules, RefusedSettingsFailOpen) {
  struct Bad {
    const char* what;
    uint32_t bitrateMode, bitrate, avgBitrate, vbrQuality, channelMode;
  };
  const Bad cases[] = {{"bitrate 193", 1, 193, 128, 0, 1},
                       {"VBR quality 10", 2, 128, 128, 10, 1},
                       {"average 2 kbit/s", 3, 0, 2, 0, 1},
                       {"channel mode 0", 1, 128, 128, 0, 0},
                       {"bitrate 1000", 1, 1000, 128, 0, 1}};
  TempDir dir;
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    for (const char* name : {kLame, kBlade}) {
      OutputJob job = Job(dir);
      job.BitrateMode = b.bitrateMode;
      job.Bitrate = static_cast<uint16_t>(b.bitrate);
      job.AvgBitrate = b.avgBitrate;
      job.VBRQuality = b.vbrQuality;
      job.ChannelMode = b.channelMode;
      if (std::strcmp(name, kBlade) == 0 && b.bitrateMode != 1) continue;  // BladeEnc is CBR only
      const OutputModule* m = Module(name);
      EXPECT_EQ(m->Open(&job), 0) << name;
      std::vector<int16_t> pcm = TestAudio(588);
      EXPECT_EQ(m->Write(pcm.data(), kSector), 0u);
    }
  }
  OutputJob job = Job(dir);
  EXPECT_GT(Rip(Module(kLame), &job, 40, 40), 0u);
}

// A file that could not be written to the end (the disk filled up) fails Close instead of
// passing for a finished track. A child process runs with a file size limit of 64 KiB.
TEST_F(EncoderModules, AFileCutShortByAFullDiskFailsClose) {
  TempDir dir;
  OutputJob job = Job(dir);
  job.Bitrate = 192;
  EXPECT_EQ(CloseOnFullDisk(Module(kLame), job), 0) << "1: Close reported success, 2: Open failed";
}

// An Ogg file carries comments, not ID3 tags, even with both tag settings on.
TEST_F(EncoderModules, OggFilesCarryCommentsInsteadOfId3Tags) {
  TempDir dir;
  OutputJob job = Job(dir);
  const uint32_t sectors = 100;
  EXPECT_GT(Rip(Module(kVorbis), &job, sectors, 40), 0u);
  EXPECT_STREQ(job.FileName, "03 Song.ogg");
  std::vector<uint8_t> file = ReadFile(job.FullPath);
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "OggS");
  EXPECT_NE(std::string(file.end() - 128, file.end() - 125), "TAG");
  EXPECT_EQ(RunCommand("vorbiscomment -l " + Quoted(job.FullPath)),
            "TITLE=Ærøskøbing Song\nALBUM=The Album\nARTIST=The "
            "Artist\nGENRE=Rock\nDATE=1999\nTRACKNUMBER=3\nCOMMENT=Live\n");
  Decoded d = DecodeWithFfmpeg(dir, job.FullPath);
  EXPECT_EQ(d.errors, "");
  EXPECT_EQ(d.frames, static_cast<long>(sectors * 588));
}

// The records' bytes at the offsets other libraries rely on.
TEST(EncoderRecords, CarryTheJobsSettingsAtTheirOffsets) {
  auto le32 = [](const void* record, size_t at) {
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(record) + at, 4);
    return v;
  };
  OutputJob job{};
  job.SampleRate = 44100;
  job.ChannelMode = 2;
  job.Bitrate = 192;
  job.MaxBitrate = 256;
  job.BitrateMode = 1;
  job.VBRQuality = 3;
  job.AvgBitrate = 160;
  job.Private = 1;
  BE_CONFIG_LAME_RECORD cbr = LameRecord(job);
  EXPECT_EQ(le32(&cbr, 0), 256);
  EXPECT_EQ(le32(&cbr, 8), 331);
  EXPECT_EQ(le32(&cbr, 12), 44100);
  EXPECT_EQ(le32(&cbr, 20), 1);
  EXPECT_EQ(le32(&cbr, 24), 192);
  EXPECT_EQ(le32(&cbr, 28), 256);
  EXPECT_EQ(le32(&cbr, 48), 1);
  for (size_t at : {64, 68, 72, 76}) EXPECT_EQ(le32(&cbr, at), 0) << at;
  EXPECT_EQ(le32(&cbr, 80), -1);

  job.BitrateMode = 3;
  BE_CONFIG_LAME_RECORD abr = LameRecord(job);
  EXPECT_EQ(le32(&abr, 64), 1);
  EXPECT_EQ(le32(&abr, 68), 1);
  EXPECT_EQ(le32(&abr, 72), 0);
  EXPECT_EQ(le32(&abr, 76), 160000);
  EXPECT_EQ(le32(&abr, 80), 4);

  job.BitrateMode = 2;
  BE_CONFIG_LAME_RECORD vbr = LameRecord(job);
  EXPECT_EQ(le32(&vbr, 72), 3);
  EXPECT_EQ(le32(&vbr, 76), 0);
  EXPECT_EQ(le32(&vbr, 80), 2);

  job.BitrateMode = 7;
  BE_CONFIG_LAME_RECORD unknown = LameRecord(job);
  EXPECT_EQ(le32(&unknown, 80), 0);

  job.ChannelMode = 4;
  BE_CONFIG_LAME_RECORD mono = LameRecord(job);
  EXPECT_EQ(le32(&mono, 20), 3);
  BE_CONFIG_MP3_RECORD blade = BladeRecord(job);
  const auto* b = reinterpret_cast<const uint8_t*>(&blade);
  EXPECT_EQ(b[8], 3);
  EXPECT_EQ(b[9] | b[10] << 8, 192);
  EXPECT_EQ(le32(&blade, 11), 1);
}

}  // namespace
