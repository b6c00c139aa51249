// Settings through settings.reg: round trip, files of older versions, limits and failures.
#include "config/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "config/setting_help.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "tests/drive/test_discs.h"

namespace {

// Reads the whole file in binary mode, so the checks see its bytes exactly. A file that cannot be
// opened yields an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Each test points the config folder at a new temporary folder; TearDown clears the setting so
  // no later test writes there.
  void SetUp() override { SetConfigDir(MakeTempFolder()); }
  void TearDown() override { SetConfigDir(""); }
  // Writes a hand-made file in REGEDIT4 form: the header and key section first, then the given
  // value lines as they stand.
  void WriteFile(const std::string& values) {
    std::ofstream(RegistryStorePath()) << "REGEDIT4\n\n[" << kRegistryKeyName << "]\n" << values;
  }
};

TEST_F(SettingsStoreTest, EveryValueSurvivesARoundTrip) {
  Settings saved;
  RestoreDefaults(saved, DriveAddress{});
  // Every value gets one tied to its index, strings "text_<index>" and DWORDs 1000 plus the index,
  // so a value loaded into the wrong field shows. A ranged DWORD is then moved into its range; for
  // example, range 1 to 3 at index 5 gives 1 + 5 % 3 = 3.
  for (int i = 0; i < kSettingValueCount; ++i) {
    const SettingValue& value = kSettingValues[i];
    if (value.Kind == kSettingString)
      SetTextField(static_cast<char*>(value.Field(saved)), value.Size, ("text_" + std::to_string(i)).c_str());
    else
      SetDwordSetting(saved, value, uint32_t(1000 + i));
    // A setting with a range gets a value of it, or loading would rightly refuse it.
    if (long long low, high; value.Kind == kSettingDword && SettingRange(value, &low, &high))
      SetDwordSetting(saved, value, uint32_t(low + i % (high - low + 1)));
  }
  // These are set after the loop to values whose form in the file is checked: 'E' as dword
  // 00000045, '-' as 0000002d, and -1 as ffffffff. MaxRip 26 must also come back as the drive's
  // SectorsPerRead.
  saved.Drive.DriveLetter = 'E';
  saved.RepChar = '-';
  saved.MaxRip = 26;
  saved.ReadMethod = -1;
  ASSERT_EQ(SaveSettings(saved), 1);

  Settings loaded;
  // Compares every field through the same kSettingValues table, printing the setting's name on a
  // mismatch.
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, nullptr), 1);
  for (const SettingValue& value : kSettingValues) {
    if (value.Kind == kSettingString)
      EXPECT_STREQ(GetStringSetting(loaded, value), GetStringSetting(saved, value)) << value.Name;
    else
      EXPECT_EQ(GetDwordSetting(loaded, value), GetDwordSetting(saved, value)) << value.Name;
  }
  EXPECT_EQ(loaded.Drive.SectorsPerRead, 26u);
  EXPECT_EQ(loaded.RepChar, '-');
  EXPECT_EQ(loaded.ReadMethod, -1);
  const std::string file = ReadText(RegistryStorePath());
  EXPECT_NE(file.find("\"DriveLetter\"=dword:00000045"), std::string::npos) << file;
  EXPECT_NE(file.find("\"RepChar\"=dword:0000002d"), std::string::npos) << file;
  EXPECT_NE(file.find("\"ReadMethod\"=dword:ffffffff"), std::string::npos) << file;
}

