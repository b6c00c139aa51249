/*
 * Tests the settings store kept as a REGEDIT4 text file under one fixed key: values are set in
 * memory, saved, reopened and queried by name without regard to case. It also checks how a damaged
 * file is read: what parses is kept, the bad lines are named in DamageMessage, and the original is
 * copied beside it as .bad before a save may replace it. Failing saves must leave whatever is on
 * disk untouched.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/platform/temp_dir.h"

namespace {

TEST(RegistryStore, EveryValueTypeRoundTripsThroughTheFile) {
  TempDir dir;
  std::string path = dir.File("settings.reg");
  RegistryStore store;
  std::string error;
  ASSERT_TRUE(OpenRegistryStore(path, &store, &error));
  // A missing file opens as an empty store with KeyFound false.
  EXPECT_FALSE(store.KeyFound);

  const std::string kEscapes = "C:\\Music\\\"Best\" of";
  const std::string kBreaks = "two\nlines\r\tand a tab";
  SetRegistryDword(&store, "MaxRip", 26);
  SetRegistryDword(&store, "ReadMethod", 0xFFFFFFFFu);
  SetRegistryString(&store, "OutputDir", kEscapes);
  SetRegistryString(&store, "Language", "");
  SetRegistryString(&store, "CDDBServer", "gr\xc3\xbcn.example");
  SetRegistryString(&store, "Proxy", kBreaks);
  // A name that differs only in case replaces the value and its type in place, keeping the first
  // spelling and position, so seven calls leave six values.
  SetRegistryString(&store, "maxrip", "now a string");  // same value, other case: replaced in place
  ASSERT_TRUE(SaveRegistryStore(&store, &error)) << error;

  std::string text = ReadText(path);
  // The header is REGEDIT4, a blank line and the key; DWORDs are written as eight lowercase hex
  // digits and strings with backslash and quote escaped.
  EXPECT_EQ(text.rfind("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tolvane\\Brindleworth]\n", 0), 0u) << text;
  EXPECT_NE(text.find("\"ReadMethod\"=dword:ffffffff\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"OutputDir\"=\"C:\\\\Music\\\\\\\"Best\\\" of\"\n"), std::string::npos) << text;
  // A line break inside a string is not written as text, so the value cannot split into lines.
  EXPECT_EQ(text.find("lines"), std::string::npos) << "a line break must not reach the file as text";

  RegistryStore back;
  ASSERT_TRUE(OpenRegistryStore(path, &back, &error));
  EXPECT_TRUE(back.KeyFound);
  EXPECT_EQ(back.DamageMessage, "");
  ASSERT_EQ(back.Values.size(), 6u);
  EXPECT_EQ(back.Values[0].Name, "MaxRip");  // file order kept, first spelling kept

  uint32_t dword = 0;
  std::string value;
  EXPECT_EQ(QueryRegistryDword(back, "READMETHOD", &dword), kRegistryFound);
  EXPECT_EQ(dword, 0xFFFFFFFFu);
  EXPECT_EQ(QueryRegistryString(back, "MaxRip", &value), kRegistryFound);
  EXPECT_EQ(value, "now a string");
  // Asking for the wrong type is told apart from a missing name.
  EXPECT_EQ(QueryRegistryDword(back, "MaxRip", &dword), kRegistryWrongType);
  EXPECT_EQ(QueryRegistryString(back, "AACBitrate", &value), kRegistryMissing);
  for (const auto& [name, expected] : {std::pair<const char*, std::string>{"OutputDir", kEscapes},
                                       {"Language", ""},
                                       {"CDDBServer", "gr\xc3\xbcn.example"},
                                       {"Proxy", kBreaks}}) {
    EXPECT_EQ(QueryRegistryString(back, name, &value), kRegistryFound) << name;
    EXPECT_EQ(value, expected) << name;
  }
}

// One damaged file: its text, the DWORDs expected to survive and the line numbers the damage
// message must list.
struct DamagedCase {
  const char* Name;
  std::string Text;
  std::vector<std::pair<std::string, uint32_t>> Kept;  // DWORD values that must survive
  std::string Lines;                                   // the line numbers the message names
};

TEST(RegistryStore, DamagedFilesKeepWhatParsesReportOnceAndKeepACopy) {
  const std::string kHead = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tolvane\\Brindleworth]\n";
  const DamagedCase cases[] = {
      {"garbage lines",
       kHead + "\"MaxRip\"=dword:0000001a\nthis is not a value\n\"Speed\"=dword:10\n@=\"x\"\n",
       {{"MaxRip", 26}, {"Speed", 16}},
       "lines 5 and 7"},
      {"truncated", kHead + "\"MaxRip\"=dword:0000001a\n\"CDDBServer\"=\"free", {{"MaxRip", 26}}, "line 5"},
      {"cut inside a number", kHead + "\"MaxRip\"=dword:0000001a\n\"Speed\"=dword:0000", {{"MaxRip", 26}}, "line 5"},
      {"cut inside the header", "REGED", {}, "line 1"},
      {"binary bytes",
       kHead + "\"MaxRip\"=dword:0000001a\n\"Speed\"=\"\x01\x02\"\n" + std::string("\0\xff", 2) + "\n",
       {{"MaxRip", 26}},
       "lines 5 and 6"},
      {"duplicate values", kHead + "\"MaxRip\"=dword:00000001\n\"maxrip\"=dword:00000002\n", {{"MaxRip", 2}}, "line 5"},
      {"wrong key",
       "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Speed\"=dword:00000004\n" + kHead.substr(10) +
           "\"MaxRip\"=dword:0000001a\n",
       {{"MaxRip", 26}},
       "lines 3 and 4"},
      {"bad numbers and escapes",
       kHead + "\"A\"=dword:123456789\n\"B\"=dword:xyz\n\"C\"=\"a\\qb\"\n\"D\"=hex:01\n\"MaxRip\"=dword:1A\n",
       {{"MaxRip", 26}},
       "lines 4, 5, 6 and 7"},
  };
  // In the wrong-key case kHead.substr(10) skips REGEDIT4 and its two line breaks, so the right
  // key line follows; the value under the other key is dropped and both its lines reported.
  // Between duplicates the later value wins and only its line is named.
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    std::string path = dir.File("settings.reg");
    WriteText(path, c.Text);
    RegistryStore store;
    std::string error;
    ASSERT_TRUE(OpenRegistryStore(path, &store, &error));
    // In the last case nine digits, no digits, the unknown escape \q and the hex: type are each
    // rejected, while the short uppercase dword:1A is read as 26.
    for (const auto& [name, expected] : c.Kept) {
      uint32_t value = 0;
      EXPECT_EQ(QueryRegistryDword(store, name, &value), kRegistryFound) << name;
      EXPECT_EQ(value, expected) << name;
    }
    EXPECT_EQ(store.Values.size(), c.Kept.size());
    // The message holds the path and the line list followed by a space, and the .bad copy holds
    // the file exactly as read.
    EXPECT_NE(store.DamageMessage.find(path + ": " + c.Lines + " "), std::string::npos) << store.DamageMessage;
    EXPECT_EQ(ReadText(path + ".bad"), c.Text);

    // Saving rewrites the file from what was kept, so reopening reports no damage and finds one
    // value more, while the .bad copy stays as first made.
    SetRegistryDword(&store, "Playlist", 1);
    ASSERT_TRUE(SaveRegistryStore(&store, &error)) << error;
    RegistryStore clean;
    ASSERT_TRUE(OpenRegistryStore(path, &clean, &error));
    EXPECT_EQ(clean.DamageMessage, "");
    EXPECT_EQ(clean.Values.size(), c.Kept.size() + 1);
    EXPECT_EQ(ReadText(path + ".bad"), c.Text) << "the copy of the original survives the save";
  }
}

// Failures that must leave whatever is on disk as it was. These hold for root too: no test relies
// on file permissions.
TEST(RegistryStore, UnwritableOrUnkeepableFilesAreNeverOverwritten) {
  TempDir dir;
  std::string error;

  // A folder that cannot exist: its parent is a regular file.
  WriteText(dir.File("plain-file"), "x");
  RegistryStore store;
  // Opening succeeds because there is nothing to read, but the save cannot make the folder and
  // must fail naming the path, without touching the plain file.
  ASSERT_TRUE(OpenRegistryStore(dir.File("plain-file/settings.reg"), &store, &error));
  SetRegistryDword(&store, "MaxRip", 26);
  error.clear();
  EXPECT_FALSE(SaveRegistryStore(&store, &error));
  EXPECT_NE(error.find("plain-file/settings.reg"), std::string::npos) << error;
  EXPECT_EQ(ReadText(dir.File("plain-file")), "x");

  // A damaged file whose copy cannot be made (the copy's name is taken by a folder).
  std::string path = dir.File("settings.reg");
  const std::string damaged = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tolvane\\Brindleworth]\nbroken\n";
  WriteText(path, damaged);
  // A non-empty folder takes the .bad name, so the copy cannot be made; the store then says the
  // file will not be overwritten and the save is refused.
  std::filesystem::create_directories(path + ".bad/occupied");
  ASSERT_TRUE(OpenRegistryStore(path, &store, &error));
  EXPECT_NE(store.DamageMessage.find("will not be overwritten"), std::string::npos) << store.DamageMessage;
  SetRegistryDword(&store, "MaxRip", 26);
  EXPECT_FALSE(SaveRegistryStore(&store, &error));
  EXPECT_EQ(ReadText(path), damaged);

  // A file that exists but cannot be read at all.
  std::string folder = dir.File("folder.reg");
  std::filesystem::create_directories(folder + "/inside");
  // A folder in place of the file cannot be read, so opening fails, and a later save through the
  // same store also fails, leaving the folder and its contents.
  EXPECT_FALSE(OpenRegistryStore(folder, &store, &error));
  SetRegistryDword(&store, "MaxRip", 26);
  EXPECT_FALSE(SaveRegistryStore(&store, &error));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
}

}  // namespace
