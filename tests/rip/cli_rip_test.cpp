// brindleworth-cli rip, verify and modules as a user runs them, checked with cksfv and ffprobe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/output/test_support.h"
#include "tools/demo_disc/disc_writer.h"

namespace {

const std::string kCli = std::string(BW_PROGRAM_DIR) + "/brindleworth-cli";

class CliRip : public ::testing::Test {
 protected:
  // Runs the CLI with the test's own config dir on the given image; returns stdout.
  std::string Cli(const std::string& image, const std::string& arguments, int* status) {
    return RunCommand(kCli + " --config-dir '" + (dir_ / "config") + "' --image '" + image +
                          "' --set CDDBQueryMode=0 --set CDText=1 " + arguments + " 2>'" + (dir_ / "stderr") + "'",
                      status);
  }
  std::string Stored() {
    std::ifstream in(dir_ / "config/settings.reg");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Writes the image NAME.cue of synthetic tracks (seconds each) for a drive of the
  // profile; false when it cannot.
  bool WriteImage(const std::string& name, const std::string& profile, const std::vector<int>& seconds) {
    DiscSpec spec;
    spec.Folder = dir_.Path.string();
    spec.Name = name;
    spec.Profile = profile;
    for (int each : seconds) spec.Tracks.push_back({each, false, ""});
    std::string error;
    return WriteDisc(spec, &error);
  }
  TempDir dir_;
  const std::string demo_ = std::string(BW_BINARY_DIR) + "/demo/demo.cue";
};

}  // namespace

TEST_F(CliRip, DemoDiscToWavWithPlaylistAndSfvThatOtherToolsAccept) {
  int status = -1;
  std::string json = Cli(demo_,
                         "--set 'OutModule=Microsoft Waveform (*.wav)' --set SFV=1 --set Playlist=1 --json rip "
                         "--tracks 1,3-4 --out '" +
                             (dir_ / "music") + "'",
                         &status);
  EXPECT_EQ(status, 0) << json;
  EXPECT_EQ(
      json.rfind("{\"ok\":true,\"log\":[{\"type\":2,\"text\":\"Ripping track 1 as '01 Morning Chords.wav'...\"}", 0),
      0u)
      << json;
  const std::string folder = dir_ / "music/The Synthetic Quartet - Brindleworth Demo Disc";
  EXPECT_NE(json.find("\"files\":[\"" + folder + "/The Synthetic Quartet - Brindleworth Demo Disc.m3u\",\"" + folder +
                      "/01 Morning Chords.wav\""),
            std::string::npos)
      << json;
  const std::string sfv = "The Synthetic Quartet - Brindleworth Demo Disc.sfv";
  const std::string lists = folder + "/The Synthetic Quartet - Brindleworth Demo Disc.";
  EXPECT_NE(
      json.find("/04 Closing Dance.wav\",\"" + lists + "log\",\"" + lists + "cue\",\"" + folder + "/" + sfv + "\"]"),
      std::string::npos)
      << json;
  RunCommand("cd '" + folder + "' && cksfv -q -f '" + sfv + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Cli(demo_, "verify '" + folder + "/" + sfv + "'", &status),
            "Verifying 01 Morning Chords.wav...\nFile check Ok!\nVerifying 03 Quiet Hours.wav...\nFile check Ok!\n"
            "Verifying 04 Closing Dance.wav...\nFile check Ok!\n");
  EXPECT_EQ(status, 0);
  // The INFO chunk's texts as an independent reader sees them.
  EXPECT_EQ(RunCommand("ffprobe -v error -show_entries format_tags=artist,title:stream=duration_ts -of csv=p=0 '" +
                       folder + "/03 Quiet Hours.wav'"),
            "661500\nThe Synthetic Quartet,Quiet Hours\n");

  // A damaged file fails verification.
  {
    std::fstream(folder + "/03 Quiet Hours.wav", std::ios::in | std::ios::out | std::ios::binary).seekp(5000).put('!');
  }
  EXPECT_NE(Cli(demo_, "verify '" + folder + "/" + sfv + "'", &status).find("File is invalid!"), std::string::npos);
  EXPECT_EQ(status, 1);
}

TEST_F(CliRip, KeepsTheDetectedReadMethodButNotTheRunsOverrides) {
  int status = -1;
  Cli(demo_, "--set FilenameFmt=%2 rip --tracks 2 --out '" + (dir_ / "music") + "'", &status);
  EXPECT_EQ(status, 0);
  const std::string stored = Stored();
  EXPECT_NE(stored.find("\"ReadMethod\"=dword:00000000"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"FilenameFmt\"=\"%1 %2\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"CDDBQueryMode\"=dword:00000001"), std::string::npos) << stored;
}

TEST_F(CliRip, BadTrackListsAreUsageErrors) {
  for (const char* list : {"0", "5", "2-1", "1,,2", "x", "1-", "3-9"}) {
    int status = -1;
    Cli(demo_, std::string("rip --tracks '") + list + "' --out '" + (dir_ / "music") + "'", &status);
    EXPECT_EQ(status, 2) << list;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "music"));
}

