// The FLAC and Opus plug-ins as the program loads them from its folder:
// registered through their export, given the host table, driven with an
// OutputJob; the files judged by flac, metaflac, opusdec, ffmpeg and mutagen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "output/modules/module_failure.h"
#include "output/modules/plugin_host.h"
#include "output/modules/registry.h"
#include "platform/paths.h"
#include "tests/codecs/encoder_support.h"

namespace {

const char kFlac[] = "FLAC (*.flac)";
const char kOpus[] = "Opus (*.opus)";
constexpr uint32_t kSector = 2352;

class PlugIns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(texts_.Year, "1999");
    SetConfigDir(config_.Path.string());
    SetPlugInTrackCount(12);
    RegisterOutputModulesIn(BW_PROGRAM_DIR);
  }
  void TearDown() override {
    UnloadOutputModules();
    SetPlugInTrackCount(0);
    SetConfigDir("");
  }

  static const OutputModule *Module(const char *name) {
    const OutputModule *m = gModuleRegistry.Slots[FindOutputModule(name)].Descriptor;
    return std::strcmp(m->DisplayName, name) == 0 ? m : nullptr;
  }
  void Settings(const std::string &ini) { WriteFile(config_ / "plugins.ini", {ini.begin(), ini.end()}); }

  OutputJob Job(const TempDir &dir, uint32_t sectors) { return texts_.Make(dir.Path.string(), sectors); }

  TempDir config_;
  TestJob texts_;
};

const std::string kExpectedComments =
    "ALBUM=The Album\nARTIST=The "
    "Artist\nDATE=1999\nGENRE=Rock\nTITLE=Ærøskøbing “Song”\n"
    "TRACKNUMBER=3\nTRACKTOTAL=12\n";

TEST_F(PlugIns, FlacDecodesBitExactlyWithTagsMd5AndSeekTable) {
  TempDir dir;
  const uint32_t sectors = 777;  // 10.4 s: not a whole number of FLAC blocks or of chunks
  OutputJob job = Job(dir, sectors);
  std::vector<int16_t> pcm;
  EXPECT_GT(RipThrough(Module(kFlac), &job, sectors, 26, &pcm), 0u);
  EXPECT_STREQ(job.FileName, "03 Song.flac");
  const std::string path = job.FullPath;

  int status = -1;
  RunCommand("flac -t -s " + Quoted(path) + " 2>&1", &status);
  EXPECT_EQ(status, 0);
  std::string decoded = dir / "decoded.raw";
  RunCommand("ffmpeg -nostdin -v error -y -i " + Quoted(path) + " -f s16le " + Quoted(decoded), &status);
  std::vector<uint8_t> bytes = ReadFile(decoded);
  ASSERT_EQ(bytes.size(), pcm.size() * 2);
  EXPECT_EQ(std::memcmp(bytes.data(), pcm.data(), bytes.size()), 0);

  std::string md5 = RunCommand("metaflac --show-md5sum " + Quoted(path));
  std::string expected = RunCommand("md5sum " + Quoted(decoded));
  EXPECT_EQ(md5.substr(0, 32), expected.substr(0, 32));
  EXPECT_NE(md5.substr(0, 32), std::string(32, '0'));
  EXPECT_EQ(RunCommand("metaflac --export-tags-to=- " + Quoted(path)),
            "TITLE=Ærøskøbing “Song”\nARTIST=The Artist\nALBUM=The "
            "Album\nDATE=1999\nGENRE=Rock\n"
            "TRACKNUMBER=3\nTRACKTOTAL=12\n");
  EXPECT_EQ(RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/output/read_comments.py " + Quoted(path)),
            kExpectedComments);
  std::string seekTable = RunCommand("metaflac --list --block-type=SEEKTABLE " + Quoted(path));
  EXPECT_NE(seekTable.find("seek points: 2"), std::string::npos) << seekTable;  // at 0 s and 10 s
}

