// Failures on files, as users see them: the program's message, then the file and the system's
// reason on the same line; --json carries the same three parts and the error's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/cli/cli_fixture.h"

namespace {

TEST_F(CliTest, FileErrorsNameTheFileAndTheReason) {
  TestDisc disc;
  disc.Tracks = {{false, 150}, {false, 150}};
  const std::string cue = Disc("file-errors", disc);
  const std::string folder = MakeTempFolder();
  std::ofstream(folder + "/plain") << "x";
  // A folder below a plain file cannot be made, even by root: ENOTDIR.
  const std::string blocked = folder + "/plain/out";
  // The settings file's backup name taken by a folder makes the save fail.
  std::filesystem::create_directories(config + "/settings.reg.bad/occupied");
  std::ofstream(config + "/settings.reg") << "REGEDIT4\n\nbroken\n";

  struct Case {
    std::vector<std::string> args;
    int number;
    std::string detailStart, detailEnd;
  };
  const std::vector<std::string> rip = {"--image", cue, "--set", "Playlist=0", "--set", "SFV=0"};
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> args = rip;
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
  };
  const Case cases[] = {
      {{"verify", folder + "/missing.sfv"}, 20, folder + "/missing.sfv: ", "No such file or directory"},
      {{"verify", folder}, 20, folder + ": ", "Is a directory"},
      {with({"rip", "--out", blocked}), 9, blocked + "/", ": Not a directory"},
      {with({"--set", "Playlist=1", "rip", "--out", blocked}), 16, blocked + "/", ".m3u: Not a directory"},
      {with({"--set", "SFV=1", "rip", "--out", blocked}), 19, blocked + "/", ".sfv: Not a directory"},
      {{"settings", "set", "MaxRip=30"}, 21, config + "/settings.reg", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--json");
    CliRun run = Run(args);
    const std::string label = c.args.back();
    EXPECT_EQ(run.Status, 1) << label;
    EXPECT_EQ(JsonEval(run.Out, "[d['ok'], d['error']['number']]"), "[False, " + std::to_string(c.number) + "]")
        << label << "\n"
        << run.Out;
    const std::string detail = JsonEval(run.Out, "d['error']['detail']");
    EXPECT_EQ(detail.rfind(c.detailStart, 0), 0u) << label << ": " << detail;
    EXPECT_TRUE(detail.size() >= c.detailEnd.size() &&
                detail.compare(detail.size() - c.detailEnd.size(), std::string::npos, c.detailEnd) == 0)
        << label << ": " << detail;
    const std::string line = "Error: " + JsonEval(run.Out, "d['error']['text']") + ": " + detail + "\n";
    EXPECT_NE(run.Err.find(line), std::string::npos) << run.Err;
  }
  // Nothing was made below the plain file.
  EXPECT_FALSE(std::filesystem::exists(blocked));
}

}  // namespace
