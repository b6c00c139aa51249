#include "naming/name.h"

#include <cstring>
#include <string>

#include "naming_fixture.h"

namespace {

std::string Build(int row, const char* tmpl, size_t size = 260) {
  std::string out(size, 'x');
  if (!BuildName(row, tmpl, out.data(), size)) {
    EXPECT_EQ(out[0], '\0') << "a refused name must leave the buffer empty";
    return "<refused>";
  }
  return out.c_str();
}

}  // namespace

TEST_F(NamingTest, TrackNamesAreExpandedAndCleaned) {
  AddTracks({{"One", "A", "B"}, {"Two", "A", "B"}, {"Intro", "Artist", "Album"}});
  gTrackList.SetCell(1, kColTitle, "AC/DC: Live?");
  EXPECT_EQ(Build(2, "%1 %2"), "03 Intro");
  EXPECT_EQ(Build(2, "%3\\%4\\%1 %2"), "Artist/Album/03 Intro");
  EXPECT_EQ(Build(1, "%2"), "AC-DC- Live-");
  gSettings.RepSpaces = 1;
  EXPECT_EQ(Build(1, "%2"), "AC-DC-_Live-");
  EXPECT_EQ(Build(1, "<%1>"), "-02-") << "literal template text is cleaned too";
  gSettings.RepChar = 0;
  EXPECT_EQ(Build(1, "%2"), "AC");
  gSettings.RepChar = '-';
  gTrackList.SetCell(0, kColTitle, "Live\\Encore");
  EXPECT_EQ(Build(0, "%1 %2"), "01_Live/Encore");
}

TEST_F(NamingTest, WholeJobUsesCommonTextsAndFallsBackWhenEmpty) {
  AddTracks({{"X", "A1", "Hits"}, {"Y", "A2", "Hits"}, {"Z", "A1", "Other"}});
  gTrackList.SetSelected(0, true);
  gTrackList.SetSelected(1, true);
  std::string name = Build(kWholeJob, "%3 - %4");
  EXPECT_EQ(name, " - Hits");
  EXPECT_FALSE(IsEmptyName("%3 - %4", name.c_str()));
  EXPECT_EQ(Build(kWholeJob, "%1"), "00");

  gTrackList.SetSelected(2, true);  // albums differ now as well
  name = Build(kWholeJob, "%3 - %4");
  EXPECT_EQ(name, " - ");
  EXPECT_TRUE(IsEmptyName("%3 - %4", name.c_str()));
  EXPECT_TRUE(IsEmptyName("mylist", Build(kWholeJob, "mylist").c_str()));

  gTrackList.SelectAll(false);  // nothing selected: row 0 speaks for the job
  EXPECT_EQ(Build(kWholeJob, "%3 - %4"), "A1 - Hits");
  gTrackList.SetNoDisc(true);
  EXPECT_EQ(Build(kWholeJob, "%3 - %4"), " - ");
}

TEST_F(NamingTest, TextsAreCutAtCharacterBoundaries) {
  std::string title;
  for (int i = 0; i < 100; ++i) title += "\xC3\xA9";  // 100 x U+00E9, 200 bytes
  AddTracks({{title, "", ""}});
  std::string name = Build(0, "%2");
  EXPECT_EQ(name.size(), 126u);
  EXPECT_EQ(name, title.substr(0, 126));
}

TEST_F(NamingTest, NamesThatWouldLeaveTheFolderOrBeCutAreRefused) {
  struct Case {
    std::string title;
    const char* tmpl;
    char repChar;
    size_t size;
    const char* expected;
  } cases[] = {
      {"..", "%2", '-', 260, "<refused>"},
      {".", "%3\\%2", '-', 260, "<refused>"},
      {"..\\..\\etc\\cron.d\\x", "%2", '-', 260, "<refused>"},
      {"a\\..\\..\\b", "%2", '-', 260, "<refused>"},
      {"??", "%2", '.', 260, "<refused>"},  // the replacement character makes ".."
      {"x", "..\\%2", '-', 260, "<refused>"},
      {"/etc/passwd", "%2", '-', 260, "-etc-passwd"},
      {"\\etc\\passwd", "%2", '-', 260, "etc/passwd"},  // no empty level, never absolute
      {"x", "%3\\%4\\\\%1 %2", '-', 260, "01 x"},    // empty Artist, Album and a doubled level
      {"...", "%2", '-', 260, "..."},
      {"..a", "%2\\%2", '-', 260, "..a/..a"},
      {std::string("..\0/x", 4), "%2", '-', 260, "<refused>"},  // the name would end at the zero
      {"Intro", "%1 %2", '-', 8, "<refused>"},  // needs 9 bytes with its terminator
      {"Intro", "%1 %2", '-', 9, "01 Intro"},
  };
  for (const Case& c : cases) {
    gTrackList.Clear();
    AddTracks({{c.title, "", ""}});
    gSettings.RepChar = c.repChar;
    EXPECT_EQ(Build(0, c.tmpl, c.size), c.expected) << c.title << " with " << c.tmpl;
  }
}

TEST_F(NamingTest, FolderLevelLongerThanAFileNameIsRefused) {
  AddTracks({{std::string(127, 'a'), "", ""}});
  EXPECT_EQ(Build(0, "%2%2", 4096).size(), 254u);
  EXPECT_EQ(Build(0, "%2%2%2", 4096), "<refused>");
  EXPECT_EQ(Build(0, "%2\\%2\\%2", 4096).size(), 383u);
}
