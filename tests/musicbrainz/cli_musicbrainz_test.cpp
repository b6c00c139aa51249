// The musicbrainz command and the refresh order of the real brindleworth-cli against the loopback
// stand-in of the web service, and the names that land in the files' tags.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "musicbrainz/disc_id.h"
#include "tests/cli/cli_runner.h"
#include "tests/drive/test_discs.h"
#include "tests/freedb/cddb_server.h"
#include "tests/musicbrainz/musicbrainz_server.h"

namespace {

const std::string kBand = R"({"name": "Sigur R\u00f3s", "joinphrase": " & ", "artist": {"name": "Sigur R\u00f3s"}}, )"
                          R"({"name": "Bj\u00f6rk", "joinphrase": "", "artist": {"name": "Bj\u00f6rk"}})";

// An empty disc id gives an empty "discs" list, as in the answers of the service's TOC lookup.
std::string Medium(int position, const std::string& discId, const std::vector<std::string>& titles) {
  std::string tracks;
  for (size_t i = 0; i < titles.size(); ++i)
    tracks += std::string(i ? ", " : "") + R"({"position": )" + std::to_string(i + 1) + R"(, "title": ")" + titles[i] +
              R"(", "artist-credit": [)" + kBand + "]}";
  return R"({"position": )" + std::to_string(position) + R"(, "track-count": )" + std::to_string(titles.size()) +
         R"(, "discs": [)" + (discId.empty() ? "" : R"({"id": ")" + discId + R"("})") + R"(], "tracks": [)" + tracks +
         "]}";
}

// Every release gets the same date, country, label and genre, so only the titles and media tell
// them apart.
std::string Answer(const std::vector<std::pair<std::string, std::string>>& releases) {
  std::string list;
  for (const auto& [title, media] : releases)
    list += std::string(list.empty() ? "" : ", ") + R"({"title": ")" + title +
            R"(", "date": "2005-09-12", "country": "IS", "artist-credit": [)" + kBand +
            R"(], "label-info": [{"label": {"name": "Smekkleysa"}}], "genres": [{"count": 2, "name": "post-rock"}], )"
            R"("media": [)" +
            media + "]}";
  return R"({"releases": [)" + list + "]}";
}

// The image's tracks are 900, 1200 and 1500 sectors long. Starting at 0, that gives the offsets 0,
// 900 and 2100 and the lead-out 3600, the TOC from which disc_ is computed.
class CliMusicBrainzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = MakeTempFolder();
    TestDisc disc;
    disc.Tracks = {{false, 900}, {false, 1200}, {false, 1500}};
    cue = WriteTestDisc(TestDiscFolder(), "cli-musicbrainz", disc);
    ASSERT_TRUE(MusicBrainzDiscOf(LbaToc({0, 900, 2100}, 3600), &disc_));
  }
  // Every run gets a private configuration folder, freedb queries turned off, the test server's
  // URL and the disc image, placed before the command.
  CliRun Run(const TestMusicBrainzServer& server, std::vector<std::string> args) {
    args.insert(args.begin(), {"--config-dir", config, "--set", "CDDBQueryMode=0", "--set",
                               "MusicBrainzServer=" + server.Url(), "--image", cue});
    return RunCli(args);
  }
  std::string config, cue;
  MusicBrainzDisc disc_;
};

