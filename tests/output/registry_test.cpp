#include "output/modules/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "tests/output/test_support.h"

namespace fs = std::filesystem;

namespace {

const char kRaw[] = "Raw Audio Data (*.raw)";
const char kWav[] = "Microsoft Waveform (*.wav)";
const char kCmdLine[] = "Command Line Encoder Interface (*.*)";
const char kAcm[] = "Audio Compression Manager (*.wav)";

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const ModuleSlot& slot : gModuleRegistry.Slots) names.push_back(slot.Descriptor->DisplayName);
  return names;
}

// Registers from a program folder that holds exactly the given probe plug-ins.
std::vector<std::string> RegisterWith(const TempDir& folder, const std::vector<std::string>& probes) {
  for (const std::string& probe : probes)
    fs::copy_file(std::string(BW_PROBE_PLUGIN_DIR) + "/libprobe_" + probe + ".so",
                  folder / ("libprobe_" + probe + ".so"));
  RegisterOutputModulesIn(folder.Path.string());
  std::vector<std::string> names = Names();
  std::sort(names.begin() + 3, names.end());  // the scan order is the file system's
  return names;
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { gSettings.OutModule[0] = 0; }
  void TearDown() override { UnloadOutputModules(); }
  TempDir folder_;
};

}  // namespace

TEST_F(Registry, BuiltInsFirstThenPlugInsThroughEitherExport) {
  {
    std::ofstream junk(folder_ / "libnot_a_library.so");
    junk << "not an ELF file";
  }
  std::ofstream(folder_ / "notes.txt") << "ignored";
  std::vector<std::string> names = RegisterWith(folder_, {"underscored", "plain", "both", "null", "old_layout"});
  // A library that does not load, whose export returns no descriptor, or whose descriptor was
  // built for another OutputJob layout, is skipped; one that exports both names is asked through
  // the underscored one.
  EXPECT_EQ(names, (std::vector<std::string>{kRaw, kWav, kCmdLine, kAcm, "both via underscored export",
                                             "plain via plain export", "underscored via underscored export"}));
  // An empty choice becomes RAW, resolved before the plug-ins were scanned.
  EXPECT_STREQ(gSettings.OutModule, kRaw);
}

TEST_F(Registry, ResolutionIsExactAndFallsBackToRaw) {
  RegisterWith(folder_, {"plain"});
  int plugIn = FindOutputModule("plain via plain export");
  EXPECT_EQ(plugIn, 4);
  EXPECT_EQ(FindOutputModule(kWav), 1);
  EXPECT_EQ(FindOutputModule("microsoft waveform (*.wav)"), 0);
  EXPECT_EQ(FindOutputModule("Gone (*.xyz)"), 0);
  // A saved plug-in name is honoured at the start of a job.
  SetTextField(gSettings.OutModule, "plain via plain export");
  EXPECT_EQ(OutputModuleNamed(gSettings.OutModule), gModuleRegistry.Slots[plugIn].Descriptor);
}

TEST_F(Registry, ScanStopsAtNinetySixModules) {
  const fs::path probe = std::string(BW_PROBE_PLUGIN_DIR) + "/libprobe_plain.so";
  for (int i = 0; i < 100; ++i) fs::copy_file(probe, folder_ / ("libcopy" + std::to_string(i) + ".so"));
  EXPECT_EQ(RegisterOutputModulesIn(folder_.Path.string()), kMaxOutputModules);
  // Equal names: the lower index wins.
  EXPECT_EQ(FindOutputModule("plain via plain export"), 4);
}
