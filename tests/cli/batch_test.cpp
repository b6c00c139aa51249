// rip --batch with a stack of images: every disc read, named, ripped into a folder of its own and
// ejected, one summary each; with --require-names the batch stops at the first disc without a name.
#include <filesystem>
#include <map>
#include <string>

#include "tests/cli/cli_fixture.h"

namespace {

namespace fs = std::filesystem;

// The folders under out and the number of files in each.
std::map<std::string, int> Folders(const std::string& out) {
  std::map<std::string, int> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(out))
    if (entry.is_directory())
      folders[entry.path().filename().string()] =
          static_cast<int>(std::distance(fs::directory_iterator(entry.path()), fs::directory_iterator()));
  return folders;
}

// The line that starts with `start`, without its end.
std::string Line(const std::string& text, const std::string& start) {
  const size_t at = text.find(start);
  return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class BatchTest : public CliTest {
 protected:
  // A disc of `tracks` short tracks, named by its CD-Text when `name` is given.
  std::string Disc(const std::string& file, int tracks, const std::string& name) {
    TestDisc disc;
    disc.Tracks.assign(static_cast<size_t>(tracks), TestTrack{false, 75});
    if (!name.empty()) disc.ExtraCue = "TITLE \"" + name + " Album\"\nPERFORMER \"" + name + " Band\"\n";
    return CliTest::Disc(file, disc);
  }
  CliRun Batch(const std::vector<std::string>& images, const std::vector<std::string>& ripArgs) {
    std::vector<std::string> args = {"--set", "CDText=1", "--set", "UseDirTemplate=1", "--set", "DirFmt=%4"};
    for (const std::string& image : images) args.insert(args.end(), {"--image", image});
    args.insert(args.end(), {"rip", "--batch", "--out", out});
    args.insert(args.end(), ripArgs.begin(), ripArgs.end());
    return Run(args);
  }
  std::string out = MakeTempFolder();
};

}  // namespace

TEST_F(BatchTest, ThreeDiscsInARowIntoThreeFolders) {
  CliRun run = Batch({Disc("batch-a", 2, "First"), Disc("batch-b", 3, "Second"), Disc("batch-c", 1, "Third")}, {});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  // Each disc is announced with the name its CD-Text gave it.
  EXPECT_NE(Line(run.Out, "Disc 1: ").find("First Album"), std::string::npos) << run.Out;
  EXPECT_NE(Line(run.Out, "Disc 2: ").find("Second Album"), std::string::npos) << run.Out;
  EXPECT_NE(Line(run.Out, "Disc 3: ").find("Third Album"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Ripped 2 of 2 selected tracks"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Ripped 3 of 3 selected tracks"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Ripped 1 of 1 selected tracks"), std::string::npos) << run.Out;
  EXPECT_EQ(Count(run.Out, "Ripped "), 3u) << run.Out;
  EXPECT_NE(run.Out.find("Batch: 3 discs, 3 ripped.\n"), std::string::npos) << run.Out;
  // Each folder holds its tracks, the rip log and the cue sheet.
  EXPECT_EQ(Folders(out), (std::map<std::string, int>{{"First Album", 4}, {"Second Album", 5}, {"Third Album", 3}}));
}

TEST_F(BatchTest, StopsAtTheFirstDiscWithoutANameWhenNamesAreRequired) {
  const std::vector<std::string> images = {Disc("named-a", 1, "Named"), Disc("nameless", 2, ""),
                                           Disc("named-b", 1, "Later")};
  CliRun run = Batch(images, {"--require-names"});
  EXPECT_EQ(run.Status, 1) << run.Out;
  EXPECT_NE(run.Out.find("Disc 2: (no name)\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("disc 2 could not be named"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out.find("Disc 3"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Batch: 2 discs, 1 ripped, stopped at a disc without a name.\n"), std::string::npos)
      << run.Out;
  EXPECT_EQ(Folders(out), (std::map<std::string, int>{{"Named Album", 3}}));

  // Without the requirement the nameless disc is ripped like the others; --count ends the batch.
  const std::string all = MakeTempFolder();
  out = all;
  CliRun counted = Batch(images, {"--count", "2"});
  EXPECT_EQ(counted.Status, 0) << counted.Out << counted.Err;
  EXPECT_NE(counted.Out.find("Batch: 2 discs, 2 ripped.\n"), std::string::npos) << counted.Out;
  // The nameless disc's folder template comes out empty: its files lie in the output folder itself.
  EXPECT_EQ(Folders(all), (std::map<std::string, int>{{"Named Album", 3}}));
  int loose = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(all)) loose += entry.is_regular_file();
  EXPECT_EQ(loose, 4);  // two tracks, the rip log and the cue sheet

  // More than one image is only for a batch.
  EXPECT_EQ(Run({"--image", images[0], "--image", images[1], "toc"}).Status, 2);
}
