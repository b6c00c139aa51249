// The query and read as the query thread runs them: through the test server into the track table.
#include "freedb/lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/track_texts.h"
#include "config/settings.h"
#include "disc/track_list.h"
#include "freedb/disc_id.h"
#include "freedb/entry.h"
#include "freedb/query.h"
#include "freedb/transport.h"
#include "tests/freedb/cddb_server.h"
#include "tests/freedb/freedb_test_host.h"

namespace {

// BW_CORPUS_DIR has to expand to a string literal, because it is joined to the suffix by
// adjacent-literal concatenation; entry file names are appended to the result.
const std::string kCorpus = BW_CORPUS_DIR "/freedb/real-entries/";

// The TOC an xmcd entry describes, from its frame offset and disc length comments.
Toc TocOfEntry(const std::string& text) {
  std::vector<int> offsets;
  int seconds = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    int value = 0;
    // A '\t' or ' ' in a sscanf format matches any run of whitespace, so either pattern accepts
    // both "#\t150" and "# 150"; a line such as "# Disc length: 600 seconds" fails at %d and adds
    // no offset.
    if (std::sscanf(line.c_str(), "#\t%d", &value) == 1 || std::sscanf(line.c_str(), "# %d", &value) == 1)
      offsets.push_back(value);
    // seconds is written only when this pattern matches, so an entry without a disc length line
    // leaves 0.
    std::sscanf(line.c_str(), "# Disc length: %d", &seconds);
  }
  // Frames run at 75 per second, so a 600-second disc gives a lead-out of 45000 frames.
  return MsfTocFromFrames(offsets, seconds * 75);
}

// Each test starts with this host installed, messages on, compilation detection on and no
// remembered disc record.
struct LookupTest : ::testing::Test {
  void SetUp() override {
    SetHost(&host);
    // CDDBSilent 0 makes a no-match reach the host; the failure cases show that 1 hides only that
    // notice and never the error messages.
    gSettings.CDDBSilent = 0;
    gSettings.CompilationDetect = 1;
    // Cleared so that the category, id and revision a test checks come from its own lookup.
    gFreedbDisc = FreedbDiscRecord{};
  }
  void TearDown() override {
    SetHost(nullptr);
    // Restores the default timeout after the failure test shortens it to 300 ms.
    SetCddbTimeout(kCddbTimeoutMs);
  }
  // Rows "Track 1".. with a marker in every text cell, so that any write shows.
  void ResetRows(int n) {
    gTrackList.Clear();
    for (int i = 0; i < n; ++i) {
      gTrackList.InsertRow(i, "Track " + std::to_string(i + 1), 0);
      for (int c : {kColArtist, kColAlbum, kColYear, kColGenre, kColComment}) gTrackList.SetCell(i, c, "keep");
    }
  }
  // Checks only the title and comment columns: a lookup that fails must leave the default title
  // and the "keep" marker there.
  bool RowsUntouched() const {
    for (int i = 0; i < gTrackList.RowCount(); ++i)
      if (gTrackList.GetCell(i, kColTitle) != "Track " + std::to_string(i + 1) ||
          gTrackList.GetCell(i, kColComment) != "keep")
        return false;
    return true;
  }
  // Runs the lookup on a thread of its own, as the lookup thread does, on a plan of gSettings,
  // and applies a found entry here, as the user-interface thread does.
  int Lookup(const Toc& toc) {
    // The plan is built from gSettings on this thread, before the worker starts; the worker gets
    // only the plan and the TOC.
    const FreedbLookupPlan plan = MakeFreedbLookupPlan();
    FreedbLookupResult result;
    std::thread worker([&] { result = FreedbLookup(plan, &toc); });
    // join() orders the worker's write of result before the reads below, so no lock is needed.
    worker.join();
    // Only a found entry is applied; every other code leaves the rows as ResetRows made them,
    // which RowsUntouched checks.
    if (result.Code == kQueryFound) ApplyFreedbEntry(result.Disc, result.Entry, false);
    return result.Code;
  }

  FreedbTestHost host;
  // Serves the whole fixture; tests that need other start switches create their own
  // TestCddbServer.
  TestCddbServer server;
};

