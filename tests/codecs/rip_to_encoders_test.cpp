// The demo disc ripped by brindleworth-cli through each encoder module: every track's file
// decodes without errors to the track's length, and the MP3 files carry the track's number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/cli/cli_runner.h"
#include "tests/codecs/encoder_support.h"

namespace {

const std::string kDemoDisc = BW_BINARY_DIR "/demo/demo.cue";

struct RipCase {
  const char* name;
  const char* module;
  std::vector<std::string> settings;
  const char* extension;
  long maxExtra;               // stereo frames a decoder may give back beyond the track (priming, padding)
  long framesPerSector = 588;  // 640 for a decoder that gives 48 kHz
};
void PrintTo(const RipCase& c, std::ostream* os) { *os << c.name; }

std::vector<long> TrackSectors(const std::string& config) {
  CliRun toc = RunCli({"--config-dir", config, "--set", "CDDBQueryMode=0", "--image", kDemoDisc, "--json", "toc"});
  std::istringstream lengths(JsonEval(toc.Out, "' '.join(str(t['length']) for t in d['tracks'])"));
  std::vector<long> sectors;
  for (long n; lengths >> n;) sectors.push_back(n);
  return sectors;
}

class RipThroughEncoder : public ::testing::TestWithParam<RipCase> {};

TEST_P(RipThroughEncoder, EveryTrackDecodesToItsLength) {
  const RipCase& c = GetParam();
  TempDir config, out;
  std::vector<long> sectors = TrackSectors(config.Path.string());
  ASSERT_EQ(sectors.size(), 4u);

  std::vector<std::string> args{"--config-dir", config.Path.string(), "--set", std::string("OutModule=") + c.module,
                                "--set",        "CDDBQueryMode=0",    "--set", "WriteID3v1=1",
                                "--set",        "WriteID3v2=1"};
  for (const std::string& s : c.settings) args.insert(args.end(), {"--set", s});
  args.insert(args.end(), {"--image", kDemoDisc, "rip", "--out", out.Path.string()});
  CliRun rip = RunCli(args);
  ASSERT_EQ(rip.Status, 0) << rip.Out << rip.Err;

  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(out.Path))
    if (entry.path().extension() == c.extension) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), sectors.size()) << rip.Out;
  TempDir scratch;
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    Decoded d = DecodeWithFfmpeg(scratch, files[i]);
    EXPECT_EQ(d.errors, "");
    long frames = sectors[i] * c.framesPerSector;
    EXPECT_GE(d.frames, frames);
    EXPECT_LE(d.frames, frames + c.maxExtra);
    if (std::string(c.extension) == ".mp3") {
      std::string tags = RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/codecs/read_tags.py " + Quoted(files[i]));
      EXPECT_NE(tags.find("v2 TRCK=" + std::to_string(i + 1) + "\n"), std::string::npos) << tags;
      EXPECT_NE(tags.find("v1 TRCK=" + std::to_string(i + 1) + "\n"), std::string::npos) << tags;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modules, RipThroughEncoder,
    ::testing::Values(
        RipCase{"LameAverage160", "LameEnc MPEG Layer 3 (*.mp3)", {"BitrateMode=3", "AvgBitrate=160"}, ".mp3", 0},
        RipCase{"BladeEnc128", "BladeEnc MPEG Layer 3 (*.mp3)", {"Bitrate=128"}, ".mp3", 2 * 1152},
        RipCase{"OggVorbis", "Ogg Vorbis (*.ogg)", {}, ".ogg", 0},
        // 1024 samples of priming, the last frame padded to 1024.
        RipCase{"Aac", "MPEG-AAC Advanced Audio Coding (*.aac)", {}, ".aac", 2047},
        // The last frame completed with silence, and one silent frame behind it.
        RipCase{"Wma", "Windows Media Audio (*.wma)", {"Bitrate=128"}, ".wma", 4095},
        RipCase{"CommandLineFlac", "Command Line Encoder Interface (*.*)", {"CmdProfile=flac"}, ".flac", 0},
        // The intermediate files kept beside the encoder's, under the tracks' own names.
        RipCase{"CommandLineKeptWav",
                "Command Line Encoder Interface (*.*)",
                {"CmdProfile=flac", "CmdDelete=0"},
                ".wav",
                0},
        RipCase{"FlacPlugIn", "FLAC (*.flac)", {}, ".flac", 0},
        RipCase{"MonkeysAudio", "Monkey's Audio Lossless Compressor (*.ape)", {"MACLevel=3000"}, ".ape", 0},
        // The last ADPCM block completed with silence.
        RipCase{"AcmMsAdpcm",
                "Audio Compression Manager (*.wav)",
                {"ACMCodec=MS-ADPCM", "ACMFormat=44,100 kHz, 4 Bit, Stereo"},
                ".wav",
                2035},
        // Opus decodes at 48 kHz; pre-skip and end trimming give the track's length exactly.
        RipCase{"OpusPlugIn", "Opus (*.opus)", {}, ".opus", 0, 640}),
    [](const ::testing::TestParamInfo<RipCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// An encoder that fails stops the job with its name, status and last lines in the job log; the
// intermediate WAV of the track stays.
TEST(RipThroughCommandLine, AFailingEncoderIsNamedInTheJobLogAndItsWavIsKept) {
  TempDir config, out;
  const std::string recorder = BW_BINARY_DIR "/tests/argv_recorder";
  WriteFile(config / "cmdline.ini", [&] {
    std::string ini =
        "[encoders]\nnumEncoders=1\nenc1=failing\n[failing]\nfilePath=" + recorder + "\nparams=%2 fail\next=rec\n";
    return std::vector<uint8_t>(ini.begin(), ini.end());
  }());
  CliRun rip = RunCli({"--config-dir", config.Path.string(), "--set", "OutModule=Command Line Encoder Interface (*.*)",
                       "--set", "CmdProfile=failing", "--set", "CDDBQueryMode=0", "--image", kDemoDisc, "rip", "--out",
                       out.Path.string()});
  EXPECT_NE(rip.Status, 0);
  const std::string all = rip.Out + rip.Err;
  EXPECT_NE(all.find(recorder + " exited with status 3"), std::string::npos) << all;
  EXPECT_NE(all.find("recorder: failing as asked"), std::string::npos) << all;
  std::vector<std::string> wavs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path))
    if (entry.path().extension() == ".wav") wavs.push_back(entry.path().string());
  ASSERT_EQ(wavs.size(), 1u) << all;
  EXPECT_GT(ReadFile(wavs[0]).size(), 44u);
}

}  // namespace
