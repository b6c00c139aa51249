/*
 * Tests BuildName, which expands a file name template for a track row or for kWholeJob and cleans
 * the result, together with IsEmptyName and CheckTrackNames. The cases cover replacement by
 * RepChar and RepSpaces, '\\' in templates and texts becoming '/' levels, and names refused for
 * leaving the folder or not fitting. They also cover texts and whole names cut only at UTF-8
 * character boundaries. Build fills its buffer with 'x' to prove that a refusal clears it.
 */
#include "naming/name.h"

#include <cstring>
#include <string>

#include "naming/collisions.h"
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
  // '/', ':' and '?' are each replaced by RepChar, and the space stays unless RepSpaces is set.
  EXPECT_EQ(Build(1, "%2"), "AC-DC- Live-");
  gSettings.RepSpaces = 1;
  EXPECT_EQ(Build(1, "%2"), "AC-DC-_Live-");
  EXPECT_EQ(Build(1, "<%1>"), "-02-") << "literal template text is cleaned too";
  gSettings.RepChar = 0;
  // A RepChar of 0 ends the name at the first refused character, so "AC/DC" gives "AC".
  EXPECT_EQ(Build(1, "%2"), "AC");
  gSettings.RepChar = '-';
  gTrackList.SetCell(0, kColTitle, "Live\\Encore");
  // A '\\' in a title becomes a folder separator rather than being replaced.
  EXPECT_EQ(Build(0, "%1 %2"), "01_Live/Encore");
  gSettings.RepSpaces = 0;
  // Control characters are refused like the others, a zero byte inside a text included.
  const std::pair<std::string, std::string> controls[] = {
      {"x\n/etc/passwd", "x--etc-passwd"},
      {"Tab\there", "Tab-here"},
      {"\x1b[31mRed", "-[31mRed"},
      {"One\x01Two\x7fThree", "One-Two-Three"},
      {std::string("Cut\0here", 8), "Cut-here"},
  };
  for (const auto& [title, name] : controls) {
    gTrackList.SetCell(0, kColTitle, title);
    EXPECT_EQ(Build(0, "%2"), name);
  }
  gSettings.RepChar = 0;
  // With RepChar 0, the embedded zero byte ends the name after "Cut".
  EXPECT_EQ(Build(0, "%2"), "Cut");
}

TEST_F(NamingTest, WholeJobUsesCommonTextsAndFallsBackWhenEmpty) {
  AddTracks({{"X", "A1", "Hits"}, {"Y", "A2", "Hits"}, {"Z", "A1", "Other"}});
  gTrackList.SetSelected(0, true);
  gTrackList.SetSelected(1, true);
  std::string name = Build(kWholeJob, "%3 - %4");
  // The selected rows differ in artist, so %3 is empty, but they share "Hits", so the name still
  // counts as having text.
  EXPECT_EQ(name, " - Hits");
  EXPECT_FALSE(IsEmptyName("%3 - %4", name.c_str()));
  EXPECT_EQ(Build(kWholeJob, "%1"), "00");

  gTrackList.SetSelected(2, true);  // albums differ now as well
  name = Build(kWholeJob, "%3 - %4");
  EXPECT_EQ(name, " - ");
  EXPECT_TRUE(IsEmptyName("%3 - %4", name.c_str()));
  // A name made only of the template's literal text counts as empty, even one with no placeholders
  // such as "mylist".
  EXPECT_TRUE(IsEmptyName("mylist", Build(kWholeJob, "mylist").c_str()));

  gTrackList.SelectAll(false);  // nothing selected: row 0 speaks for the job
  EXPECT_EQ(Build(kWholeJob, "%3 - %4"), "A1 - Hits");
  gTrackList.SetNoDisc(true);
  // With no disc, even row 0's texts are not used.
  EXPECT_EQ(Build(kWholeJob, "%3 - %4"), " - ");
}

TEST_F(NamingTest, DiscPlaceholdersComeFromTheRecord) {
  AddTracks({{"One", "Guest", "Box"}, {"Two", "Guest", "Box"}});
  // Without a record the disc's placeholders are empty, and so is a name made only of them.
  EXPECT_EQ(Build(0, "%8\\%4 CD%9 of %0\\%1"), "Box CD of /01");
  EXPECT_TRUE(IsEmptyName("%8 %9 %0", Build(kWholeJob, "%8 %9 %0").c_str()));
  DiscRecord record;
  record.AlbumArtist = "Bj\xc3\xb6rk/Others";
  record.DiscNumber = 2;
  record.DiscTotal = 3;
  gTrackList.SetRecord(record);
  // The '/' inside the album artist is replaced rather than starting a level.
  EXPECT_EQ(Build(1, "%8\\%4 CD%9 of %0\\%1 %2"), "Bj\xc3\xb6rk-Others/Box CD2 of 3/02 Two");
  EXPECT_EQ(Build(kWholeJob, "%8 - %4 (%9)"), "Bj\xc3\xb6rk-Others - Box (2)");
  // "%%9" gives the literal "%9", and "%10" has no value, so its digits are written.
  EXPECT_EQ(Build(0, "%3 %%9 %10"), "Guest %9 10") << "the quoting rule and the other placeholders stay";
}

