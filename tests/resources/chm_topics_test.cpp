// The built help file, read the way the help window reads it (chmlib): every topic a window opens
// with F1 must be in it as an HTML page, listed in the contents, and every link between the pages
// must lead to a page that is there.
#include <chm_lib.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace {

const char* const kTopics[] = {
    "index.htm",    "mainwnd.htm",       "ripping.htm",     "directory.htm", "ripmode.htm", "format.htm",
    "options.htm",  "normalization.htm", "postprocess.htm", "naming.htm",    "freedb.htm",  "cddrives.htm",
    "paranoia.htm", "misc.htm",          "id3.htm",         "verify.htm",    "matches.htm", "cmdline.htm",
};

struct ChmCloser {
  void operator()(chmFile* file) const { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, ChmCloser>;

ChmHandle OpenHelpFile() { return ChmHandle(chm_open(BW_PROGRAM_DIR "/quenwort.chm")); }

// The bytes of a file inside the help file, or nullopt when it is not there.
std::optional<std::string> Read(chmFile* chm, const std::string& name) {
  chmUnitInfo unit{};
  if (chm_resolve_object(chm, ("/" + name).c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  std::string bytes(static_cast<size_t>(unit.length), '\0');
  LONGINT64 got = chm_retrieve_object(chm, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                      static_cast<LONGINT64>(unit.length));
  if (got != static_cast<LONGINT64>(unit.length)) return std::nullopt;
  return bytes;
}

TEST(HelpFile, HoldsEveryTopicAsATitledPageListedInTheContents) {
  ChmHandle chm = OpenHelpFile();
  ASSERT_TRUE(chm) << "cannot open " BW_PROGRAM_DIR "/quenwort.chm";
  std::optional<std::string> contents = Read(chm.get(), "quenwort.hhc");
  ASSERT_TRUE(contents) << "the help file has no table of contents";
  static const std::regex title("<title>[^<]*[A-Za-z][^<]*</title>", std::regex::icase);
  for (const char* topic : kTopics) {
    SCOPED_TRACE(topic);
    std::optional<std::string> page = Read(chm.get(), topic);
    ASSERT_TRUE(page) << "topic missing";
    EXPECT_TRUE(std::regex_search(*page, title)) << "no title";
    EXPECT_NE(page->find("<h1>"), std::string::npos);
    EXPECT_NE(page->find("</html>"), std::string::npos) << "page cut short";
    EXPECT_NE(contents->find(std::string("value=\"") + topic + "\""), std::string::npos) << "not in the contents";
  }
}

TEST(HelpFile, LinksBetweenPagesLeadToPagesInTheFile) {
  ChmHandle chm = OpenHelpFile();
  ASSERT_TRUE(chm);
  static const std::regex link(R"((href|src)="([^"#:]+)[^"]*")");
  int links = 0;
  for (const char* topic : kTopics) {
    std::string page = Read(chm.get(), topic).value_or("");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it) {
      ++links;
      EXPECT_TRUE(Read(chm.get(), (*it)[2].str())) << topic << " links to missing " << (*it)[2].str();
    }
  }
  EXPECT_GT(links, 0) << "the pages link nowhere, not even to their stylesheet";
}

}  // namespace
