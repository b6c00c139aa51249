// The fixture of the CLI tests: the real binary with a config dir of its own.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/drive/test_discs.h"

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { config = MakeTempFolder(); }
  // The CLI with its own config dir, and without freedb unless a test asks for it.
  CliRun Run(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
    args.insert(args.begin(), {"--config-dir", config, "--set", "CDDBQueryMode=0", "--set", "UseMusicBrainz=0"});
    return RunCli(args, environment);
  }
  std::string Disc(const std::string& name, const TestDisc& disc) {
    return WriteTestDisc(TestDiscFolder(), name, disc);
  }
  std::string SettingsFile() {
    std::ifstream in(config + "/settings.reg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string config;
};