TEST_F(LookupTest, RealEntryFillsEveryRow) {
  const std::string entry = ReadFileBytes(kCorpus + "alrs-freedb/7908090a");
  Toc toc = TocOfEntry(entry);
  // Proves that TocOfEntry rebuilt the disc from the entry's comments: the computed id must equal
  // the entry's file name.
  ASSERT_EQ(FreedbDiscIdText(FreedbDiscId(toc)), "7908090a");
  server.AddEntry("misc", "7908090a", entry);
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  ResetRows(10);

  ASSERT_EQ(Lookup(toc), kQueryFound);
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "I Heard It Through The Grapevine");
  // TTITLE5 comes in two lines.
  EXPECT_EQ(gTrackList.GetCell(5, kColTitle), "Neither One Of Us (Wants To Be The First To Say Goodbye)");
  EXPECT_EQ(ColumnCells(kColArtist), std::vector<std::string>(10, "Gladys Knight & The Pips"));
  EXPECT_EQ(ColumnCells(kColAlbum), std::vector<std::string>(10, "All The Greatest Hits"));
  // An empty year still overwrites the "keep" marker in every row.
  EXPECT_EQ(ColumnCells(kColYear), std::vector<std::string>(10, ""));
  // DGENRE is empty: the category stands in.
  EXPECT_EQ(ColumnCells(kColGenre), std::vector<std::string>(10, "misc"));
  EXPECT_EQ(ColumnCells(kColComment), std::vector<std::string>(10, ""));
  // The lookup also records which entry was applied: its category, disc id and revision.
  EXPECT_EQ(gFreedbDisc.category, "misc");
  EXPECT_EQ(gFreedbDisc.discId, "7908090a");
  EXPECT_EQ(gFreedbDisc.revision, 1);
  EXPECT_TRUE(host.messages.empty());
  // One query and one read; the read names the category and id from the query's answer, joined by
  // '+', ahead of the hello field.
  std::vector<std::string> requests = server.Captured("req");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[1].find("cmd=cddb+read+misc+7908090a&hello="), std::string::npos);
}

TEST_F(LookupTest, CompilationsCommentsAndMissingGenre) {
  // No DGENRE line, one artist split inside a continued title, an empty EXTT and a missing one.
  const std::string entry =
      "# xmcd\n#\nDISCID=12345603\nDTITLE=VA / Hits\nDYEAR=1999\n"
      "TTITLE0=Artist A / Song A\nTTITLE1=Plain Song\nTTITLE2=Artist C / Long so\nTTITLE2=ng title\n"
      "EXTD=Disc \nEXTD=note\nEXTT0=Track note\nEXTT1=\nPLAYORDER=\n";
  struct Case {
    int detect;
    std::vector<std::string> titles, artists;
  } cases[] = {
      {1, {"Song A", "Plain Song", "Long song title"}, {"Artist A", "", "Artist C"}},
      {0, {"Artist A / Song A", "Plain Song", "Artist C / Long song title"}, {"VA", "VA", "VA"}},
  };
  Toc toc = MsfTocFromFrames({150, 10000, 20000}, 30000);
  server.AddEntry("rock", FreedbDiscIdText(FreedbDiscId(toc)), entry);
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  for (const Case& c : cases) {
    gSettings.CompilationDetect = static_cast<uint32_t>(c.detect);
    ResetRows(3);
    ASSERT_EQ(Lookup(toc), kQueryFound);
    EXPECT_EQ(ColumnCells(kColTitle), c.titles) << c.detect;
    EXPECT_EQ(ColumnCells(kColArtist), c.artists) << c.detect;
    EXPECT_EQ(ColumnCells(kColAlbum), std::vector<std::string>(3, "Hits"));
    // With no DGENRE line, the category takes the genre's place.
    EXPECT_EQ(ColumnCells(kColGenre), std::vector<std::string>(3, "rock"));
    EXPECT_EQ(ColumnCells(kColYear), std::vector<std::string>(3, "1999"));
    // EXTT0 fills row 0, the present but empty EXTT1 leaves row 1 empty, and only row 2, which has
    // no EXTT line, falls back to the joined EXTD text "Disc " + "note".
    EXPECT_EQ(ColumnCells(kColComment), (std::vector<std::string>{"Track note", "", "Disc note"}));
  }
}

