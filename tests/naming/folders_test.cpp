/*
 * Tests how the output folder is made. It covers building the folder from a base and the directory
 * template, cutting a folder name to a file name's length, appending a separator, creating the
 * levels above a file, and storing a job's folder and a folder edited on the directory page. The
 * helpers fill their buffers with 'x' first, so a refused call can be seen to clear the buffer.
 */
#include "naming/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "naming/name.h"
#include "naming_fixture.h"

namespace fs = std::filesystem;

namespace {

// The 'x' fill makes the '\0' check meaningful. A success returns the text up to its terminator.
std::string Compose(const char* base, size_t size = kPathSize) {
  std::string out(size, 'x');
  if (!ComposeOutputFolder(gSettings, gTrackList, base, out.data(), size)) {
    EXPECT_EQ(out[0], '\0');
    return "<refused>";
  }
  return out.c_str();
}

// The text is padded with zeros to size bytes, which stands for a fixed buffer of that length.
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
  // When the template expands to no text at all, the base is used alone and no empty subfolder is
  // added.
  EXPECT_EQ(Compose("/music"), "/music") << "no text contributed: no subfolder";
  gTrackList.SetCell(0, kColArtist, "..");
  SetTextField(gSettings.DirFmt, "%3");
  // With "%3" and the artist "..", the folder would be the parent, so it is refused.
  EXPECT_EQ(Compose("/music"), "<refused>");
  gTrackList.SetCell(0, kColArtist, "Artist");
  // "/music/Artist" is 13 bytes and needs a 14th for its terminator, so size 13 is refused and 14
  // fits.
  EXPECT_EQ(Compose("/music", 13), "<refused>");
  EXPECT_EQ(Compose("/music", 14), "/music/Artist");
}

TEST_F(NamingTest, AFolderNameIsCutAtACharacterBoundaryToAFileNamesLength) {
  // Artist and album of 130 characters each: 127 bytes of each are used, 257 bytes with " - ".
  AddTracks({{"X", std::string(130, 'A'), std::string(130, 'B')}});
  // 127 + 3 + 127 = 257 bytes, so the album part is cut by two to reach 255.
  EXPECT_EQ(Compose("/music"), "/music/" + std::string(127, 'A') + " - " + std::string(125, 'B'));
  // Two-byte characters: the cut never splits one, so the name may end a byte short.
  gTrackList.SetCell(0, kColAlbum, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  SetTextField(gSettings.DirFmt, "%3%3%4");
  // 127 + 127 = 254 bytes of 'A'. One two-byte é would make 256, so the name stops at 254.
  EXPECT_EQ(Compose("/music"), "/music/" + std::string(254, 'A'));
  gTrackList.SetCell(0, kColArtist, std::string(126, 'A'));
  // 126 + 126 = 252 bytes, so one é fits (254) and a second would make 256.
  EXPECT_EQ(Compose("/music"), "/music/" + std::string(252, 'A') + "\xc3\xa9") << "252 + 2 bytes, not 255";
}

TEST(EnsureTrailingBackslash, AppendsOneSeparatorWhenThereIsRoom) {
  EXPECT_EQ(Ensure("", 2), "/");
  EXPECT_EQ(Ensure("/a", 4), "/a/");
  EXPECT_EQ(Ensure("/a/", 4), "/a/");
  // "/ab" in 4 bytes has no room for both a separator and a terminator.
  EXPECT_EQ(Ensure("/ab", 4), "<full>");
}

TEST(CreateFoldersForPath, CreatesEveryLevelAboveTheFileName) {
  fs::path root = fs::path(testing::TempDir()) / ("bw_folders_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // The doubled slashes are empty levels. The last component is the file's name and is not made as
  // a folder.
  std::string file = root.string() + "//Artist/Album///01 Intro";
  EXPECT_EQ(CreateFoldersForPath(file.c_str()), 1);
  EXPECT_TRUE(fs::is_directory(root / "Artist" / "Album"));
  EXPECT_FALSE(fs::exists(root / "Artist" / "Album" / "01 Intro"));
  EXPECT_EQ(CreateFoldersForPath(file.c_str()), 1) << "existing folders are fine";

  // A level that cannot be made (a file is in the way) is left for the file's opening to report.
  std::string blocked = (root / "01 Intro").string();
  fclose(fopen(blocked.c_str(), "w"));
  // The result is still 1 although blocked/x cannot be made.
  EXPECT_EQ(CreateFoldersForPath((blocked + "/x/y.wav").c_str()), 1);
  EXPECT_TRUE(fs::is_regular_file(blocked));
  fs::remove_all(root);
}

TEST_F(NamingTest, AJobsFolderGoesIntoItsOwnSettings) {
  AddTracks({{"X", "Artist", "Album"}});
  // The job is a copy, so PrepareJobFolder writes only into it and gSettings stays untouched, as
  // checked at the end.
  Settings job = gSettings;
  job.BaseOutDir[0] = 0;
  ASSERT_EQ(PrepareJobFolder(job, gTrackList, ""), 1);
  EXPECT_EQ(std::string(job.BaseOutDir), fs::current_path().string()) << "no base: the current folder";
  EXPECT_EQ(std::string(job.OutputDir), fs::current_path().string() + "/Artist - Album");
  ASSERT_EQ(PrepareJobFolder(job, gTrackList, "/out"), 1);
  EXPECT_EQ(std::string(job.OutputDir), "/out/Artist - Album");
  // A base of a whole Linux path (4095 bytes) fits; one byte more, or a base that leaves no
  // room for the folder's name, is refused and leaves the job as it was.
  const std::string longest = "/" + std::string(kPathSize - 2, 'b');
  job.UseDirTemplate = 0;
  ASSERT_EQ(PrepareJobFolder(job, gTrackList, longest), 1);
  EXPECT_EQ(std::string(job.OutputDir), longest);
  job.UseDirTemplate = 1;
  // With the template on, the subfolder name no longer fits after the longest base.
  EXPECT_EQ(PrepareJobFolder(job, gTrackList, longest), 0);
  EXPECT_EQ(PrepareJobFolder(job, gTrackList, longest + "b"), 0);
  EXPECT_EQ(std::string(job.OutputDir), longest);
  EXPECT_STREQ(gSettings.OutputDir, "") << "the program's record keeps its folder";
}

TEST_F(NamingTest, DirectoryPageAppliesFolders) {
  AddTracks({{"X", "Artist", "Album"}});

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
  // With the template on and "Artist - Album" in the edit, the base is the text before that name.
  // Without the name, or with the template off, the whole edit becomes the base.
  for (const Case& c : cases) {
    gSettings.UseDirTemplate = c.useTemplate;
    ASSERT_EQ(ApplyOutputFolder(gSettings, gTrackList, c.edited), 1);
    EXPECT_EQ(std::string(gSettings.OutputDir), c.edited);
    EXPECT_EQ(std::string(gSettings.BaseOutDir), c.base) << c.edited;
  }
  // kPathSize characters plus a terminator do not fit in the folder field.
  EXPECT_EQ(ApplyOutputFolder(gSettings, gTrackList, std::string(kPathSize, 'a').c_str()), 0);
  EXPECT_EQ(std::string(gSettings.OutputDir), "/data/music/Artist - Album") << "a refused folder changes nothing";
}
