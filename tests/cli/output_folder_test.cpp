// The job's folder from the folder template: long disc texts make a folder of at most a file
// name's length, and the rip goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/cli_fixture.h"
#include "tests/drive/test_discs.h"

namespace {

TEST_F(CliTest, LongArtistAndAlbumMakeAFolderOfAtMost255BytesAndRip) {
  TestDisc disc;
  disc.Tracks = {{false, 75}};
  disc.ExtraCue = "TITLE \"" + std::string(130, 'B') + "\"\nPERFORMER \"" + std::string(130, 'A') + "\"\n";
  const std::string out = MakeTempFolder();
  CliRun run = Run({"--image", Disc("long-texts", disc), "--set", "CDText=1", "--set", "UseDirTemplate=1", "--json",
                    "rip", "--out", out});
  ASSERT_EQ(run.Status, 0) << run.Err << run.Out;
  // 127 bytes of each text are used; "%3 - %4" gives 257 bytes, cut to 255.
  const std::string folder = std::string(127, 'A') + " - " + std::string(125, 'B');
  // The rip log and cue sheet take their names from the same texts: cut like every file name.
  const std::string proof = std::string(127, 'A') + " - " + std::string(109, 'B');
  EXPECT_EQ(JsonEval(run.Out, "[d['ripped'], [f.split('/')[-2:] for f in d['files']]]"),
            "[1, [['" + folder + "', '01 Track 1.raw'], ['" + folder + "', '" + proof + ".log'], ['" + folder + "', '" +
                proof + ".cue']]]");
  EXPECT_EQ(std::filesystem::file_size(out + "/" + folder + "/01 Track 1.raw"), 75u * 2352u);
}

}  // namespace
