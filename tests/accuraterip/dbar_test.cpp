// dBAR files: the note's files, hostile ones, matching, and the lookup against a loopback server.
#include "accuraterip/dbar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "accuraterip/lookup.h"
#include "tests/accuraterip/ar_fixture.h"

namespace {

// The ids of the synthetic disc, the same ones its dBAR chunks carry.
const AccurateRipIds kIds = ComputeAccurateRipIds(kSyntheticTracks, kSyntheticLeadOut);

// ParseDbar's result is dropped; a failure shows as an empty list, with the reason in error.
std::vector<DbarChunk> Parse(const std::vector<uint8_t>& bytes, std::string* error) {
  std::vector<DbarChunk> chunks;
  ParseDbar(bytes.data(), bytes.size(), &chunks, error);
  return chunks;
}

}  // namespace

TEST(Dbar, ReadsTheNotesFiles) {
  std::string error;
  const std::vector<DbarChunk> chunks = Parse(SyntheticDbar(), &error);
  ASSERT_EQ(chunks.size(), 3u) << error;
  for (const DbarChunk& c : chunks) {
    EXPECT_EQ(c.TrackCount, 4);
    EXPECT_EQ(c.Id1, 0x171au);
    EXPECT_EQ(c.Id2, 0x59b4u);
    EXPECT_EQ(c.FreedbId, 0x0d001c04u);
  }
  EXPECT_EQ(chunks[0].Entries[2].Confidence, 11);
  EXPECT_EQ(chunks[0].Entries[2].Crc, 0x9508ff76u);
  EXPECT_EQ(chunks[0].Entries[3].Frame450, 0x3841f644u);
  EXPECT_EQ(chunks[1].Entries[1].Crc, 0x0a4af1ebu);
  // The displaced pressing has no value for track 3, stored as CRC 0.
  EXPECT_EQ(chunks[2].Entries[2].Crc, 0u);
  EXPECT_EQ(chunks[2].Entries[3].Frame450, 0xca172ebeu);

  // A second, shorter file; the expected values fix the byte order of every field read from it.
  const std::vector<uint8_t> real = {0x02, 0x1c, 0xf2, 0x00, 0x00, 0xf8, 0x7e, 0x02, 0x00, 0x02, 0x10, 0x02, 0x05,
                                     0x0c, 0x05, 0xc7, 0x4f, 0x28, 0xa4, 0xf8, 0x97, 0x3b, 0x14, 0x2e, 0xf3, 0xc1,
                                     0x9c, 0xde, 0x00, 0x55, 0xdc, 0x02, 0x1c, 0xf2, 0x00, 0x00, 0xf8, 0x7e, 0x02,
                                     0x00, 0x02, 0x10, 0x02, 0x05, 0x07, 0xab, 0xf9, 0x77, 0xdc, 0x00, 0x00, 0x00,
                                     0x00, 0x07, 0xc3, 0xd2, 0x97, 0xdd, 0x00, 0x00, 0x00, 0x00};
  const std::vector<DbarChunk> two = Parse(real, &error);
  ASSERT_EQ(two.size(), 2u) << error;
  EXPECT_EQ(two[0].Entries[1].Confidence, 20);
  EXPECT_EQ(two[0].Entries[1].Crc, 0x9cc1f32eu);
  EXPECT_EQ(two[0].Entries[0].Frame450, 0x3b97f8a4u);
  EXPECT_EQ(two[1].Entries[0].Crc, 0xdc77f9abu);
  EXPECT_EQ(two[1].Entries[1].Confidence, 7);
}

