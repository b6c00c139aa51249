/*
 * Checks language files: unescaping of values, text lookup with a cache and an English fallback,
 * dialog texts, partial use of broken files, and the folder scan that offers languages. The
 * fixture gives each process its own empty temporary folder. TearDown switches back to English,
 * because the active language is global and would otherwise carry into later tests.
 */
#include "i18n/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/host.h"
#include "i18n/text.h"

namespace fs = std::filesystem;
using namespace std::literals;

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps parallel test runs apart, and remove_all clears
    // anything a crashed run left behind.
    dir_ = fs::temp_directory_path() / ("bw-lang-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SetActiveLanguage("");
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST(UnescapeText, Cases) {
  const struct {
    std::string_view in;
    std::string out;
  } cases[] = {
      {"two\\nlines", "two\nlines"}, {"a\\tb", "a\tb"}, {"x\\\\y", "x\\y"},
      {"A\\0B\\0\\0", "A\0B\0\0"s},  {"end\\", "end"},  {"\\q\\\"", "q\""},
      {"no escapes", "no escapes"},  {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeText(c.in), c.out) << c.in;
}

TEST_F(LanguageTest, TextsComeFromTheActiveFileAndFallBackToEnglish) {
  // Section [1] holds general texts, [2] error texts and [1100] the dialog with that id. The value
  // 1 packs several texts separated by zero bytes.
  const std::string path = Write("test.lng",
                                 "[General]\nLanguage=Test\n[1]\n2=Willkommen\\nhier\n1=A\\0B\\0C\\0D\\0\\0\n4=\n"
                                 "[2]\n3=Fehler\\nbeim Laden\n[1100]\n1100=Titel\n12=Hin\\tweis\n");
  // The English error text is read before the switch, so that the fallback can be compared with it
  // afterwards.
  const std::string englishError4 = ErrorText(4);
  ASSERT_TRUE(SetActiveLanguage(path));
  EXPECT_EQ(GetText(2), "Willkommen\nhier");
  EXPECT_EQ(GetText(2), "Willkommen\nhier");  // from the cache
  EXPECT_EQ(GetText(1), "A\0B\0C\0D\0\0"s);
  EXPECT_EQ(GetText(4), "No CD in current drive");  // empty value counts as absent
  EXPECT_EQ(GetText(69), "%d Track(s)");
  EXPECT_EQ(ErrorText(3), "Fehler\\nbeim Laden");  // error texts keep their backslashes
  EXPECT_EQ(ErrorText(4), englishError4);
  EXPECT_EQ(DialogText(1100, 1100), "Titel");
  EXPECT_EQ(DialogText(1100, 12), "Hin\tweis");
  // A key outside the section and a key the file does not have both give no dialog text.
  EXPECT_EQ(DialogText(1100, 65535), std::nullopt);
  EXPECT_EQ(DialogText(1100, 13), std::nullopt);

  // Switching back to English empties the cache.
  SetActiveLanguage("");
  EXPECT_EQ(GetText(2), "Welcome to Brindleworth!");
  EXPECT_EQ(ActiveLanguagePath(), "");
}

TEST_F(LanguageTest, BrokenFilesAreUsedAsFarAsTheyParse) {
  // The file mixes control and high bytes, a zero byte, a 5000-character value, a value ending in
  // a backslash, an unclosed section header "[1" and a Latin-1 byte.
  std::string binary = "[General]\nLanguage=Bin\n\x01\xff\xfe garbage \0 bytes\n[1]\n2="s;
  binary += std::string(5000, 'x') + "\n3=Feh\\";
  binary +=
      "\n[1\n69=%d St\xfc"
      "cke\n";
  const std::string path = Write("bin.lng", binary);
  ASSERT_TRUE(SetActiveLanguage(path));
  EXPECT_EQ(GetText(2).size(), 2047u);  // cut to the reader's buffer
  EXPECT_EQ(GetText(3), "Feh");         // trailing backslash dropped
  // Whether key 69 comes from the file or from English after the broken header, a text is found.
  EXPECT_FALSE(GetText(69).empty());

  // A file without a Language name is refused, and English stays active.
  EXPECT_FALSE(SetActiveLanguage(Write("nameless.lng", "[1]\n2=Hallo\n")));
  EXPECT_EQ(GetText(2), "Welcome to Brindleworth!");
  EXPECT_FALSE(SetActiveLanguage((dir_ / "missing.lng").string()));
  EXPECT_EQ(ActiveLanguagePath(), "");
}

// The files are taken in name order and unnamed or non-.lng files are skipped. That makes
// b-long.lng first, with its name cut to 29 characters, followed by l100 to l118. The twentieth
// entry is l118.lng, whose name is L18; l119 to l121 do not fit.
TEST_F(LanguageTest, ScanOffersNamedFilesUpToTwenty) {
  for (int i = 0; i < 22; ++i)
    Write("l" + std::to_string(100 + i) + ".lng", "[General]\nLanguage=L" + std::to_string(i) + "\n");
  Write("a-nameless.lng", "[General]\nTranslator=x\n");
  Write("b-long.lng", "[General]\nLanguage=" + std::string(40, 'n') + "\n");
  Write("readme.txt", "[General]\nLanguage=Not one\n");
  const auto entries = ScanLanguageFiles(dir_.string());
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(entries[0].File, "b-long.lng");
  EXPECT_EQ(entries[0].Name, std::string(29, 'n'));
  EXPECT_EQ(entries[1].File, "l100.lng");
  EXPECT_EQ(entries[19].Name, "L18");
}

}  // namespace