TEST_F(SettingsStoreTest, ASaveWritesOnlyWhatChangedSinceTheFileWasRead) {
  Settings loaded;
  RestoreDefaults(loaded, DriveAddress{});
  // The third argument of SaveSettings is the state the caller last read. Both saves below pass
  // loaded, so each writes only its own differences from it.
  ASSERT_EQ(SaveSettings(loaded), 1);
  // Meanwhile another process saves its changes, the file gains a value of a later version and
  // loses one line.
  Settings other = loaded;
  other.MaxRip = 26;
  SetTextField(other.CDDBServer, "other.example");
  // other differs from loaded only in MaxRip and CDDBServer.
  ASSERT_EQ(SaveSettings(other, nullptr, &loaded), 1);
  std::string file = ReadText(RegistryStorePath());
  const size_t speed = file.find("\"Speed\"");
  ASSERT_NE(speed, std::string::npos);
  // Erases the Speed line with its newline, since the length runs from the line's start to one
  // past the next '\n'. The rewritten file then ends with a value no setting of this version has.
  file.erase(speed, file.find('\n', speed) + 1 - speed);
  std::ofstream(RegistryStorePath(), std::ios::trunc) << file << "\"Later\"=dword:00000007\n";

  Settings mine = loaded;
  mine.Bitrate = 192;
  SetTextField(mine.CDDBEmail, "me@example.org");
  // mine is still based on loaded, not on the file as it now stands. The checks show that the
  // other process's values, the dropped Speed and the unknown Later line all come through this
  // save.
  ASSERT_EQ(SaveSettings(mine, nullptr, &loaded), 1);
  Settings merged;
  ASSERT_EQ(LoadSettings(merged, DriveAddress{}, nullptr), 1);
  EXPECT_EQ(merged.MaxRip, 26) << "the other process's change stays";
  EXPECT_STREQ(merged.CDDBServer, "other.example");
  EXPECT_EQ(merged.Bitrate, 192) << "this process's changes are written";
  EXPECT_STREQ(merged.CDDBEmail, "me@example.org");
  EXPECT_EQ(merged.Speed, 0xFFFFu) << "a value the file lacked is written (missing, it would read as 0)";
  EXPECT_NE(ReadText(RegistryStorePath()).find("\"Later\"=dword:00000007\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, AnOlderFileLacksValues) {
  // Missing DWORDs read as 0, missing or over-long strings keep their defaults.
  WriteFile("\"OutputDir\"=\"/music\"\n\"MaxRip\"=dword:0000001a\n\"Language\"=\"" + std::string(30, 'L') +
            "\"\n\"ACMCodec\"=\"" + std::string(127, 'c') + "\"\n\"ReadMethod\"=\"3\"\n");
  Settings loaded;
  std::string damage;
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, &damage), 1);
  EXPECT_STREQ(loaded.OutputDir, "/music");
  EXPECT_EQ(loaded.MaxRip, 26);
  EXPECT_EQ(loaded.Drive.SectorsPerRead, 26u);
  // AACBitrate is absent from the file, so it reads as 0, not as its default.
  EXPECT_EQ(loaded.AACBitrate, 0u);
  EXPECT_EQ(loaded.ReadMethod, -1);  // a string where a DWORD belongs is damage: the default stays
  // Absent strings keep their defaults, unlike absent DWORDs.
  EXPECT_STREQ(loaded.CDDBServer, "gnudb.gnudb.org");
  EXPECT_STREQ(loaded.Language, "");
  EXPECT_EQ(std::string(loaded.ACMCodec), std::string(127, 'c'));
  EXPECT_NE(damage.find("keep their defaults: ReadMethod"), std::string::npos) << damage;
}

TEST_F(SettingsStoreTest, ADamagedFileKeepsTheDefaultsOfWhatCouldNotBeRead) {
  Settings saved;
  RestoreDefaults(saved, DriveAddress{});
  saved.MaxRip = 26;
  ASSERT_EQ(SaveSettings(saved), 1);
  const std::string file = ReadText(RegistryStorePath());
  // Cuts the file inside the Speed value, so everything from there on is unreadable, not merely
  // absent.
  const size_t cut = file.find("\"Speed\"=dword:");
  ASSERT_NE(cut, std::string::npos);
  std::ofstream(RegistryStorePath(), std::ios::trunc) << file.substr(0, cut + 18);  // "Speed"=dword:0000

  Settings loaded;
  std::string damage;
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, &damage), 1);
  EXPECT_EQ(loaded.MaxRip, 26) << "values before the damage are read";
  // Values from the cut onward keep their defaults instead of reading as 0, which is how damage
  // differs from a file that simply lacks them.
  EXPECT_EQ(loaded.Speed, 0xFFFFu);
  EXPECT_EQ(loaded.ExtM3U, 1u);
  EXPECT_EQ(loaded.AvgBitrate, 128u);
  EXPECT_EQ(loaded.ParanoiaMode, 0xDFu);
  // The report names the file and each value that could not be read.
  EXPECT_NE(damage.find(RegistryStorePath()), std::string::npos) << damage;
  for (const char* name : {"Speed", "AvgBitrate", "ReadMethod"})
    EXPECT_NE(damage.find(name), std::string::npos) << name << " in " << damage;

  // Saving what was loaded writes the defaults back, so the reload gets 0xFFFF and 128 again
  // rather than zeros.
  ASSERT_EQ(SaveSettings(loaded), 1) << "the next save keeps the defaults, not zeros";
  Settings reloaded;
  ASSERT_EQ(LoadSettings(reloaded, DriveAddress{}, nullptr), 1);
  EXPECT_EQ(reloaded.Speed, 0xFFFFu);
  EXPECT_EQ(reloaded.AvgBitrate, 128u);
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeIsReportedAndKeepsItsDefault) {
  // Only Bitrate and MaxRip are in the file, and Bitrate holds a string where a DWORD belongs.
  WriteFile("\"Bitrate\"=\"abc\"\n\"MaxRip\"=dword:0000001a\n");
  Settings loaded;
  std::string damage;
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, &damage), 1);
  EXPECT_EQ(loaded.Bitrate, 128);
  EXPECT_EQ(loaded.MaxRip, 26);
  EXPECT_EQ(loaded.Speed, 0u) << "a value missing from a well-formed file stays 0";
  EXPECT_NE(damage.find(RegistryStorePath()), std::string::npos) << damage;
  EXPECT_NE(damage.find("keep their defaults: Bitrate"), std::string::npos) << damage;
}

