#include "naming/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "naming/name.h"
#include "naming_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Compose(const char* base, size_t size = 260) {
  std::string out(size, 'x');
  if (!ComposeOutputFolder(base, out.data(), size)) {
    EXPECT_EQ(out[0], '\0');
    return "<refused>";
  }
  return out.c_str();
}

std::string Ensure(std::string text, size_t size) {
  text.resize(size, '\0');
  if (!EnsureTrailingBackslash(text.data(), size)) return "<full>";
  return text.c_str();
}

}  // namespace

TEST_F(NamingTest, OutputFolderComposedFromDirectoryTemplate) {
  AddTracks({{"X", "Artist", "Album"}});
  EXPECT_EQ(Compose("/music"), "/music/Artist - Album");
  EXPECT_EQ(Compose("/music/"), "/music/Artist - Album");
  gSettings.UseDirTemplate = 0;
  EXPECT_EQ(Compose("/music"), "/music");
  gSettings.UseDirTemplate = 1;
  gTrackList.SetCell(0, kColArtist, "");
  gTrackList.SetCell(0, kColAlbum, "");
  EXPECT_EQ(Compose("/music"), "/music") << "no text contributed: no subfolder";
  gTrackList.SetCell(0, kColArtist, "..");
  SetTextField(gSettings.DirFmt, "%3");
  EXPECT_EQ(Compose("/music"), "<refused>");
  gTrackList.SetCell(0, kColArtist, "Artist");
  EXPECT_EQ(Compose("/music", 13), "<refused>");
  EXPECT_EQ(Compose("/music", 14), "/music/Artist");
}

TEST(EnsureTrailingBackslash, AppendsOneSeparatorWhenThereIsRoom) {
  EXPECT_EQ(Ensure("", 2), "/");
  EXPECT_EQ(Ensure("/a", 4), "/a/");
  EXPECT_EQ(Ensure("/a/", 4), "/a/");
  EXPECT_EQ(Ensure("/ab", 4), "<full>");
}

TEST(CreateFoldersForPath, CreatesEveryLevelAboveTheFileName) {
  fs::path root = fs::path(testing::TempDir()) / ("bw_folders_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  std::string file = root.string() + "//Artist/Album///01 Intro";
  EXPECT_EQ(CreateFoldersForPath(file.c_str()), 1);
  EXPECT_TRUE(fs::is_directory(root / "Artist" / "Album"));
  EXPECT_FALSE(fs::exists(root / "Artist" / "Album" / "01 Intro"));
  EXPECT_EQ(CreateFoldersForPath(file.c_str()), 1) << "existing folders are fine";

  // A level that cannot be made (a file is in the way) is left for the file's opening to report.
  std::string blocked = (root / "01 Intro").string();
  fclose(fopen(blocked.c_str(), "w"));
  EXPECT_EQ(CreateFoldersForPath((blocked + "/x/y.wav").c_str()), 1);
  EXPECT_TRUE(fs::is_regular_file(blocked));
  fs::remove_all(root);
}

TEST_F(NamingTest, DirectoryPageOpensAndAppliesFolders) {
  AddTracks({{"X", "Artist", "Album"}});
  gSettings.BaseOutDir[0] = 0;
  ASSERT_EQ(PrepareOutputFolder(), 1);
  EXPECT_EQ(std::string(gSettings.BaseOutDir), fs::current_path().string());
  EXPECT_EQ(std::string(gSettings.OutputDir), fs::current_path().string() + "/Artist - Album");

  struct Case {
    int useTemplate;
    const char* edited;
    const char* base;
  } cases[] = {
      {1, "/data/music/Artist - Album", "/data/music/"},
      {1, "/data/music/Artist - Album/live", "/data/music/"},
      {1, "/elsewhere", "/elsewhere"},  // the name does not occur: taken whole
      {0, "/data/music/Artist - Album", "/data/music/Artist - Album"},
  };
  for (const Case& c : cases) {
    gSettings.UseDirTemplate = c.useTemplate;
    ASSERT_EQ(ApplyOutputFolder(c.edited), 1);
    EXPECT_EQ(std::string(gSettings.OutputDir), c.edited);
    EXPECT_EQ(std::string(gSettings.BaseOutDir), c.base) << c.edited;
  }
  EXPECT_EQ(ApplyOutputFolder(std::string(300, 'a').c_str()), 0);
  EXPECT_EQ(std::string(gSettings.OutputDir), "/data/music/Artist - Album") << "a refused folder changes nothing";
}
