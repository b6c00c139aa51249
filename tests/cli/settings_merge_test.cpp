// Two processes on one config dir: each writes only the values it changed, under the file's lock,
// so that neither loses the other's change.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tests/cli/cli_fixture.h"
#include "tests/drive/test_discs.h"
#include "tests/output/test_support.h"

namespace {

std::string Dword(const char* name, unsigned value) {
  char line[64];
  std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\n", name, value);
  return line;
}

TEST_F(CliTest, ConcurrentSettingsWritesLoseNothing) {
  // Four processes at once per round, two on settings.reg and two on plugins.ini; each round's
  // values are new, so a value lost in any round shows in that round's files.
  for (unsigned round = 1; round <= 8; ++round) {
    const std::vector<std::vector<std::string>> writers = {
        {"settings", "set", "ProxyPort=" + std::to_string(1000 + round)},
        {"settings", "set", "MaxBitrate=" + std::to_string(round)},
        {"settings", "set", "Opus.Bitrate=" + std::to_string(100 + round)},
        {"settings", "set", "FLAC.CompressionLevel=" + std::to_string(round % 9)},
    };
    std::vector<CliRun> runs(writers.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < writers.size(); ++i) threads.emplace_back([&, i] { runs[i] = Run(writers[i]); });
    for (std::thread& thread : threads) thread.join();
    for (const CliRun& run : runs) ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string settings = SettingsFile();
    EXPECT_NE(settings.find(Dword("ProxyPort", 1000 + round)), std::string::npos) << "round " << round;
    EXPECT_NE(settings.find(Dword("MaxBitrate", round)), std::string::npos) << "round " << round;
    const std::string plugins = ReadText(config + "/plugins.ini");
    EXPECT_NE(plugins.find("Bitrate=" + std::to_string(100 + round) + "\n"), std::string::npos) << plugins;
    EXPECT_NE(plugins.find("CompressionLevel=" + std::to_string(round % 9) + "\n"), std::string::npos) << plugins;
  }
}

TEST_F(CliTest, ARipsEndKeepsASettingSavedDuringIt) {
  // The rip detects the read method (none is stored) and saves it when it ends; a value set
  // while it runs must survive that save.
  TestDisc disc;
  disc.Tracks = {{false, 150}};
  disc.Profile = "speed = 2\n";  // one second of reading
  const std::string cue = Disc("slow-rip", disc);
  const std::string out = MakeTempFolder();
  CliRun rip;
  std::thread ripping([&] { rip = Run({"--image", cue, "--set", "UseDirTemplate=0", "rip", "--out", out}); });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::filesystem::is_empty(out) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const CliRun set = Run({"settings", "set", "CDDBEmail=ripper@example.org"});
  ripping.join();
  ASSERT_EQ(rip.Status, 0) << rip.Err;
  ASSERT_EQ(set.Status, 0) << set.Err;
  EXPECT_NE(rip.Out.find("Ripped 1 of 1"), std::string::npos) << rip.Out;
  const std::string settings = SettingsFile();
  EXPECT_NE(settings.find("\"CDDBEmail\"=\"ripper@example.org\"\n"), std::string::npos) << settings;
  EXPECT_EQ(settings.find(Dword("ReadMethod", 0xFFFFFFFFu)), std::string::npos) << "the detected method is kept";
  EXPECT_NE(settings.find("\"ReadMethod\"=dword:"), std::string::npos) << settings;
}

}  // namespace