TEST_F(CliMusicBrainzTest, ServerCasesThroughTheCommand) {
  // The titles are JSON escapes that must arrive decoded. The release list is expected to be empty
  // unless several releases were offered.
  const std::vector<std::string> titles = {"Hopp\\u00edpolla", "\\u03b1\\u03b2", "Gl\\u00f3s\\u00f3li"};
  struct Case {
    const char* name;
    std::string file;
    std::string answer;
    std::vector<std::string> args;
    std::string expected;  // [titles, album, artist of row 1, release titles listed]
  } cases[] = {
      {"single",
       disc_.id,
       Answer({{"Takk", Medium(1, disc_.id, titles)}}),
       {},
       "[['Hopp\\u00edpolla', '\\u03b1\\u03b2', 'Gl\\u00f3s\\u00f3li'], 'Takk', 'Sigur R\\u00f3s & Bj\\u00f6rk', []]"},
      {"several, the second picked",
       disc_.id,
       Answer({{"One", Medium(1, disc_.id, {"a", "b", "c"})}, {"Two", Medium(1, disc_.id, {"d", "e", "f"})}}),
       {"--pick", "2"},
       "[['d', 'e', 'f'], 'Two', 'Sigur R\\u00f3s & Bj\\u00f6rk', ['One', 'Two']]"},
      {"multi-disc",
       disc_.id,
       Answer({{"Box", Medium(1, "another-id", {"x", "y", "z"}) + ", " + Medium(2, disc_.id, {"g", "h", "i"})}}),
       {},
       "[['g', 'h', 'i'], 'Box', 'Sigur R\\u00f3s & Bj\\u00f6rk', []]"},
      {"unknown id, fuzzy match",
       "toc-" + disc_.toc,
       Answer({{"Near", Medium(1, "", {"p", "q", "r"})}}),
       {},
       "[['p', 'q', 'r'], 'Near', 'Sigur R\\u00f3s & Bj\\u00f6rk', []]"},
  };
  for (const Case& c : cases) {
    TestMusicBrainzServer server;
    server.AddAnswer(c.file, c.answer);
    ASSERT_TRUE(server.Start()) << c.name;
    std::vector<std::string> args = {"--json", "musicbrainz"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = Run(server, args);
    ASSERT_EQ(run.Status, 0) << c.name << run.Err;
    // Evaluating c.expected as a literal gives it the same printed form as the program's JSON, so
    // the two can be compared as strings.
    EXPECT_EQ(JsonEval(run.Out,
                       "[[t['title'] for t in d['tracks']], d['tracks'][2]['album'], d['tracks'][0]['artist'], "
                       "[r['title'] for r in d['releases']]]"),
              JsonEval("0", c.expected))
        << c.name;
  }
}

TEST_F(CliMusicBrainzTest, PickBeyondTheReleasesAndFailures) {
  TestMusicBrainzServer two;
  two.AddAnswer(disc_.id,
                Answer({{"One", Medium(1, disc_.id, {"a", "b", "c"})}, {"Two", Medium(1, disc_.id, {"d", "e", "f"})}}));
  ASSERT_TRUE(two.Start());
  CliRun run = Run(two, {"musicbrainz", "--pick", "3"});
  // A pick beyond the listed releases exits with status 2. The list still shows each release's
  // number, artist, title, year, country and label, separated by tabs.
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Out.find("  1  Sigur R\xc3\xb3s & Bj\xc3\xb6rk\tOne\t2005\tIS\tSmekkleysa\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Err.find("only 2 releases"), std::string::npos) << run.Err;

  struct Case {
    const char* name;
    std::vector<std::string> switches;
    int status;
    std::string err;
  } cases[] = {
      {"unknown", {}, 0, "MusicBrainz Request: No CD information found.\n"},
      {"garbage", {"--garbage"}, 1, "Error: Error during MusicBrainz request!\nthe answer is not the expected JSON\n"},
      // The default 30-second time-out ends the stall.
      {"stall", {"--stall"}, 1, "Error: Could not connect to the MusicBrainz server!\n"},
  };
  for (const Case& c : cases) {
    TestMusicBrainzServer server;
    ASSERT_TRUE(server.Start(c.switches)) << c.name;
    run = Run(server, {"musicbrainz"});
    EXPECT_EQ(run.Status, c.status) << c.name;
    // An unknown disc: the page where the user adds it to its release follows.
    const std::string attach = c.status == 0 ? "Not in MusicBrainz. Add the disc to its release at:\n" + server.Url() +
                                                   "/cdtoc/attach?id=" + disc_.id + "&tracks=3&toc=" + disc_.toc + "\n"
                                             : "";
    EXPECT_EQ(run.Err, c.err + attach) << c.name;
    if (c.status == 0) {
      EXPECT_EQ(run.Out, "No CD information found.\n") << c.name;
    }
  }
}

TEST_F(CliMusicBrainzTest, RateLimitIsRetriedOnce) {
  TestMusicBrainzServer server;
  server.AddAnswer(disc_.id, Answer({{"Takk", Medium(1, disc_.id, {"a", "b", "c"})}}));
  // The first request gets a rate-limit answer asking for a 2-second wait. The 1.9-second check
  // leaves room for timing jitter.
  ASSERT_TRUE(server.Start({"--rate-limit", "1", "--retry-after", "2"}));
  CliRun run = Run(server, {"--json", "musicbrainz"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(JsonEval(run.Out, "d['tracks'][0]['album']"), "Takk");
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(JsonEval("[" + requests[0] + "," + requests[1] + "]", "d[1]['time'] - d[0]['time'] >= 1.9"), "True");
}

// What mutagen, an independent reader, finds in a file's ID3v2 tag: "TIT2|TPE1|TALB".
std::string Id3Texts(const std::string& file) {
  // The file name is put in single quotes for the shell.
  const std::string command =
      "/usr/bin/python3 -c \"import sys\nfrom mutagen.id3 import ID3\nt = ID3(sys.argv[1])\n"
      "print('|'.join(str(t.get(k, '')) for k in ('TIT2', 'TPE1', 'TALB')))\" '" +
      file + "'";
  std::string out;
  // If popen fails, the result stays empty, and the comparison that follows fails.
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// With freedb queries on, the MusicBrainz answer fills the rows and freedb is never asked. The
// ripped MP3s must carry those names in UTF-8.
TEST_F(CliMusicBrainzTest, RefreshTriesMusicBrainzFirstThenFreedbAndTagsKeepTheNames) {
  TestMusicBrainzServer mb;
  mb.AddAnswer(disc_.id,
               Answer({{"Takk \\u2013 \\u00e9dition", Medium(1, disc_.id, {"Hopp\\u00edpolla", "\\u03b1", "c"})}}));
  ASSERT_TRUE(mb.Start());
  TestCddbServer freedb;
  freedb.AddEntry("rock", "0a003003", "DTITLE=Freedb Band / Freedb Disc\nTTITLE0=f1\nTTITLE1=f2\nTTITLE2=f3\n");
  ASSERT_TRUE(freedb.Start());
  const std::string online = "CDDBServer=127.0.0.1:" + std::to_string(freedb.port);
  const std::string out = MakeTempFolder();
  // Only tracks 1 and 2 are ripped, so exactly two MP3 files are expected.
  CliRun run = RunCli({"--config-dir", config, "--set", "CDDBQueryMode=1", "--set", online, "--set",
                       "MusicBrainzServer=" + mb.Url(), "--set", "OutModule=LameEnc MPEG Layer 3 (*.mp3)", "--set",
                       "WriteID3v2=1", "--image", cue, "rip", "--tracks", "1-2", "--out", out});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  std::vector<std::string> files;
  for (const auto& f : std::filesystem::recursive_directory_iterator(out))
    if (f.path().extension() == ".mp3") files.push_back(f.path().string());
  // Sorting the paths makes their order independent of the order the directory listing returns.
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u) << run.Out;
  EXPECT_EQ(Id3Texts(files[0]),
            "Hopp\xc3\xadpolla|Sigur R\xc3\xb3s & Bj\xc3\xb6rk|Takk \xe2\x80\x93 \xc3\xa9"
            "dition\n");
  EXPECT_EQ(Id3Texts(files[1]),
            "\xce\xb1|Sigur R\xc3\xb3s & Bj\xc3\xb6rk|Takk \xe2\x80\x93 \xc3\xa9"
            "dition\n");
  EXPECT_TRUE(freedb.Captured("req").empty());

  // MusicBrainz knows nothing: freedb fills the rows; with UseMusicBrainz off it is not asked.
  TestMusicBrainzServer empty;
  ASSERT_TRUE(empty.Start());
  // With UseMusicBrainz=1, the empty server is asked, finds nothing, and freedb fills the rows.
  // With 0, it is not asked at all, so it records a single request in total.
  for (const char* use : {"UseMusicBrainz=1", "UseMusicBrainz=0"}) {
    run = RunCli({"--config-dir", config, "--set", "CDDBQueryMode=1", "--set", online, "--set", use, "--set",
                  "MusicBrainzServer=" + empty.Url(), "--image", cue, "--json", "toc"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(JsonEval(run.Out, "[t['title'] for t in d['tracks']]"), "['f1', 'f2', 'f3']") << use;
  }
  EXPECT_EQ(empty.Requests().size(), 1u);
}

}  // namespace