TEST_F(CliRip, InterruptTerminateAndHangUpCancelTheJobAndRemoveTheUnfinishedFile) {
  // A drive limited to real time, so that the job is still running when the signal comes.
  ASSERT_TRUE(WriteImage("slow", "read.MMC = audio\nspeed = 1\n", {20, 5}));
  const std::string rip = kCli + " --config-dir '" + (dir_ / "config") + "' --image '" + (dir_ / "slow.cue") +
                          "' --set CDDBQueryMode=0 --set ReadMethod=0 --set SFV=1 --set Playlist=1 rip --out '" +
                          (dir_ / "music") + "'";
  for (const char* signal : {"INT", "TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove_all(dir_ / "music");
    int status = -1;
    // The signal once the first track is being ripped, then a second one that must change nothing.
    const std::string log = dir_ / "log";
    std::string out = RunCommand("(" + rip + " >'" + log + "' & pid=$!; for i in $(seq 600); do grep -q Ripping '" +
                                     log + "' && break; sleep 0.1; done; kill -" + signal + " $pid; sleep 0.2; kill -" +
                                     signal + " $pid; wait $pid; echo rc=$?; cat '" + log + "')",
                                 &status);
    EXPECT_NE(out.find("Ripping track 1 as '01 Track 1.raw'...\n"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("rc=1\n", 0), 0u) << out;
    EXPECT_NE(out.find("Track 1 was cancelled; its unfinished file was removed.\nOperation canceled by user.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Ripping track 2"), std::string::npos) << out;
    // No file is left: not the cut-short track, not a playlist or SFV file of no track.
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "music")) << out;
  }
}