TEST_F(LookupTest, ManyMatchesListTheFirstSeventeenInTheServersOrderAndReadTheChosenOne) {
  const std::string entry = ReadFileBytes(kCorpus + "net_cddb/reggae-d50dd30f");
  Toc toc = TocOfEntry(entry);
  ASSERT_EQ(FreedbDiscIdText(FreedbDiscId(toc)), "d50dd30f");
  server.AddEntry("reggae", "d50dd30f", entry);
  // The real entry is the first of 26 matches; 25 made-up ones follow it.
  ASSERT_TRUE(server.Start({"--extra-matches", "25"}));
  server.UseDirectly();
  ResetRows(15);
  // Row 0 of the dialog, the real entry, is the one read.
  host.pick = 0;

  ASSERT_EQ(Lookup(toc), kQueryFound);
  EXPECT_EQ(host.offeredKind, RowChoice::FreedbMatches);
  // The real entry plus the first 16 made-up ones; matches 18 to 26 are not offered.
  ASSERT_EQ(host.offered.size(), 17u);
  // Each dialog row is title, artist, category and disc id, separated by tabs.
  EXPECT_EQ(host.offered.front(), "Ska Island\tVarious\treggae\td50dd30f");
  // Made-up match n has category misc and id 10000000 plus n in hex, so number 16 ends in f.
  EXPECT_EQ(host.offered[1], "Title 1\tArtist 1\tmisc\t10000000");
  EXPECT_EQ(host.offered.back(), "Title 16\tArtist 16\tmisc\t1000000f");
  EXPECT_EQ(gTrackList.GetCell(14, kColTitle), "Keep On Running");
  // "Various" reads as various artists; no title names an artist.
  EXPECT_EQ(ColumnCells(kColArtist), std::vector<std::string>(15, ""));
  EXPECT_EQ(ColumnCells(kColAlbum), std::vector<std::string>(15, "Ska Island"));
  EXPECT_EQ(ColumnCells(kColGenre), std::vector<std::string>(15, "Reggae"));
}

TEST_F(LookupTest, MatchRowsSplitAtTheFirstBlankSlashBlank) {
  Toc toc = MsfTocFromFrames({150, 10000}, 20000);
  const std::string id = FreedbDiscIdText(FreedbDiscId(toc));
  server.AddEntry("rock", id, "DTITLE=AC/DC / Back In Black\nTTITLE0=Hells Bells\nTTITLE1=Shoot to Thrill\n");
  server.AddEntry("misc", id, "DTITLE=No Separator\nTTITLE0=a\nTTITLE1=b\n");
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  ResetRows(2);
  // Row 1 is the rock entry, since misc sorts first; in the listing, a DTITLE without " / " gives
  // both title and artist the whole text.
  host.pick = 1;
  ASSERT_EQ(Lookup(toc), kQueryFound);
  // The server lists its categories in name order.
  EXPECT_EQ(host.offered,
            (std::vector<std::string>{"No Separator\tNo Separator\tmisc\t" + id, "Back In Black\tAC/DC\trock\t" + id}));
  // Only the first " / " splits, so the slash inside the band name stays in the artist.
  EXPECT_EQ(ColumnCells(kColArtist), std::vector<std::string>(2, "AC/DC"));
}

TEST_F(LookupTest, EscapesAreDecodedAndOnlyVariousArtistsMakeACompilation) {
  // The continued TTITLE1 splits the escape "\\" over two lines.
  const std::string entry =
      "DTITLE=Van Halen / Van Halen\nTTITLE0=Tab\\there\nTTITLE1=back\\\nTTITLE1=\\slash\n"
      "EXTD=one\\ntwo\nEXTT0=\\\\n is no line end\nEXTT1=\\x stays\n";
  Toc toc = MsfTocFromFrames({150, 10000}, 20000);
  server.AddEntry("rock", FreedbDiscIdText(FreedbDiscId(toc)), entry);
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  ResetRows(2);
  ASSERT_EQ(Lookup(toc), kQueryFound);
  // Continued lines are joined before escapes are decoded: "back\" and "\slash" make
  // "back\\slash", which decodes to one backslash.
  EXPECT_EQ(ColumnCells(kColTitle), (std::vector<std::string>{"Tab\there", "back\\slash"}));
  EXPECT_EQ(ColumnCells(kColArtist), std::vector<std::string>(2, "Van Halen"));
  // The entry text "\\n" decodes to a backslash followed by n, not a line end, and the unknown
  // escape "\x" is kept as it is.
  EXPECT_EQ(ColumnCells(kColComment), (std::vector<std::string>{"\\n is no line end", "\\x stays"}));
  // In EXTD, "\n" decodes to a real line end.
  EXPECT_EQ(gFreedbDisc.discComment, "one\ntwo");

  struct Case {
    const char* artist;
    bool various;
  } cases[] = {{"Various", true}, {"various artists", true}, {"VARIOUS\tX", false}, {"VA", true},       {"v.a.", true},
               {"V/A", true},     {"Van Halen", false},      {"Variously", false},  {"Vanessa", false}, {"va ", false},
               {"", false}};
  // Case does not matter, but a trailing blank or any text after the name, as in "VARIOUS\tX",
  // stops the match, and an empty artist is no compilation.
  for (const Case& c : cases) EXPECT_EQ(IsVariousArtists(c.artist), c.various) << c.artist;
}

