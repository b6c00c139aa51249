#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ini_file.h"
#include "tests/platform/temp_dir.h"

namespace {

// cdplayer.ini is written from the freedb query thread and the user-interface thread: writes that
// overlap must not lose each other's keys.
TEST(IniFileThreads, OverlappingWritesKeepEveryKey) {
  TempDir dir;
  const std::string path = dir.File("cdplayer.ini");
  constexpr int kThreads = 4, kKeys = 25;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&, t] {
      for (int k = 0; k < kKeys; ++k) {
        std::string key = std::to_string(t) + "_" + std::to_string(k);
        EXPECT_TRUE(WritePrivateProfileString("Disc", key.c_str(), ("value " + key).c_str(), path));
      }
    });
  for (std::thread& w : writers) w.join();

  IniFile ini;
  ASSERT_TRUE(LoadIniFile(path, &ini));
  EXPECT_EQ(IniKeys(ini, "Disc").size(), static_cast<size_t>(kThreads * kKeys));
  for (int t = 0; t < kThreads; ++t)
    for (int k = 0; k < kKeys; ++k) {
      std::string key = std::to_string(t) + "_" + std::to_string(k);
      EXPECT_EQ(IniString(ini, "Disc", key, "missing", 64), "value " + key);
    }
}

}  // namespace
