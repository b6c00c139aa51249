// A re-rip into the folder of an earlier rip, stopped at random moments by Ctrl-C, a polite kill
// and a hard one, must lose nothing of the earlier rip: its files still check against its SFV
// file (with cksfv), the lists in the folder name only whole files, and what a killed run left at
// partial names is gone after the next run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/output/test_support.h"
#include "tools/demo_disc/disc_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

class InterruptedReRip : public ::testing::Test {
 protected:
  void SetUp() override {
    DiscSpec spec;
    spec.Folder = dir_.Path.string();
    spec.Name = "disc";
    // A drive paced at 8x: a whole rip takes about a second, long enough to be hit anywhere.
    spec.Profile = "read.MMC = audio\nspeed = 8\n";
    spec.Tracks = {{2, false, ""}, {2, false, ""}, {2, false, ""}, {2, false, ""}};
    std::string error;
    ASSERT_TRUE(WriteDisc(spec, &error)) << error;
  }

  // Starts a rip of the whole disc into music/, with every list the job writes.
  pid_t StartRip() {
    const std::vector<std::string> args = {std::string(BW_PROGRAM_DIR) + "/brindleworth-cli",
                                           "--config-dir",
                                           dir_ / "config",
                                           "--image",
                                           dir_ / "disc.cue",
                                           "--set",
                                           "CDDBQueryMode=0",
                                           "--set",
                                           "ReadMethod=0",
                                           "--set",
                                           "SFV=1",
                                           "--set",
                                           "Playlist=1",
                                           "--set",
                                           "RipLog=1",
                                           "--set",
                                           "CueSheet=1",
                                           "--set",
                                           "UseDirTemplate=0",
                                           "--set",
                                           "OutModule=Microsoft Waveform (*.wav)",
                                           "rip",
                                           "--out",
                                           music_};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // The rip's wait status; a rip that hangs is killed and fails the test.
  int Wait(pid_t pid) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the rip did not end";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
  }

  std::vector<std::string> Listing(const std::string& part) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(music_)) {
      const std::string name = entry.path().filename().string();
      if (name.find(part) != std::string::npos) names.push_back(name);
    }
    return names;
  }

  // cksfv's verdict on an SFV file for the files of the music folder.
  bool Verifies(const std::string& sfv) {
    int status = -1;
    RunCommand("cksfv -q -C '" + music_ + "' -f '" + sfv + "' >/dev/null 2>&1", &status);
    return status == 0;
  }

  // Every file the playlist names is there.
  void ExpectPlaylistOfExistingFiles() {
    std::ifstream playlist(music_ + "/playlist.m3u");
    std::string line;
    while (std::getline(playlist, line))
      if (!line.empty() && line[0] != '#') {
        EXPECT_TRUE(std::filesystem::exists(music_ + "/" + line)) << line;
      }
  }

  TempDir dir_;
  const std::string music_ = dir_ / "music";
};

}  // namespace

TEST_F(InterruptedReRip, LosesNothingOfTheEarlierRip) {
  const auto started = Clock::now();
  int status = Wait(StartRip());
  const auto ripTime = Clock::now() - started;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string earlier = dir_ / "earlier.sfv";
  std::filesystem::copy_file(music_ + "/crc.sfv", earlier);
  ASSERT_TRUE(Verifies(earlier));
  ASSERT_EQ(Listing(".wav").size(), 4u);

  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::milliseconds>(ripTime).count());
  const int signals[] = {SIGINT, SIGTERM, SIGKILL};
  int killed = 0;
  for (int run = 0; run < 24; ++run) {
    const int signal = signals[run % 3];
    const long after = moment(random);
    SCOPED_TRACE("run " + std::to_string(run) + ": signal " + std::to_string(signal) + " after " +
                 std::to_string(after) + " ms");
    const pid_t pid = StartRip();
    std::this_thread::sleep_for(std::chrono::milliseconds(after));
    kill(pid, signal);
    status = Wait(pid);
    killed += WIFSIGNALED(status);
    EXPECT_TRUE(Verifies(earlier));
    EXPECT_TRUE(Verifies(music_ + "/crc.sfv"));
    ExpectPlaylistOfExistingFiles();
    // A run that ended by itself (cancelled or finished) leaves nothing at a partial name.
    if (WIFEXITED(status)) {
      EXPECT_EQ(Listing(".partial-"), std::vector<std::string>{});
    }
  }
  EXPECT_GT(killed, 0);

  // The next whole run removes what the killed ones left.
  status = Wait(StartRip());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Listing(".partial-"), std::vector<std::string>{});
  EXPECT_TRUE(Verifies(earlier));
  EXPECT_TRUE(Verifies(music_ + "/crc.sfv"));
  ExpectPlaylistOfExistingFiles();
}