TEST_F(SettingsStoreTest, ValuesTheProgramCannotUseAreNamedOnceAndKeepTheirDefaults) {
  Settings defaults;
  RestoreDefaults(defaults, DriveAddress{});
  // Each case puts bad values in place of some of three in-range ones and lists the pieces the
  // single warning must hold. An empty list means the value is accepted and no warning is given.
  const struct {
    std::map<std::string, std::string> bad;  // values in place of the good ones
    std::vector<std::string> said;           // each in the one warning
  } cases[] = {
      {{{"RipMode", "dword:00000007"}}, {"RipMode takes 1 to 3", "not 7", "keep their defaults: RipMode"}},
      {{{"CDDBEmail", "\"" + std::string(40, 'm') + "\""}, {"ChannelMode", "dword:00000063"}},
       {"CDDBEmail takes at most 39 bytes, not 40", "ChannelMode takes 1 to 4", "defaults: ChannelMode, CDDBEmail"}},
      {{{"CDDBEmail", "\"me @host\""}}, {"CDDBEmail takes no blanks", "keep their defaults: CDDBEmail"}},
      {{{"ReadMethod", "dword:ffffffff"}}, {}},  // -1 is a value it takes
  };
  for (const auto& c : cases) {
    // Every value the cases touch, in range, so that only the ones at fault differ.
    std::map<std::string, std::string> values{
        {"RipMode", "dword:00000002"}, {"ChannelMode", "dword:00000002"}, {"CDDBEmail", "\"me@host\""}};
    // Bad values overwrite the in-range ones of the same name. The std::map writes the lines in
    // name order.
    for (const auto& [name, value] : c.bad) values[name] = value;
    std::string file;
    for (const auto& [name, value] : values) file += "\"" + name + "\"=" + value + "\n";
    WriteFile(file);
    Settings loaded;
    std::string warning;
    ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, &warning), 1) << file;
    const bool refused = !c.said.empty();
    // Each field holds its default when the case made it bad, and the file's in-range value
    // otherwise. In the second case, ChannelMode 0x63 and the 40-byte CDDBEmail both fall back
    // while RipMode stays 2.
    EXPECT_EQ(loaded.RipMode, c.bad.count("RipMode") ? defaults.RipMode : 2) << file;
    EXPECT_EQ(loaded.ChannelMode, c.bad.count("ChannelMode") ? defaults.ChannelMode : 2);
    EXPECT_STREQ(loaded.CDDBEmail, c.bad.count("CDDBEmail") ? defaults.CDDBEmail : "me@host");
    // A warning is expected exactly when the case lists parts, so the ReadMethod ffffffff case
    // must load with an empty warning.
    EXPECT_EQ(warning.empty(), !refused) << warning;
    for (const std::string& part : c.said)
      EXPECT_NE(warning.find(part), std::string::npos) << part << " in " << warning;
  }
  // An empty file holds nothing to take: said, and the defaults are used.
  std::ofstream(RegistryStorePath(), std::ios::trunc).close();
  Settings loaded;
  std::string warning;
  ASSERT_EQ(LoadSettings(loaded, DriveAddress{}, &warning), 1);
  EXPECT_EQ(warning, RegistryStorePath() + " holds no settings (an empty file?); the defaults are used");
  EXPECT_EQ(loaded.RipMode, defaults.RipMode);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReplacedIsLeftAsItWas) {
  // A damaged file is copied away before it is overwritten; when the copy cannot be made (its
  // name is taken by a folder), the save fails and the file stays as it was.
  WriteFile("\"MaxRip\"=dword:0000001a\nnot a value line\n");
  const std::string before = ReadText(RegistryStorePath());
  // Makes RegistryStorePath() + ".bad" a non-empty folder, so the copy cannot take that name.
  std::filesystem::create_directories(RegistryStorePath() + ".bad/occupied");
  Settings settings;
  std::string damage;
  // The second line is not a value line, so loading reports damage; the load's own result is not
  // checked.
  LoadSettings(settings, DriveAddress{}, &damage);
  EXPECT_NE(damage, "") << "the damage is reported to the caller";
  settings.MaxRip = 99;
  // The failed save returns 0, and the file is compared whole against its bytes from before.
  EXPECT_EQ(SaveSettings(settings), 0);
  EXPECT_EQ(ReadText(RegistryStorePath()), before);
}

}  // namespace