TEST_F(NamingTest, TextsAreCutAtCharacterBoundaries) {
  std::string title;
  for (int i = 0; i < 100; ++i) title += "\xC3\xA9";  // 100 x U+00E9, 200 bytes
  AddTracks({{title, "", ""}});
  std::string name = Build(0, "%2");
  // 126 bytes are 63 whole characters. A 127th byte would split the 64th character.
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
      {"x", "%3\\%4\\\\%1 %2", '-', 260, "01 x"},       // empty Artist, Album and a doubled level
      {"...", "%2", '-', 260, "..."},
      {"..a", "%2\\%2", '-', 260, "..a/..a"},
      {std::string("..\0/x", 4), "%2", '-', 260, "..--"},  // a zero byte is replaced like the rest
      {"Intro", "%1 %2", '-', 8, "<refused>"},             // needs 9 bytes with its terminator
      {"Intro", "%1 %2", '-', 9, "01 Intro"},
  };
  for (const Case& c : cases) {
    gTrackList.Clear();
    AddTracks({{c.title, "", ""}});
    gSettings.RepChar = c.repChar;
    EXPECT_EQ(Build(0, c.tmpl, c.size), c.expected) << c.title << " with " << c.tmpl;
  }
}

TEST_F(NamingTest, OverlongNamesAreShortenedAtACharacterBoundary) {
  std::string accents;
  for (int i = 0; i < 63; ++i) accents += "\xC3\xA9";  // 126 bytes
  struct Case {
    std::string title;
    const char* tmpl;
    size_t size;
    std::string expected;
    bool shortened;
  } cases[] = {
      {std::string(127, 'a'), "%2\\%2\\%2", 4096,
       std::string(127, 'a') + "/" + std::string(127, 'a') + "/" + std::string(127, 'a'), false},
      {std::string(127, 'a'), "%2%2", 4096, std::string(239, 'a'), true},  // room for ".wav" and more
      {std::string(127, 'a'), "%2%2%2\\%1", 4096, std::string(239, 'a') + "/01", true},
      {accents, "%2%2", 4096, accents + accents.substr(0, 112), true},  // never half a character
      {std::string(127, 'b'), "%2\\%2", 100, "<refused>", false},       // the folder level leaves no room
      {std::string(60, 'b'), "%2\\%2", 100, std::string(60, 'b') + "/" + std::string(22, 'b'), true},
      {"Caf\xe9", "%2", 260, "Caf\xc3\xa9", false},  // an ISO-8859-1 text gives a UTF-8 name
  };
  for (const Case& c : cases) {
    gTrackList.Clear();
    AddTracks({{c.title, "", ""}});
    std::string out(c.size, 'x');
    // The flag starts as the opposite of the expected value, so the check proves BuildName wrote
    // it.
    bool shortened = !c.shortened;
    const int built = BuildName(0, c.tmpl, out.data(), c.size, &shortened);
    const std::string name = built ? std::string(out.c_str()) : "<refused>";
    // A level of 254 bytes is cut to 239, which leaves 16 bytes of 255 for an extension. With
    // accents, 126 + 112 = 238, since 239 would split a character. The text "Caf\xe9" is not valid
    // UTF-8 and is read as ISO-8859-1.
    EXPECT_EQ(name, c.expected) << c.tmpl << " of " << c.title.size() << " bytes in " << c.size;
    if (built) {
      EXPECT_EQ(shortened, c.shortened) << c.tmpl;
      EXPECT_LT(name.size() + 16, c.size) << "an extension still fits";
    }
  }
}

TEST(TrackNames, CollisionsAndEmptyNamesAreRefusedWithTheirTracks) {
  const struct {
    std::vector<PlannedName> names;
    std::string message;
  } cases[] = {
      {{{1, "01 A"}, {2, "02 B"}, {3, "sub/03 C"}}, ""},
      {{{1, "Album"}, {2, "Album"}, {3, "Album"}, {4, "Album"}},
       "Tracks 1, 2, 3 and 4 would all be written to \"Album\"; change the file name template"},
      {{{1, "x"}, {2, "y"}, {5, "x"}}, "Tracks 1 and 5 would all be written to \"x\"; change the file name template"},
      {{{1, "a"}, {2, "A"}}, ""},  // Linux names differ by case
      {{{1, "01 A"}, {2, ""}}, "Track 2 would get an empty file name; change the file name template"},
      {{{3, "Artist/"}, {4, "Artist/"}}, "Tracks 3 and 4 would get an empty file name; change the file name template"},
  };
  // An empty message means the names pass. Otherwise the message lists the tracks that share a
  // name, compared with case, or that have an empty file part such as "Artist/".
  for (const auto& c : cases) EXPECT_EQ(CheckTrackNames(c.names), c.message);
}