TEST(Dbar, HostileFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = SyntheticDbar();
  // A 4-track chunk is 49 bytes, 13 of header and 9 per track; a count of 200 then needs 13 + 200
  // × 9 = 1813.
  std::vector<uint8_t> overrun(good.begin(), good.begin() + 49);
  overrun[0] = 200;  // a count that runs past the end
  // The 49 bytes of the first chunk, then 13 zero bytes read as a whole header with a track count
  // of 0.
  std::vector<uint8_t> zero(good.begin(), good.begin() + 62);
  std::fill(zero.begin() + 49, zero.end(), 0);  // then a chunk of no tracks
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "empty"},
      {"cut at 50 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 50), "header"},
      {"cut inside a chunk", std::vector<uint8_t>(good.begin(), good.end() - 1), "needs 49 bytes"},
      {"count overruns", overrun, "needs 1813 bytes"},
      {"zero tracks", zero, "no tracks"},
      {"garbage", std::vector<uint8_t>(300, 0xa5), "needs"},
      {"text", std::vector<uint8_t>({'<', 'h', 't', 'm', 'l', '>'}), "header"},
  };
  // 50 bytes leave one byte after the first chunk, too few for a header; 300 bytes of 0xa5 claim
  // 165 tracks, which need 1498; "<html>" is shorter than a header.
  for (const auto& c : cases) {
    std::string error;
    // The list starts with one chunk so that the test sees it cleared on failure.
    std::vector<DbarChunk> chunks(1);
    EXPECT_FALSE(ParseDbar(c.bytes.data(), c.bytes.size(), &chunks, &error)) << c.what;
    EXPECT_TRUE(chunks.empty()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Dbar, TracksMatchOnV1OrV2AcrossChunks) {
  std::string error;
  const std::vector<DbarChunk> chunks = Parse(SyntheticDbar(), &error);
  const uint32_t v1[4] = {0x1cdac870, 0xe9dcd718, 0x9508ff76, 0x6efd678a};
  const uint32_t v2[4] = {0x5c6fd0d3, 0x0a4af1eb, 0x9548eb69, 0x5af79b30};
  const int confidence[4] = {12, 12, 11, 12}, total[4] = {17, 17, 14, 17};
  for (int t = 0; t < 4; ++t) {
    const ArTrackResult r = MatchTrack(chunks, kIds, t, v1[t], v2[t]);
    EXPECT_EQ(r.Status, ArStatus::Matched) << t;
    EXPECT_EQ(r.Version, 1) << t;
    EXPECT_EQ(r.Confidence, confidence[t]) << t;
    EXPECT_EQ(r.Chunk, 0) << t;
    EXPECT_EQ(r.Total, total[t]) << t;
    // A rip whose v1 was lost still matches on v2 alone.
    const ArTrackResult onlyV2 = MatchTrack(chunks, kIds, t, 1, v2[t]);
    EXPECT_EQ(onlyV2.Version, 2) << t;
    EXPECT_EQ(onlyV2.Confidence, 3) << t;
  }
  // The pressing displaced by +1000 samples: its chunk, and no value for the empty entry.
  EXPECT_EQ(MatchTrack(chunks, kIds, 0, 0x3e7935e4, 0x7e153997).Chunk, 2);
  const ArTrackResult bad = MatchTrack(chunks, kIds, 1, 0x12345678, 0x9abcdef0);
  EXPECT_EQ(bad.Status, ArStatus::NotMatched);
  // Total is reported even when no value matches.
  EXPECT_EQ(bad.Total, 17);
  EXPECT_EQ(MatchTrack(chunks, kIds, 2, 0, 0).Status, ArStatus::NotMatched) << "CRC 0 is no value";
  AccurateRipIds other = kIds;
  other.Id2 += 1;
  EXPECT_EQ(MatchTrack(chunks, other, 0, v1[0], v2[0]).Status, ArStatus::NotPresent) << "other disc's chunks";
}

TEST(AccurateRipLookup, AnswersOfALoopbackServer) {
  // Id1 plus one gives a disc the server has no file for.
  AccurateRipIds unknown = kIds;
  unknown.Id1 += 1;
  {
    // The braces end this server's life, stopping it and removing its folder before the failure
    // cases start their own.
    TestArServer server;
    server.AddFile(kIds, SyntheticDbar());
    ASSERT_TRUE(server.Start());
    const ArLookup found = LookUpAccurateRip(server.Base(), kDbarPathPattern, kIds, 5);
    EXPECT_EQ(found.Status, ArLookupStatus::Found) << found.Error;
    EXPECT_EQ(found.Chunks.size(), 3u);
    // A missing file is NotInDatabase with no error text, unlike a failure.
    const ArLookup missing = LookUpAccurateRip(server.Base(), kDbarPathPattern, unknown, 5);
    EXPECT_EQ(missing.Status, ArLookupStatus::NotInDatabase) << missing.Error;
    EXPECT_EQ(missing.Error, "");
    // Another layout of the database, after the path pattern; a pattern with a field it does not
    // know sends no request.
    server.AddFileAt("by-disc/0d001c04/a-17-004-0000171a-000059b4.dbar", SyntheticDbar());
    // The fields come from kIds: {c1}, {c2}, {c3} give a, 1, 7, {tracks} 004, {id1} 0000171a,
    // {id2} 000059b4 and {freedb} 0d001c04.
    const ArLookup custom =
        LookUpAccurateRip(server.Base(), "by-disc/{freedb}/{c1}-{c2}{c3}-{tracks}-{id1}-{id2}.dbar", kIds, 5);
    EXPECT_EQ(custom.Status, ArLookupStatus::Found) << custom.Error;
    EXPECT_EQ(custom.Path, "by-disc/0d001c04/a-17-004-0000171a-000059b4.dbar");
    // An unknown field and an unclosed brace are both refused before any request.
    for (const char* pattern : {"{c1}/{disc}.bin", "dBAR-{id1"}) {
      const ArLookup refused = LookUpAccurateRip(server.Base(), pattern, kIds, 5);
      EXPECT_EQ(refused.Status, ArLookupStatus::Failed) << pattern;
      EXPECT_NE(refused.Error.find("unknown field {"), std::string::npos) << refused.Error;
    }
    const std::vector<std::string> requests = server.Requests();
    // Three requests: the found and missing lookups and the custom path; the refused patterns sent
    // none.
    ASSERT_EQ(requests.size(), 3u);
    // The default path takes the last three hex digits of id1 in reverse order as folders: 171a
    // gives a/1/7.
    EXPECT_EQ(requests[0], "GET /accuraterip/a/1/7/dBAR-004-0000171a-000059b4-0d001c04.bin HTTP/1.1");
    EXPECT_EQ(requests[2], "GET /accuraterip/by-disc/0d001c04/a-17-004-0000171a-000059b4.dbar HTTP/1.1");
  }
  const struct {
    const char* switches;
    const char* reason;
  } failures[] = {
      {"--status 500", "status 500"},
      {"--html", "web page"},
      {"--stall 5", "imed out"},
  };
  // Each failing server gets its own fixture, so a server is started and stopped per case.
  for (const auto& f : failures) {
    TestArServer server;
    ASSERT_TRUE(server.Start(f.switches));
    // With a limit of 1 against --stall 5, the lookup gives up before the server answers.
    const ArLookup lookup = LookUpAccurateRip(server.Base(), kDbarPathPattern, kIds, 1);
    EXPECT_EQ(lookup.Status, ArLookupStatus::Failed) << f.switches;
    EXPECT_NE(lookup.Error.find(f.reason), std::string::npos) << f.switches << ": " << lookup.Error;
    EXPECT_NE(lookup.Error.find("dBAR-004-0000171a"), std::string::npos) << "the URL is named";
  }
  TestArServer garbage;
  // 50 bytes of 7 claim 7 tracks, which need 13 + 7 × 9 = 76 bytes.
  garbage.AddFile(kIds, std::vector<uint8_t>(50, 7));
  ASSERT_TRUE(garbage.Start());
  const ArLookup corrupt = LookUpAccurateRip(garbage.Base(), kDbarPathPattern, kIds, 5);
  EXPECT_EQ(corrupt.Status, ArLookupStatus::Failed);
  EXPECT_NE(corrupt.Error.find("needs"), std::string::npos) << corrupt.Error;
  // Nothing listens on a closed port: a failure, never "not in the database".
  EXPECT_EQ(LookUpAccurateRip("http://127.0.0.1:9/accuraterip/", kDbarPathPattern, kIds, 2).Status,
            ArLookupStatus::Failed);
}
