/*
 * Tests where the configuration folder is found and that it is created, and that the program
 * folder is the one holding the test executable.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "tests/platform/temp_dir.h"

namespace {

// Sets or removes an environment variable for one scope.
struct ScopedEnv {
  std::string Name;
  std::optional<std::string> Old;
  // Records the old value, if any, so the destructor can restore it or remove a variable that did
  // not exist before.
  ScopedEnv(const char* name, const char* value) : Name(name) {
    if (const char* old = getenv(name)) Old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (Old)
      setenv(Name.c_str(), Old->c_str(), 1);
    else
      unsetenv(Name.c_str());
  }
};

TEST(Paths, ConfigDirFollowsOverrideThenEnvironmentAndIsCreated) {
  TempDir dir;
  const std::string own = dir.File("own/deep"), xdg = dir.File("xdg"), home = dir.File("home");
  // The override wins; otherwise a non-empty BRINDLEWORTH_CONFIG_DIR is used as given, then an
  // absolute XDG_CONFIG_HOME with brindleworth added, and last HOME/.config/brindleworth; a
  // relative XDG path is skipped, and the override's trailing slash does not show in the result.
  struct Case {
    const char* Override;
    const char* Own;
    const char* Xdg;
    std::string Expected;
  } cases[] = {
      {nullptr, own.c_str(), xdg.c_str(), own},
      {nullptr, "", xdg.c_str(), xdg + "/brindleworth"},
      {nullptr, nullptr, xdg.c_str(), xdg + "/brindleworth"},
      {nullptr, nullptr, "relative/xdg", home + "/.config/brindleworth"},
      {nullptr, nullptr, nullptr, home + "/.config/brindleworth"},
      {"cli", own.c_str(), xdg.c_str(), dir.File("cli")},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    ScopedEnv ownEnv("BRINDLEWORTH_CONFIG_DIR", c.Own);
    ScopedEnv xdgEnv("XDG_CONFIG_HOME", c.Xdg);
    // An empty override means none.
    SetConfigDir(c.Override ? dir.File(std::string(c.Override) + "/") : "");
    EXPECT_EQ(ConfigDir(), c.Expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.Expected)) << c.Expected;
    EXPECT_EQ(ConfigFilePath("settings.reg"), c.Expected + "/settings.reg");
  }
  // Clears the override so later tests fall back to the environment.
  SetConfigDir("");
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_TRUE(std::filesystem::equivalent(ProgramFolder(), std::string(BW_BINARY_DIR) + "/tests"));
}

}  // namespace