TEST_F(CliRip, ACancelMidTrackLeavesNoFileOfTheCompressingModules) {
  // The modules that keep a codec's state across Write calls: the cancelled track's file, opened
  // and partly written, must be gone, and no module may claim it.
  ASSERT_TRUE(WriteImage("slow", "read.MMC = audio\nspeed = 1\n", {20}));
  const struct {
    const char* module;
    const char* file;
  } cases[] = {{"Audio Compression Manager (*.wav)", "01 Track 1.wav"},
               {"FLAC (*.flac)", "01 Track 1.flac"},
               {"Opus (*.opus)", "01 Track 1.opus"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    std::filesystem::remove_all(dir_ / "music");
    const std::string rip = kCli + " --config-dir '" + (dir_ / "config") + "' --image '" + (dir_ / "slow.cue") +
                            "' --set CDDBQueryMode=0 --set ReadMethod=0 --set 'OutModule=" + c.module +
                            "' --set ACMCodec=MS-ADPCM --set 'ACMFormat=44,100 kHz, 4 Bit, Stereo' rip --out '" +
                            (dir_ / "music") + "'";
    const std::string log = dir_ / "log";
    int status = -1;
    // The signal once the file (at its partial name) has grown past its header, so that the codec
    // holds audio.
    const std::string music = dir_ / "music";
    std::string out =
        RunCommand("(" + rip + " >'" + log + "' & pid=$!; for i in $(seq 600); do [ -n \"$(find '" + music +
                       "' -type f -size +20k 2>/dev/null)\" ] && break; sleep 0.1; done; kill -INT "
                       "$pid; wait $pid; echo rc=$?; cat '" +
                       log + "')",
                   &status);
    EXPECT_EQ(out.rfind("rc=1\n", 0), 0u) << out;
    EXPECT_NE(out.find("Ripping track 1 as '" + std::string(c.file) + "'...\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Track 1 was cancelled; its unfinished file was removed.\n"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "music")) << out;
  }
}

TEST_F(CliRip, AClosedStdoutDoesNotEndTheRip) {
  int status = -1;
  const std::string first =
      Cli(demo_, "--set UseDirTemplate=0 rip --tracks 1-2 --out '" + (dir_ / "music") + "' | head -1", &status);
  EXPECT_EQ(first, "Ripping track 1 as '01 Morning Chords.raw'...\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "music"), {}), 4)
      << "both tracks (and the rip log and cue sheet) were written after the reader went away";
}

TEST_F(CliRip, ModulesInRegistryOrder) {
  int status = -1;
  std::string names = Cli(demo_, "modules", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(names.rfind("Raw Audio Data (*.raw)\nMicrosoft Waveform (*.wav)\n", 0), 0u) << names;
}

// A disk that fills up mid-track: on a real 1 MB file system (where the test may mount one), under
// a file size limit and with ENOSPC from a preloaded shim, the rip fails, exits 1 and leaves and lists no file of the
// track.
TEST_F(CliRip, AFullDiskFailsTheRipAndClaimsNoFile) {
  const std::string out = dir_ / "full";
  std::filesystem::create_directories(out);
  const std::string rip = kCli + " --config-dir '" + (dir_ / "config") + "' --image '" + demo_ +
                          "' --set CDDBQueryMode=0 --set SFV=0 --set Playlist=0 --set UseDirTemplate=0"
                          " --set 'OutModule=Microsoft Waveform (*.wav)' --json rip --tracks 1 --out '" +
                          out + "'";
  const std::string record = " > '" + (dir_ / "json") + "' 2>/dev/null; echo \\$? > '" + (dir_ / "status") +
                             "'; ls -A '" + out + "' > '" + (dir_ / "listing") + "'";
  const struct {
    const char* limit;
    std::string command;
  } limits[] = {
      {"file size limit", "sh -c \"trap '' XFSZ; ulimit -f 2000; " + rip + record + "\""},
      {"1 MB file system",
       "unshare -m sh -c \"mount -t tmpfs -o size=1m tmpfs '" + out + "' && " + rip + record + "\""},
      // Writes below the folder fail with ENOSPC after 1 MB, where no file system can be mounted.
      {"ENOSPC after 1 MB", "BW_FULL_UNDER='" + std::filesystem::canonical(out).string() +
                                "/' BW_FULL_AFTER=1000000 "
                                "LD_PRELOAD='" BW_FULL_DISK_SHIM "' ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}"
                                "verify_asan_link_order=0 sh -c \"" +
                                rip + record + "\""},
  };
  // The program loads every library of its folder when it looks for plug-ins.
  EXPECT_NE(std::filesystem::path(BW_FULL_DISK_SHIM).parent_path(), std::filesystem::path(BW_PROGRAM_DIR));
  for (const auto& l : limits) {
    SCOPED_TRACE(l.limit);
    std::filesystem::remove(dir_ / "status");
    RunCommand(l.command + " 2>/dev/null");
    const std::string status = ReadText(dir_ / "status");
    if (status.empty()) {
      std::printf("[  NOTE    ] %s: could not be set up here\n", l.limit);  // mounting needs root
      continue;
    }
    EXPECT_EQ(status, "1\n");
    const std::string json = ReadText(dir_ / "json");
    EXPECT_NE(json.find("\"ok\":false"), std::string::npos) << json;
    EXPECT_EQ(json.find("ripped successfully"), std::string::npos) << json;
    EXPECT_NE(json.find("\"files\":[]"), std::string::npos) << json;
    // The error names the track's file and the system's reason.
    EXPECT_NE(json.find("\"detail\":\"" + out + "/01 "), std::string::npos) << json;
    EXPECT_EQ(ReadText(dir_ / "listing"), "") << "the cut-short file is removed";
  }
}

TEST_F(CliRip, EveryTrackEndsWithItsVerdictAndTheExitStatusFollowsThem) {
  // Sectors 100 to 102 of track 1 never read.
  ASSERT_TRUE(WriteImage("scratched", "read.MMC = audio\nerror = 100 103 permanent\n", {2, 2}));
  const std::string image = dir_ / "scratched.cue", music = dir_ / "music";
  const std::string raw = "--set ReadMethod=0 --set 'OutModule=Raw Audio Data (*.raw)' --set UseDirTemplate=0 ";
  int status = -1;

  // Read once in fast mode: unverified, and no reason to fail the run.
  std::string out = Cli(demo_, raw + "rip --tracks 1-2 --out '" + music + "'", &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Track 1 ripped: unverified \u2014 read once; nothing to compare it with\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("ripped successfully"), std::string::npos) << out;
  EXPECT_NE(out.find("\n2 tracks: 2 unverified\nRipped 2 of 2 selected tracks"), std::string::npos) << out;
  // The copy CRC is the CRC-32 of the audio as written, here the whole RAW file.
  const std::string json = Cli(demo_, raw + "--json rip --tracks 2 --out '" + music + "'", &status);
  EXPECT_EQ(status, 0) << json;
  const std::string crc = RunCommand(
      "/usr/bin/python3 -c 'import glob,sys,zlib; print(\"%08X\" % zlib.crc32(open(glob.glob(sys.argv[1] + \"/02 "
      "*.raw\")[0], \"rb\").read()))' '" +
      music + "'");
  EXPECT_NE(json.find("\"tracks\":[{\"number\":2,\"file\":\"02 "), std::string::npos) << json;
  EXPECT_NE(json.find("\"verdict\":\"unverified\",\"reasons\":[\"read once; nothing to compare it with\"],"
                      "\"accuraterip\":\"not asked\",\"copy_crc\":\"" +
                      crc.substr(0, 8) + "\",\"test_crc\":\"\"}]"),
            std::string::npos)
      << json << crc;

  // Paranoia mode gives up on the unreadable sectors: the track is suspicious, the run exits 3.
  out = Cli(image, raw + "--set RipMode=2 --set ParanoiaRetries=5 rip --out '" + music + "'", &status);
  EXPECT_EQ(status, 3) << out;
  EXPECT_NE(out.find("Track 1 ripped: suspicious \u2014 "), std::string::npos) << out;
  EXPECT_NE(out.find("\n2 tracks: 1 unverified, 1 suspicious\n"), std::string::npos) << out;
}
