// Settings through settings.reg: round trip, files of older versions, limits and failures.
#include "config/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/paths.h"
#include "platform/registry_store.h"
#include "tests/drive/test_discs.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { SetConfigDir(MakeTempFolder()); }
  void TearDown() override { SetConfigDir(""); }
  void WriteFile(const std::string& values) {
    std::ofstream(RegistryStorePath()) << "REGEDIT4\n\n[" << kRegistryKeyName << "]\n" << values;
  }
};

TEST_F(SettingsStoreTest, EveryValueSurvivesARoundTrip) {
  Settings saved;
  RestoreDefaults(saved, DriveAddress{});
  for (int i = 0; i < kSettingValueCount; ++i) {
    const SettingValue& value = kSettingValues[i];
    if (value.Kind == kSettingString)
      SetTextField(static_cast<char*>(value.Field(saved)), value.Size, ("text " + std::to_string(i)).c_str());
    else
      SetDwordSetting(saved, value, uint32_t(1000 + i));
  }
  saved.DriveLetter = 'E';
  saved.RepChar = '-';
  saved.MaxRip = 26;
  saved.ReadMethod = -1;
  ASSERT_EQ(SaveSettings(saved), 1);

  Settings loaded;
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, nullptr), 1);
  for (const SettingValue& value : kSettingValues) {
    if (value.Kind == kSettingString)
      EXPECT_STREQ(GetStringSetting(loaded, value), GetStringSetting(saved, value)) << value.Name;
    else
      EXPECT_EQ(GetDwordSetting(loaded, value), GetDwordSetting(saved, value)) << value.Name;
  }
  EXPECT_EQ(loaded.SectorsPerRead, 26u);
  EXPECT_EQ(loaded.RepChar, '-');
  EXPECT_EQ(loaded.ReadMethod, -1);
  const std::string file = ReadText(RegistryStorePath());
  EXPECT_NE(file.find("\"DriveLetter\"=dword:00000045"), std::string::npos) << file;
  EXPECT_NE(file.find("\"RepChar\"=dword:0000002d"), std::string::npos) << file;
  EXPECT_NE(file.find("\"ReadMethod\"=dword:ffffffff"), std::string::npos) << file;
}

TEST_F(SettingsStoreTest, AnOlderFileLacksValues) {
  // Missing DWORDs read as 0, missing or over-long strings keep their defaults.
  WriteFile("\"OutputDir\"=\"/music\"\n\"MaxRip\"=dword:0000001a\n\"Language\"=\"" + std::string(30, 'L') +
            "\"\n\"ACMCodec\"=\"" + std::string(127, 'c') + "\"\n\"ReadMethod\"=\"3\"\n");
  Settings loaded;
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, nullptr), 1);
  EXPECT_STREQ(loaded.OutputDir, "/music");
  EXPECT_EQ(loaded.MaxRip, 26);
  EXPECT_EQ(loaded.SectorsPerRead, 26u);
  EXPECT_EQ(loaded.AACBitrate, 0u);
  EXPECT_EQ(loaded.ReadMethod, 0);  // a string where a DWORD belongs reads as missing
  EXPECT_STREQ(loaded.CDDBServer, "gnudb.gnudb.org");
  EXPECT_STREQ(loaded.Language, "");
  EXPECT_EQ(std::string(loaded.ACMCodec), std::string(127, 'c'));
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReplacedIsLeftAsItWas) {
  // A damaged file is copied away before it is overwritten; when the copy cannot be made (its
  // name is taken by a folder), the save fails and the file stays as it was.
  WriteFile("\"MaxRip\"=dword:0000001a\nnot a value line\n");
  const std::string before = ReadText(RegistryStorePath());
  std::filesystem::create_directories(RegistryStorePath() + ".bad/occupied");
  Settings settings;
  std::string damage;
  LoadSettings(settings, DriveAddress{}, &damage);
  EXPECT_NE(damage, "") << "the damage is reported to the caller";
  settings.MaxRip = 99;
  EXPECT_EQ(SaveSettings(settings), 0);
  EXPECT_EQ(ReadText(RegistryStorePath()), before);
}

}  // namespace