TEST_F(LookupTest, FailuresLeaveTheTextsUnchanged) {
  // An HTTP header with no blank line and no CDDB body after it.
  const std::string garbageHeader = server.root + "/no-body";
  std::ofstream(garbageHeader, std::ios::binary) << "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
  const std::string refusal = server.root + "/refusal";
  // A well-formed HTTP answer whose CDDB status line refuses the query.
  std::ofstream(refusal, std::ios::binary) << "HTTP/1.0 200 OK\r\n\r\n500 Unknown developer email\r\n";
  // A pick of -1 cancels the matches dialog without a message; in "entry missing", pick 0 chooses
  // a made-up match that the server cannot read, and its 401 line is quoted in the error.
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    int pick;
    uint32_t silent;
    int result;
    std::vector<std::string> messages;
  } cases[] = {
      {"no match", {}, FreedbTestHost::kPreselected, 0, kQueryNoMatch, {"freedb Request: No CD information found."}},
      {"no match, silent", {}, FreedbTestHost::kPreselected, 1, kQueryNoMatch, {}},
      {"cancelled", {"--extra-matches", "3"}, -1, 0, kQueryCancelled, {}},
      {"entry missing",
       {"--extra-matches", "3"},
       0,
       0,
       kQueryBadResponse,
       {"Error: Error during freedb request!\n401 misc 10000000 No such CD entry in database."}},
      {"refused",
       {"--raw-answer", refusal},
       0,
       0,
       kQueryBadResponse,
       {"Error: Error during freedb request!\n500 Unknown developer email"}},
      {"garbage", {"--garbage"}, 0, 1, kQueryBadResponse, {"Error: Error during freedb request!"}},
      {"no body", {"--raw-answer", garbageHeader}, 0, 1, kQueryBadResponse, {"Error: Error during freedb request!"}},
      {"stalled", {"--stall"}, 0, 1, kQueryNoConnection, {"Error: Could not connect to freedb server!"}},
  };
  Toc toc = MsfTocFromFrames({150, 10000}, 20000);
  // With a short timeout, the stalled server ends as a failed connection within 300 ms.
  SetCddbTimeout(300);
  for (const Case& c : cases) {
    // A fresh server per case, since each case needs its own switches.
    TestCddbServer s;
    ASSERT_TRUE(s.Start(c.switches)) << c.name;
    s.UseDirectly();
    host.pick = c.pick;
    host.messages.clear();
    gSettings.CDDBSilent = c.silent;
    ResetRows(2);
    EXPECT_EQ(Lookup(toc), c.result) << c.name;
    EXPECT_EQ(host.messages, c.messages) << c.name;
    EXPECT_TRUE(RowsUntouched()) << c.name;
  }
  // Without a TOC nothing is sent at all.
  host.messages.clear();
  EXPECT_EQ(FreedbLookup(MakeFreedbLookupPlan(), nullptr).Code, kQueryNoToc);
  // A null TOC is also reported through the host; only the start of the long message is compared.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].substr(0, 60), "Error: Could not read the table of contents (TOC) of the cur");
}

// Each answer puts '&', a line break, '+' or '%' into a match's category or disc id; the lookup
// must reject it as a bad response before any read, so only the query request is captured.
TEST_F(LookupTest, QueryAnswersCannotAddFieldsToTheRead) {
  // A category or disc id that is not a plain token would travel unescaped in the read command.
  const char* answers[] = {
      "HTTP/1.0 200 OK\r\n\r\n200 rock&cmd=sites 12345603 A / B\r\n",
      "HTTP/1.0 200 OK\r\n\r\n200 rock\r\nproto=1 x\r\n",
      "HTTP/1.0 200 OK\r\n\r\n211 close\r\nrock 1234+56 A / B\r\n.\r\n",
      "HTTP/1.0 200 OK\r\n\r\n211 close\r\nro%26ck 12345603 A / B\r\n.\r\n",
  };
  Toc toc = MsfTocFromFrames({150, 10000}, 20000);
  for (const char* answer : answers) {
    TestCddbServer s;
    const std::string file = s.root + "/answer";
    std::ofstream(file, std::ios::binary) << answer;
    ASSERT_TRUE(s.Start({"--raw-answer", file}));
    s.UseDirectly();
    host.pick = 0;
    ResetRows(2);
    EXPECT_EQ(Lookup(toc), kQueryBadResponse) << answer;
    EXPECT_EQ(s.Captured("req").size(), 1u) << answer;
    EXPECT_TRUE(RowsUntouched());
  }
}

