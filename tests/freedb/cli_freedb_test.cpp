// The freedb, sites and submit commands of the real brindleworth-cli against the test server.
#include <gtest/gtest.h>

#include <fstream>

#include "config/settings.h"
#include "disc/toc.h"
#include "freedb/disc_id.h"
#include "tests/cli/cli_runner.h"
#include "tests/drive/test_discs.h"
#include "tests/freedb/cddb_server.h"

namespace {

// The TOC the virtual drive reports for tracks of the given lengths (first track at LBA 0).
Toc TocOfTracks(const std::vector<int>& sectors) {
  std::vector<int> offsets;
  // Tracks lie back to back after the 150-frame lead-in: lengths {1200, 1800} give offsets 150 and
  // 1350 and a lead-out at 3150.
  int frame = 150;
  for (int s : sectors) {
    offsets.push_back(frame);
    frame += s;
  }
  return MsfTocFromFrames(offsets, frame);
}

class CliFreedbTest : public ::testing::Test {
 protected:
  // Each test gets its own config folder, so settings that one run saves, such as the e-mail from
  // submit, stay within that test.
  void SetUp() override { config = MakeTempFolder(); }
  CliRun Run(std::vector<std::string> args) {
    // server.port is read on each call, so Run must come after server.Start or the server switch
    // names port 0. The test's own switches follow these, and the port 1 case relies on a later
    // --set taking effect.
    args.insert(args.begin(),
                {"--config-dir", config, "--set", "CDDBQueryMode=0", "--set",
                 "CDDBServer=127.0.0.1:" + std::to_string(server.port), "--set", "CDDBEmail=tester@example.org"});
    return RunCli(args);
  }
  std::string config;
  TestCddbServer server;
};

TEST_F(CliFreedbTest, PickChoosesAmongMatchesInTheDialogsOrder) {
  TestDisc disc;
  // Aggregate order is Data, Sectors, Session, Title, so these are two audio tracks of 1200 and
  // 1800 sectors.
  disc.Tracks = {{false, 1200}, {false, 1800}};
  const std::string cue = WriteTestDisc(TestDiscFolder(), "cli-freedb", disc);
  // The id comes from the same TOC that the virtual drive reports, so both entries match the disc.
  const std::string id = FreedbDiscIdText(FreedbDiscId(TocOfTracks({1200, 1800})));
  server.AddEntry("misc", id, "DTITLE=Misc Band / Misc Disc\nTTITLE0=M1\nTTITLE1=M2\n");
  server.AddEntry("rock", id, "DTITLE=Rock Band / Rock Disc\nDGENRE=Hard Rock\nTTITLE0=R1\nTTITLE1=R2\n");
  ASSERT_TRUE(server.Start());

  // The server lists misc before rock, and so does the dialog.
  CliRun run = Run({"--image", cue, "--json", "freedb", "--pick", "2"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(JsonEval(run.Out, "[m['category'] for m in d['matches']]"), "['misc', 'rock']");
  EXPECT_EQ(JsonEval(run.Out, "[d['found'], d['picked'], [t['title'] for t in d['tracks']], d['tracks'][1]['genre']]"),
            "[True, 2, ['R1', 'R2'], 'Hard Rock']");

  // Without --json or --pick, the output holds the row of the misc entry, the first match.
  run = Run({"--image", cue, "freedb"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("M2\tMisc Band\tMisc Disc\t\tmisc"), std::string::npos) << run.Out;

  // A pick beyond the count of matches is refused with status 2.
  run = Run({"--image", cue, "freedb", "--pick", "3"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("only 2 matches"), std::string::npos) << run.Err;
}

TEST_F(CliFreedbTest, NoMatchAndFailures) {
  TestDisc disc;
  disc.Tracks = {{false, 600}};
  // No entry is added for this disc, so the lookup finds nothing and still exits with status 0.
  const std::string cue = WriteTestDisc(TestDiscFolder(), "cli-freedb-none", disc);
  ASSERT_TRUE(server.Start());
  CliRun run = Run({"--image", cue, "freedb"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "No CD information found.\n");

  // Nothing is expected to listen on loopback port 1, which gives the connect failure and status
  // 1.
  run = Run({"--image", cue, "--set", "CDDBServer=127.0.0.1:1", "freedb"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Error: Could not connect to freedb server!\n");
}

TEST_F(CliFreedbTest, SitesAsJson) {
  ASSERT_TRUE(server.Start());
  CliRun run = Run({"--json", "sites"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // JsonEval projects each site to a tuple, so the whole list compares as one string.
  EXPECT_EQ(JsonEval(run.Out, "[(s['site'], s['port'], s['latitude'], s['longitude'], s['description']) for s in d]"),
            "[('freedb.example.org', '80', 'N049.27', 'E011.04', 'Example server, in   Germany'), "
            "('gnudb.gnudb.org', '80', 'N000.00', 'W000.00', 'Random gnudb server')]");
}

TEST_F(CliFreedbTest, SubmitBuildsFromTheRowsAndSends) {
  TestDisc disc;
  // The titles reach CD-Text through TITLE lines; the second holds a two-byte UTF-8 character that
  // the submission must convert.
  disc.Tracks = {{false, 900, 1, "First Song"}, {false, 900, 1, "Caf\xc3\xa9"}};
  // Lines before the FILE line give the disc title and performer that make up DTITLE=Band / Album.
  disc.ExtraCue = "TITLE \"Album\"\nPERFORMER \"Band\"\n";
  const std::string cue = WriteTestDisc(TestDiscFolder(), "cli-submit", disc);
  ASSERT_TRUE(server.Start());
  const std::vector<std::string> common = {"--image", cue, "--set", "CDText=1", "submit", "--category", "rock"};

  std::vector<std::string> args = common;
  // --dry-run prints the entry with its headers and sends nothing, as the empty capture shows.
  args.insert(args.end(), {"--dry-run"});
  CliRun run = Run(args);
  ASSERT_EQ(run.Status, 0) << run.Err;
  for (const char* line : {"Category: rock\r\n", "Submit-Mode: submit\r\n", "User-Email: tester@example.org\r\n",
                           "DTITLE=Band / Album\r\n", "TTITLE1=Caf\xc3\xa9\r\n", "# Revision: 0\r\n"})
    EXPECT_NE(run.Out.find(line), std::string::npos) << line << run.Out;
  EXPECT_TRUE(server.Captured("submit").empty());

  args = common;
  // --test sends with Submit-Mode test, and --email replaces the address and is saved in the
  // config folder's settings.reg.
  args.insert(args.end(), {"--test", "--email", "me@example.org"});
  run = Run(args);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "Submit complete\n");
  ASSERT_EQ(server.Captured("submit").size(), 1u);
  // The last captured request is this submission, and its UTF-8 title arrives as one ISO-8859-1
  // byte.
  const std::string sent = server.Captured("req").back();
  EXPECT_NE(sent.find("Submit-Mode: test\r\n"), std::string::npos);
  EXPECT_NE(sent.find("TTITLE1=Caf\xe9\r\n"), std::string::npos);  // sent as ISO-8859-1
  EXPECT_NE(ReadFileBytes(config + "/settings.reg").find("me@example.org"), std::string::npos);

  // Without CD-Text the rows have no disc title, and nothing is sent.
  run = Run({"--image", cue, "--set", "CDText=0", "submit", "--category", "rock"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("You must specify at least a valid disc title"), std::string::npos) << run.Err;
  // The count stays at the one earlier submission.
  EXPECT_EQ(server.Captured("submit").size(), 1u);
}

// An entry as a careful client writes it: every line within the server's limit, escapes, a
// compilation under the database's own artist name, a DTITLE too long for one line, an EXTD and an
// EXTT line for every track.
std::string RoundTripEntry(int revision, const std::string& submitter) {
  const std::string album = "Ska Sampler " + std::string(225, 'x') + "Part Two Of The Title";
  const std::string dtitle = "Various / " + album;
  const std::string longTitle = std::string(246, 'y') + "zz";  // 248 characters
  // Offsets 150, 1050 and 2250 with a 3750-frame lead-out are the TOC of tracks of 900, 1200 and
  // 1500 sectors, and 3750 / 75 gives the 50 seconds. The DTITLE text is 10 + 258 = 268
  // characters, split 247 + 21, so its first line is 7 + 247 = 254 characters before CRLF, like
  // TTITLE1 at 8 + 246. The doubled backslashes leave CDDB escapes such as \t as text in the
  // entry.
  return "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t1050\r\n#\t2250\r\n#\r\n"
         "# Disc length: 50 seconds\r\n#\r\n# Revision: " +
         std::to_string(revision) + "\r\n# Submitted via: " + submitter +
         "\r\n#\r\nDISCID=0a003003\r\n"
         "DTITLE=" +
         dtitle.substr(0, 247) + "\r\nDTITLE=" + dtitle.substr(247) +
         "\r\n"
         "DYEAR=1999\r\nDGENRE=Ska\r\n"
         "TTITLE0=Artist A / Song\\twith tab\r\n"
         "TTITLE1=" +
         longTitle.substr(0, 246) + "\r\nTTITLE1=" + longTitle.substr(246) +
         "\r\n"
         "TTITLE2=Artist C / Back\\\\slash\r\n"
         "EXTD=Disc note\\nsecond line\r\nEXTT0=Track note\r\nEXTT1=\r\nEXTT2=\r\nPLAYORDER=\r\n";
}

// The entry without the lines a resubmission may change.
std::string WithoutRevisionAndSubmitter(const std::string& entry) {
  std::string kept;
  size_t pos = 0;
  // Splits on CRLF; rfind(prefix, 0) == 0 tests whether a line starts with the prefix.
  for (size_t end; (end = entry.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    const std::string line = entry.substr(pos, end - pos);
    if (line.rfind("# Revision:", 0) != 0 && line.rfind("# Submitted via:", 0) != 0) kept += line + "\r\n";
  }
  // Any text after the last CRLF is kept as it is.
  return kept + entry.substr(pos);
}

TEST_F(CliFreedbTest, ResubmittingAnEntryUnchangedKeepsItWhole) {
  TestDisc disc;
  disc.Tracks = {{false, 900}, {false, 1200}, {false, 1500}};
  const std::string cue = WriteTestDisc(TestDiscFolder(), "cli-roundtrip", disc);
  // Checks the id that the entry is stored under before relying on it.
  ASSERT_EQ(FreedbDiscIdText(FreedbDiscId(TocOfTracks({900, 1200, 1500}))), "0a003003");
  const std::string original = RoundTripEntry(3, "Another Ripper 2.0");
  server.AddEntry("rock", "0a003003", original);
  ASSERT_TRUE(server.Start());
  const std::string stored = server.root + "/entries/rock/0a003003";

  // No lookup ran before in this run: submit makes its own and keeps the entry's revision.
  CliRun run = Run({"--image", cue, "--set", "CDText=0", "submit", "--category", "rock"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string resubmitted = ReadFileBytes(stored);
  // Revision 3 becomes 4, and every other line comes back the same, including the split long lines
  // and the escapes.
  EXPECT_NE(resubmitted.find("# Revision: 4\r\n"), std::string::npos) << resubmitted;
  EXPECT_EQ(WithoutRevisionAndSubmitter(resubmitted), WithoutRevisionAndSubmitter(original));

  // Two matches: without --pick the command lists them and sends nothing; --pick 2 takes the
  // second row of the printed list (the server lists misc before rock).
  server.AddEntry("misc", "0a003003", "DTITLE=Other / Disc\nTTITLE0=a\nTTITLE1=b\nTTITLE2=c\n");
  // The count before the run shows that the refused run sends nothing.
  const size_t sent = server.Captured("submit").size();
  run = Run({"--image", cue, "--set", "CDText=0", "submit", "--category", "rock"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out.substr(0, 5), "  1  ") << run.Out;
  EXPECT_NE(run.Out.find("Other\tmisc\t0a003003"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("--pick"), std::string::npos) << run.Err;
  EXPECT_EQ(server.Captured("submit").size(), sent);

  run = Run({"--image", cue, "--set", "CDText=0", "submit", "--category", "rock", "--pick", "2"});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  // Revision 5 means the picked rock entry was resubmitted, not the misc one.
  EXPECT_NE(ReadFileBytes(stored).find("# Revision: 5\r\n"), std::string::npos);
  EXPECT_EQ(WithoutRevisionAndSubmitter(ReadFileBytes(stored)), WithoutRevisionAndSubmitter(original));
}

TEST_F(CliFreedbTest, ServerRefusalsAreNamed) {
  TestDisc disc;
  disc.Tracks = {{false, 600}};
  const std::string cue = WriteTestDisc(TestDiscFolder(), "cli-freedb-none", disc);
  const std::string answer = server.root + "/answer";
  // The server is started to answer with these bytes, with the CDDB status line after the HTTP
  // header.
  std::ofstream(answer, std::ios::binary) << "HTTP/1.0 200 OK\r\n\r\n500 Unknown developer email\r\n";
  ASSERT_TRUE(server.Start({"--raw-answer", answer}));
  CliRun run = Run({"--image", cue, "freedb"});
  EXPECT_EQ(run.Status, 1);
  // The error repeats the server's own status line.
  EXPECT_EQ(run.Err, "Error: Error during freedb request!\n500 Unknown developer email\n");
}

}  // namespace
