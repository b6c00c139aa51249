// Partial names: which files are the leftovers of a process that is gone.
#include "platform/partial_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace {

// The id of a process that has ended.
long EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

TEST(PartialFiles, NamesCarryTheirWritersProcess) {
  const struct {
    const char* name;
    long owner;
  } cases[] = {
      {".01 Song.partial-123.wav", 123},                                     // a track, with the module's extension
      {".01 Song.partial-123.in.wav", 123},                                  // an encoder's intermediate file
      {".Disc.m3u.partial-45-aZ09xy", 45},                                   // a list, with its unique suffix
      {".Disc.sfv.partial-45", 45},         {"01 Song.partial-123.wav", 0},  // not hidden: a user's file
      {".01 Song.partial-.wav", 0},         {".01 Song.partial-12x", 0},    {".01 Song.wav", 0}, {".partial-12", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PartialNameOwner(c.name), c.owner) << c.name;

  EXPECT_EQ(PartialNameOwner(PartialName("01 Song") + ".flac"), getpid());
  EXPECT_EQ(PartialPath("music/CD 1/01 Song"), "music/CD 1/" + PartialName("01 Song"));
  // A long name is cut at a character boundary, never inside the two bytes of "é".
  const std::string cut = PartialName(std::string(9, 'a') + "\xc3\xa9", 10);
  EXPECT_EQ(cut, "." + std::string(9, 'a') + ".partial-" + std::to_string(getpid()));
  EXPECT_EQ(PartialNameOwner(cut), getpid());
}

TEST(PartialFiles, OnlyTheFilesOfEndedProcessesAreRemoved) {
  TempDir dir;
  const std::string ended = std::to_string(EndedProcess());
  const std::string mine = std::to_string(getpid());
  for (const std::string& name :
       std::vector<std::string>{".01 Song.partial-" + ended + ".wav", ".Disc.sfv.partial-" + ended + "-abcdef",
                                ".01 Song.partial-" + mine + ".wav", ".01 Song.partial-1.wav", "01 Song.wav",
                                "01 Song.partial-" + ended + ".wav"})
    WriteText(dir.File(name), "x");
  mkdir(dir.File(".Sub.partial-" + ended).c_str(), 0755);

  EXPECT_EQ(RemoveStalePartialFiles(dir.Path), 2);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // This process's file, a running process's (1), the user's files and a folder stay.
  std::vector<std::string> kept{".01 Song.partial-" + mine + ".wav", ".01 Song.partial-1.wav", ".Sub.partial-" + ended,
                                "01 Song.partial-" + ended + ".wav", "01 Song.wav"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(RemoveStalePartialFiles(dir.File("missing")), 0);
}
