/*
 * Tests the INI reader and writer against the behaviour of the private-profile calls: lookups that
 * trim, unquote and cut to a buffer size, integer parsing, and writes that edit a file in place,
 * keeping its comments, order and line ends. Each test writes its own file into a TempDir and
 * calls the profile functions by path.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_dir.h"

namespace {

// Every lookup below reads this text: a key before any section, padded and quoted values, a
// repeated key, a comment that looks like a key, a bracketed name with spaces and a second section
// whose name differs only in case.
const char kProfile[] =
    "; written by hand\n"
    "top=before any section\n"
    "[General]\n"
    "  Name  =  Deutsch  \n"
    "quoted=\"  padded  \"\n"
    "single='x'\n"
    "half=\"open\n"
    "inner=a \"b\" c\n"
    "empty=\n"
    "blank =   \n"
    "Name=second one is ignored\n"
    "; Hidden=comment\n"
    "[ 1 ]\n"
    "12=Zw\xc3\xb6lf\n"
    "[general]\n"
    "late=not seen: the first section of a name counts\n";

TEST(IniFile, ReadsValuesLikeThePrivateProfileCalls) {
  TempDir dir;
  std::string path = dir.File("lang.lng");
  WriteText(path, kProfile);
  // Size counts the terminating byte, as a C buffer would: size 5 leaves 4 bytes, which hold Zw
  // plus the two bytes of ö, while size 4 leaves 3, which would split ö, so only Zw comes back;
  // sizes 1 and 0 give an empty string, and the default is cut the same way.
  struct Case {
    const char* Section;
    const char* Key;
    size_t Size;
    // Outer whitespace is trimmed, then one matching pair of outer quotes, double or single, is
    // removed; an unmatched quote or quotes inside the text stay.
    std::string Expected;
  } cases[] = {
      {"General", "Name", 2048, "Deutsch"},
      {"GENERAL", "name", 2048, "Deutsch"},
      {"General", "quoted", 2048, "  padded  "},
      {"General", "single", 2048, "x"},
      {"General", "half", 2048, "\"open"},
      {"General", "inner", 2048, "a \"b\" c"},
      {"General", "empty", 2048, ""},
      {"General", "blank", 2048, ""},
      {"General", "Hidden", 2048, "default"},
      {"General", "late", 2048, "default"},
      {"General", "missing", 2048, "default"},
      {"General", "top", 2048, "default"},
      {"1", "12", 2048, "Zw\xc3\xb6lf"},
      {"1", "12", 5, "Zw\xc3\xb6"},  // 4 bytes fit exactly
      {"1", "12", 4, "Zw"},          // never half a character
      {"General", "Name", 1, ""},
      {"General", "Name", 0, ""},
      {"General", "missing", 4, "def"},
      {"Missing", "Name", 2048, "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(c.Section, c.Key, "default", c.Size, path), c.Expected)
        << "[" << c.Section << "] " << c.Key << " size " << c.Size;
  }
  EXPECT_EQ(GetPrivateProfileString("General", "Name", "default", 2048, dir.File("absent.ini")), "default");
  // Keys come in file order from the first section of that name only, matched without regard to
  // case, and a repeated key is listed twice.
  EXPECT_EQ(GetPrivateProfileKeys("general", path),
            (std::vector<std::string>{"Name", "quoted", "single", "half", "inner", "empty", "blank", "Name"}));
  EXPECT_TRUE(GetPrivateProfileKeys("Missing", path).empty());
}

TEST(IniFile, ReadsNumbersLikeTheSystemIntegerReader) {
  TempDir dir;
  std::string path = dir.File("numbers.ini");
  std::string text = "[n]\n";
  // Parsing skips leading blanks and one pair of quotes, takes an optional sign, reads hex after
  // 0x or 0X in either case, and stops at the first character that does not fit, so 3.9 gives 3
  // and 0x alone 0.
  const std::pair<const char*, int> cases[] = {
      {"42", 42},         {"  -17", -17},
      {"+8", 8},          {"12abc", 12},
      {"abc", 0},         {"0x1F", 31},
      {"0XfFz", 255},     {"-0x10", -16},
      {"0x", 0},          {"\" 7 \"", 7},
      {"007", 7},         {"3.9", 3},
      {"-", 0},           {"2147483647", 2147483647},
      {"4294967295", -1},  // wraps like the unsigned reader it imitates
  };
  for (size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].first + "\n";
  text += "empty=\n";
  WriteText(path, text);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(GetPrivateProfileInt("n", "k" + std::to_string(i), 99, path), cases[i].second) << cases[i].first;
  // An empty value counts as absent and yields the default.
  EXPECT_EQ(GetPrivateProfileInt("n", "empty", 99, path), 99);
  EXPECT_EQ(GetPrivateProfileInt("n", "missing", -5, path), -5);
}

TEST(IniFile, WritesKeepCommentsOrderAndLineEnds) {
  TempDir dir;
  std::string path = dir.File("cdplayer.ini");
  WriteText(path,
            "; cache\r\n"
            "[1A2B3C]\r\n"
            "EntryType=1\r\n"
            "artist=Old\r\n"
            "; keep me\r\n"
            "\r\n"
            "[Other]\r\n"
            "x=1\r\n"
            "[Gone]\r\n"
            "a=1\r\n"
            "b=2\r\n");
  // Section and key match without regard to case; an existing key keeps its spelling and place,
  // and only its value changes.
  EXPECT_TRUE(WritePrivateProfileString("1a2b3c", "Artist", "New Artist", path));
  // A new key goes after the section's last non-blank line, here the comment, ahead of the blank
  // line that ends the section.
  EXPECT_TRUE(WritePrivateProfileString("1A2B3C", "numtracks", "12", path));
  // A null value removes the key but leaves the section header; a null key removes the whole
  // section with all its lines.
  EXPECT_TRUE(WritePrivateProfileString("other", "x", nullptr, path));
  EXPECT_TRUE(WritePrivateProfileString("gone", nullptr, nullptr, path));
  EXPECT_TRUE(WritePrivateProfileString("New", "title", "T", path));
  // Removing from an absent section changes nothing and still succeeds.
  EXPECT_TRUE(WritePrivateProfileString("Absent", "key", nullptr, path));
  // Each line added keeps the file's CRLF ends, and the new section is appended after a blank
  // line.
  EXPECT_EQ(ReadText(path),
            "; cache\r\n"
            "[1A2B3C]\r\n"
            "EntryType=1\r\n"
            "artist=New Artist\r\n"
            "; keep me\r\n"
            "numtracks=12\r\n"
            "\r\n"
            "[Other]\r\n"
            "\r\n"
            "[New]\r\n"
            "title=T\r\n");
}

TEST(IniFile, CreatesMissingFilesAndRefusesWhatWouldBreakTheFile) {
  TempDir dir;
  std::string path = dir.File("cmdline.ini");
  EXPECT_TRUE(WritePrivateProfileString("Profile", "numEncoders", "2", path));
  // A missing file is created, with LF line ends.
  EXPECT_EQ(ReadText(path), "[Profile]\nnumEncoders=2\n");

  // A text from outside (a disc title, say) must not add lines, keys or sections of its own.
  EXPECT_FALSE(WritePrivateProfileString("Profile", "title", "x\n[Evil]\nkey=1", path));
  EXPECT_FALSE(WritePrivateProfileString("Profile]\n[Evil", "title", "x", path));
  EXPECT_FALSE(WritePrivateProfileString("Profile", "a=b", "x", path));
  EXPECT_FALSE(WritePrivateProfileString("Profile", "[Evil]", "x", path));
  // An empty key is refused like one holding = or starting with [, and none of the refused calls
  // touches the file.
  EXPECT_FALSE(WritePrivateProfileString("Profile", "", "x", path));
  EXPECT_EQ(ReadText(path), "[Profile]\nnumEncoders=2\n");

  // A folder that does not exist is not created, so the write fails.
  EXPECT_FALSE(WritePrivateProfileString("Profile", "k", "v", dir.File("no-such-folder/x.ini")));
}

}  // namespace