TEST_F(PlugIns, FlacCompressionLevelIsASettingAndOutOfRangeFailsOpen) {
  TempDir dir;
  const uint32_t sectors = 300;
  std::vector<uint64_t> sizes;
  for (const char *level : {"0", "8"}) {
    Settings(std::string("[FLAC]\nCompressionLevel=") + level + "\n");
    OutputJob job = Job(dir, sectors);
    std::strcat(job.FileName, level);
    ASSERT_GT(RipThrough(Module(kFlac), &job, sectors, 26), 0u) << level;
    sizes.push_back(ReadFile(job.FullPath).size());
  }
  EXPECT_LT(sizes[1], sizes[0]);
  for (const char *bad : {"9", "-1", "five"}) {
    Settings(std::string("[FLAC]\nCompressionLevel=") + bad + "\n");
    OutputJob job = Job(dir, sectors);
    // A value that is not a number reads as the default; out of range refuses
    // the track.
    EXPECT_EQ(Module(kFlac)->Open(&job) != 0, std::string(bad) == "five") << bad;
    if (std::string(bad) == "five") Module(kFlac)->Close();
    // The plug-in says why, so the program need not blame missing files.
    const std::vector<std::string> why = TakeModuleFailureDetail();
    EXPECT_EQ(why, std::string(bad) == "five"
                       ? std::vector<std::string>{}
                       : std::vector<std::string>{"FLAC: CompressionLevel in plugins.ini must be 0 to 8"})
        << bad;
  }
}

TEST_F(PlugIns, AFlacTextThatIsNotUtf8FailsOpenWithTheReason) {
  TempDir dir;
  OutputJob job = Job(dir, 10);
  std::strcpy(texts_.Title, "Caf\xe9");  // ISO-8859-1: libFLAC refuses it
  EXPECT_EQ(Module(kFlac)->Open(&job), 0);
  EXPECT_EQ(TakeModuleFailureDetail(),
            std::vector<std::string>{"FLAC: the track's texts could not be stored (are they UTF-8?)"});
}

TEST_F(PlugIns, OpusDecodesToTheExactLengthWithTags) {
  TempDir dir;
  for (uint32_t sectors : {1u, 777u}) {  // one sector: shorter than the encoder's look-ahead
    OutputJob job = Job(dir, sectors);
    EXPECT_GT(RipThrough(Module(kOpus), &job, sectors, 26), 0u) << sectors;
    EXPECT_STREQ(job.FileName, "03 Song.opus");
    std::string wav = dir / "decoded.wav";
    int status = -1;
    RunCommand("opusdec --quiet --rate 44100 " + Quoted(job.FullPath) + " " + Quoted(wav) + " 2>&1", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(wav).size(), 44 + sectors * kSector) << sectors;
    EXPECT_EQ(RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/output/read_comments.py " + Quoted(job.FullPath)),
              kExpectedComments);
  }
}

// The bitrate setting gives the file opusenc gives at that bitrate from the
// same audio: the same unconstrained VBR, which lets the noise half of the
// test audio take well over the target (held near it, the file is 10 to 16 %
// smaller here).
TEST_F(PlugIns, OpusBitrateIsASettingAsOpusencUsesItAndOutOfRangeFailsOpen) {
  TempDir dir;
  const uint32_t sectors = 750;  // 10 s
  for (int kbps : {64, 160}) {
    Settings("[Opus]\nBitrate=" + std::to_string(kbps) + "\n");
    OutputJob job = Job(dir, sectors);
    std::vector<int16_t> pcm;
    ASSERT_GT(RipThrough(Module(kOpus), &job, sectors, 26, &pcm), 0u) << kbps;
    const std::string raw = dir / "audio.raw", reference = dir / "opusenc.opus";
    const auto *bytes = reinterpret_cast<const uint8_t *>(pcm.data());
    WriteFile(raw, {bytes, bytes + pcm.size() * 2});
    int status = -1;
    RunCommand(
        "opusenc --quiet --raw --raw-bits 16 --raw-rate 44100 "
        "--raw-chan 2 --bitrate " +
            std::to_string(kbps) + " " + Quoted(raw) + " " + Quoted(reference) + " 2>&1",
        &status);
    ASSERT_EQ(status, 0);
    // The two differ only in their comment headers.
    const double ours = ReadFile(job.FullPath).size(), theirs = ReadFile(reference).size();
    EXPECT_NEAR(ours / theirs, 1.0, 0.01) << kbps << " kbit/s: " << ours << " bytes against " << theirs;
  }
  for (const char *bad : {"5", "511"}) {
    Settings(std::string("[Opus]\nBitrate=") + bad + "\n");
    OutputJob job = Job(dir, sectors);
    EXPECT_EQ(Module(kOpus)->Open(&job), 0) << bad;
  }
}

// A file that could not be written to the end (the disk filled up) fails Close
// instead of passing for a finished track. A child process runs with a file
// size limit of 64 KiB.
TEST_F(PlugIns, AFileCutShortByAFullDiskFailsClose) {
  for (const char *name : {kFlac, kOpus}) {
    TempDir dir;
    EXPECT_EQ(CloseOnFullDisk(Module(name), Job(dir, 3000)), 0) << name << " 1: Close reported success, 2: Open failed";
  }
}

}  // namespace
