// Lookups against the loopback database (tools/ctdb_server): the TOC the service takes, the
// entries of its answers, and how records judge a copy.
#include "ctdb/lookup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "ctdb/verdict.h"
#include "tests/freedb/cddb_server.h"

namespace {

// Builds a TOC from LBA starts. Header bytes 2 and 3 take 1 and the track count, each descriptor
// gets its track number and address, and tracks from dataFrom on get control 0x14 instead of 0x10,
// so a dataFrom equal to the count marks none. The lead-out descriptor follows the last track.
Toc LbaToc(const std::vector<int32_t>& starts, size_t dataFrom, int32_t leadOut) {
  Toc toc;
  toc.Bytes[2] = 1;
  toc.Bytes[3] = uint8_t(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    toc.Descriptor(int(i))[1] = i >= dataFrom ? 0x14 : 0x10;
    toc.Descriptor(int(i))[2] = uint8_t(i + 1);
    toc.SetAddress(int(i), starts[i]);
  }
  toc.Descriptor(int(starts.size()))[2] = kLeadOutTrack;
  toc.SetAddress(int(starts.size()), leadOut);
  return toc;
}

// Published in the documentation of the Rust crate cdtoc (docs.rs/cdtoc, Toc::ctdb_checksum_url):
// the lookup TOCs of the discs with CDTOC "4+96+2D2B+6256+B327+D84A" and of an Enhanced CD,
// "D+96+3B5D+...+35D56+514C8", whose data track is marked with a "-".
TEST(CtdbLookup, TocOfPublishedDiscs) {
  // dataFrom 4 on four tracks marks none as data, so the result is just the starts and lead-out
  // joined by colons.
  EXPECT_EQ(CtdbLookupToc(LbaToc({0, 11413, 25024, 45713}, 4, 55220)), "0:11413:25024:45713:55220");
  const std::vector<int32_t> extra = {0,      15047,  30797,  45995,  60397,  78942,  94607,
                                      108395, 125382, 146117, 162905, 177397, 194782, 220352};
  // With dataFrom 13, only the last start is a data track, and it alone is written with "-".
  EXPECT_EQ(CtdbLookupToc(LbaToc(extra, 13, 332850)),
            "0:15047:30797:45995:60397:78942:94607:108395:125382:146117:162905:177397:194782:-220352:332850");
}

// Three records of a three-track disc: the common pressing (5 rips), one with a different middle
// track (2), one of another layout (1) whose checksums never count.
const char kAnswer[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<ctdb xmlns=\"http://db.cuetools.net/ns/mmd-1.0#\">\n"
    " <entry confidence=\"5\" crc32=\"0be0acea\" id=\"1\" npar=\"8\" stride=\"5880\" toc=\"0:600:1600:2107\" "
    "trackcrcs=\"14d0c353 f43684e3 aeda586c\"/>\n"
    " <entry confidence=\"2\" crc32=\"12345678\" id=\"2\" npar=\"8\" stride=\"5880\" toc=\"0:600:1600:2107\" "
    "trackcrcs=\"14d0c353 0badf00d aeda586c\"/>\n"
    " <entry confidence=\"1\" crc32=\"0be0acea\" id=\"3\" toc=\"0:600:2107\" trackcrcs=\"14d0c353 f43684e3\"/>\n"
    " <metadata album=\"x\" artist=\"y\"/>\n"
    "</ctdb>\n";

TEST(CtdbLookup, ParsesAndJudges) {
  std::vector<CtdbEntry> entries;
  std::string error;
  ASSERT_TRUE(ParseCtdbAnswer(kAnswer, &entries, &error)) << error;
  // All three entries are kept, the one of another layout included.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].Confidence, 2);
  EXPECT_EQ(entries[1].DiscCrc, 0x12345678u);
  EXPECT_EQ(entries[1].TrackCrcs, (std::vector<uint32_t>{0x14d0c353, 0x0badf00d, 0xaeda586c}));

  struct Case {
    size_t index;
    uint32_t crc;
    int matching, total;
    const char* text;
  } cases[] = {
      {0, 0x14d0c353, 7, 7, "verified by CTDB, 7 submissions"},
      {1, 0x0badf00d, 2, 7, "verified by CTDB, 2 submissions"},
      {1, 0xdeadbeef, 0, 7, "not matched by CTDB (7 submissions)"},
      {5, 0x14d0c353, 0, 0, "not compared"},
  };
  for (const Case& c : cases) {
    // JudgeCtdbTrack gets the disc's 3 tracks, so only the two three-track records count. Track
    // 0's CRC is in both (5 + 2 = 7 of 7), 0x0badf00d for track 1 only in the second (2 of 7), and
    // index 5 lies past the end, leaving 0 of 0 and "not compared".
    const CtdbResult result = JudgeCtdbTrack(entries, 3, c.index, c.crc);
    EXPECT_EQ(result.Matching, c.matching) << c.text;
    EXPECT_EQ(result.Total, c.total) << c.text;
    EXPECT_EQ(DescribeCtdbResult(result), c.text);
  }
  // The disc verdict goes by crc32 over every record, the other layout included: 0x0be0acea is in
  // records 1 and 3, so 5 + 1 = 6 of all 8 submissions.
  EXPECT_EQ(JudgeCtdbDisc(entries, 0x0be0acea).Matching, 6);
  EXPECT_EQ(JudgeCtdbDisc(entries, 0x0be0acea).Total, 8);
}

TEST(CtdbLookup, RefusesWhatIsNotAnAnswer) {
  std::vector<CtdbEntry> entries;
  std::string error;
  // A well-formed answer with no entries parses and leaves the list empty.
  EXPECT_TRUE(ParseCtdbAnswer("<ctdb xmlns=\"x\"></ctdb>", &entries, &error));
  EXPECT_TRUE(entries.empty());
  // Each is refused with a message: a page that is no answer, a non-number confidence, a crc32 of
  // nine hex digits, a non-hex word in trackcrcs, and an entry with no trackcrcs.
  for (const char* bad : {"<html><body>Service unavailable</body></html>",
                          "<ctdb><entry confidence=\"x\" crc32=\"1\" trackcrcs=\"1\"/></ctdb>",
                          "<ctdb><entry confidence=\"1\" crc32=\"123456789\" trackcrcs=\"1\"/></ctdb>",
                          "<ctdb><entry confidence=\"1\" crc32=\"1\" trackcrcs=\"12 zz\"/></ctdb>",
                          "<ctdb><entry confidence=\"1\" crc32=\"1\"/></ctdb>"}) {
    EXPECT_FALSE(ParseCtdbAnswer(bad, &entries, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// Runs the loopback server script from a new folder under /tmp. root stays empty if the folder
// cannot be made, and the destructor then removes nothing.
struct TestCtdbServer {
  TestCtdbServer() {
    char pattern[] = "/tmp/bw-ctdb-XXXXXX";
    if (mkdtemp(pattern)) root = pattern;
  }
  ~TestCtdbServer() {
    StopLoopbackServer(pid);
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }
  // An answer file is named after its lookup TOC with ':' turned into '_', so "0:600:1600:2107"
  // becomes "0_600_1600_2107.xml".
  void AddAnswer(const std::string& toc, const std::string& xml) const {
    std::string name = toc;
    for (char& c : name)
      if (c == ':') c = '_';
    std::ofstream(root + "/" + name + ".xml") << xml;
  }
  bool Start(std::vector<std::string> switches = {}) {
    // The server reads answers from root and logs each request line to requests.log in the same
    // folder, which the test reads back.
    switches.insert(switches.end(), {"--answers", root, "--log", root + "/requests.log"});
    return StartLoopbackServer(BW_SOURCE_DIR "/tools/ctdb_server/ctdb_server.py", switches, &pid, &port);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
  std::string root;
  pid_t pid = -1;
  int port = 0;
};

TEST(CtdbLookup, AnswersOfALoopbackServer) {
  // dataFrom 3 equals the track count, so the TOC is sent as "0:600:1600:2107", the name the
  // answer was filed under.
  const Toc toc = LbaToc({0, 600, 1600}, 3, 2107);
  TestCtdbServer server;
  server.AddAnswer("0:600:1600:2107", kAnswer);
  ASSERT_TRUE(server.Start());
  const CtdbLookup found = LookUpCtdb(server.Base(), toc, 10);
  ASSERT_EQ(found.Status, CtdbLookupStatus::Found) << found.Error;
  EXPECT_EQ(found.Entries.size(), 3u);
  std::ifstream log(server.root + "/requests.log");
  std::string request;
  std::getline(log, request);
  // The first logged request shows the exact query the lookup sends.
  EXPECT_EQ(request, "GET /lookup2.php?version=3&ctdb=1&fuzzy=1&toc=0:600:1600:2107 HTTP/1.1");

  // With no answer file for this TOC the status is NotInDatabase, and an answer with no entries
  // gets the same status.
  EXPECT_EQ(LookUpCtdb(server.Base(), LbaToc({0, 700}, 2, 2107), 10).Status, CtdbLookupStatus::NotInDatabase);
  server.AddAnswer("0:700:2107", "<ctdb xmlns=\"x\"/>");
  EXPECT_EQ(LookUpCtdb(server.Base(), LbaToc({0, 700}, 2, 2107), 10).Status, CtdbLookupStatus::NotInDatabase);

  struct Case {
    std::vector<std::string> switches;
    const char* error;
  } failures[] = {{{"--status", "500"}, "status 500"}, {{"--html"}, "not a database answer"}};
  // Each failing server is its own instance with the switch that makes it misbehave, and the error
  // has to name the cause.
  for (const Case& c : failures) {
    TestCtdbServer awkward;
    ASSERT_TRUE(awkward.Start(c.switches));
    const CtdbLookup failed = LookUpCtdb(awkward.Base(), toc, 10);
    EXPECT_EQ(failed.Status, CtdbLookupStatus::Failed);
    EXPECT_NE(failed.Error.find(c.error), std::string::npos) << failed.Error;
  }
  TestCtdbServer stalled;
  ASSERT_TRUE(stalled.Start({"--stall", "5"}));
  // The last argument is 1 here against the server's stall of 5, so the lookup gives up, and its
  // error names the host.
  const CtdbLookup late = LookUpCtdb(stalled.Base(), toc, 1);
  EXPECT_EQ(late.Status, CtdbLookupStatus::Failed);
  EXPECT_NE(late.Error.find("127.0.0.1"), std::string::npos) << late.Error;
}

}  // namespace