TEST_F(LookupTest, LongAnswersArriveWholeUpToTheCap) {
  // 99 tracks with 85-character titles: about 9.4 KB, more than the 8 KB that once cut it.
  std::vector<int> offsets;
  std::string entry = "DTITLE=Long / Disc\n";
  for (int i = 0; i < 99; ++i) {
    // Offsets lie 1000 frames apart starting at 150, and the lead-out follows the last track by
    // another 1000.
    offsets.push_back(150 + i * 1000);
    std::string title = "Title " + std::to_string(i);
    // Each title is padded with dots to exactly 85 characters, so 99 such lines pass 9000 bytes.
    entry += "TTITLE" + std::to_string(i) + "=" + title + std::string(85 - title.size(), '.') + "\n";
  }
  const Toc toc = MsfTocFromFrames(offsets, 150 + 99 * 1000);
  ASSERT_GT(entry.size(), 9000u);
  server.AddEntry("misc", FreedbDiscIdText(FreedbDiscId(toc)), entry);
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  ResetRows(99);
  ASSERT_EQ(Lookup(toc), kQueryFound);
  // "Title 94" is 8 characters, so 77 dots reach 85; the last rows arrive whole.
  EXPECT_EQ(gTrackList.GetCell(94, kColTitle), "Title 94" + std::string(77, '.'));
  EXPECT_EQ(gTrackList.GetCell(98, kColTitle), "Title 98" + std::string(77, '.'));

  // Comment lines padding a real entry to 15 KB and to past the 1 MB cap.
  const std::string real = ReadFileBytes(kCorpus + "alrs-freedb/7908090a");
  // A pad of 15000 stays under the 1 MB cap and must be read whole; 1100000 exceeds it and must
  // fail.
  for (int pad : {15000, 1100000}) {
    TestCddbServer s;
    s.AddEntry("misc", "7908090a", real);
    ASSERT_TRUE(s.Start({"--pad", std::to_string(pad)}));
    s.UseDirectly();
    ResetRows(10);
    host.messages.clear();
    // 1000000 is the cap, the dividing line between the two pad values.
    if (pad < 1000000) {
      ASSERT_EQ(Lookup(TocOfEntry(real)), kQueryFound);
      EXPECT_EQ(gTrackList.GetCell(9, kColTitle), "If I Were Your Woman");
    } else {
      // Beyond the cap the answer counts as a bad response, reported with the generic error, and
      // no row is filled.
      EXPECT_EQ(Lookup(TocOfEntry(real)), kQueryBadResponse);
      EXPECT_EQ(host.messages, std::vector<std::string>{"Error: Error during freedb request!"});
      EXPECT_TRUE(RowsUntouched());
    }
  }
}

TEST_F(LookupTest, HostileEntryLinesStayInsideTheirFields) {
  const std::string longTitle(5000, 'a');
  const std::string entry =
      "DTITLE=Caf\xe9 / Cr\xe8me\n"
      "TTITLE0=ok\n"
      "TTITLE1=" +
      longTitle +
      "\n"
      "TTITLE100=beyond\nTTITLE-1=negative\nTTITLE=no number\nTTITLE99999999999999999999=huge\n"
      "TTITLE1 no equals\nEXTT1\nDGENRE\n"
      "TTITLE2=bin\x01\x7f\xff\n"
      "EXTT005=three digits\n";
  // Three tracks: TTITLE100, the negative, missing or overflowing numbers, the lines without '='
  // and EXTT005 name no row here and must change nothing.
  Toc toc = MsfTocFromFrames({150, 10000, 20000}, 30000);
  server.AddEntry("misc", FreedbDiscIdText(FreedbDiscId(toc)), entry);
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  ResetRows(3);
  ASSERT_EQ(Lookup(toc), kQueryFound);
  // The 5000-byte title stays whole, and control bytes 0x01 and 0x7f pass through; bytes above
  // 0x7f are read as Latin-1 and stored as UTF-8, so 0xff becomes two bytes.
  EXPECT_EQ(ColumnCells(kColTitle), (std::vector<std::string>{"ok", longTitle, "bin\x01\x7f\xc3\xbf"}));
  EXPECT_EQ(ColumnCells(kColArtist), std::vector<std::string>(3, "Caf\xc3\xa9"));
  EXPECT_EQ(ColumnCells(kColAlbum), std::vector<std::string>(3, "Cr\xc3\xa8me"));
  EXPECT_EQ(ColumnCells(kColComment), std::vector<std::string>(3, ""));
  // The bare DGENRE line sets no genre, so the category stands in.
  EXPECT_EQ(ColumnCells(kColGenre), std::vector<std::string>(3, "misc"));
}

}  // namespace
