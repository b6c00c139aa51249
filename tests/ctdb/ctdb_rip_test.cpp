// Rips of the virtual drive judged by a loopback CUETools database that knows the image's own
// checksums: a match makes the tracks and the disc verified, a record that differs in one track
// makes that track suspicious, and a database that cannot be reached changes no verdict.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

#include "ctdb/disc_crc.h"
#include "ctdb/lookup.h"
#include "tests/ctdb/ctdb_server.h"
#include "tests/rip/rip_fixture.h"

namespace {

class CtdbRip : public RipFixture {
 protected:
  // Each track's length in sectors is the gap between its address and the next; for the last track
  // that next address is the one at index TrackCount.
  std::vector<uint32_t> Sectors() const {
    std::vector<uint32_t> sectors;
    for (int i = 0; i < gToc.TrackCount(); ++i) sectors.push_back(uint32_t(gToc.Address(i + 1) - gToc.Address(i)));
    return sectors;
  }
  // The image's track checksums, each over its share of the covered stretch.
  std::vector<uint32_t> ImageTrackCrcs() const {
    std::vector<uint32_t> crcs;
    for (int row = 0; row < gToc.TrackCount(); ++row) {
      // Each track's CRC covers only the span CtdbTrackSpan gives it within the whole disc's
      // lengths. The first track skips its head, the last its tail, and middle tracks are whole.
      CtdbTrackCrc crc(CtdbTrackSpan(Sectors(), size_t(row)));
      const std::vector<uint8_t> pcm = TrackPcm(row);
      crc.Add(pcm.data(), pcm.size());
      crcs.push_back(crc.Crc());
    }
    return crcs;
  }
  // The disc's checksum in one pass of zlib over the covered bytes of the whole image.
  uint32_t ImageDiscCrc() const {
    std::vector<uint8_t> disc;
    for (int row = 0; row < gToc.TrackCount(); ++row) {
      const std::vector<uint8_t> pcm = TrackPcm(row);
      disc.insert(disc.end(), pcm.begin(), pcm.end());
    }
    // Skips the first 10 sectors and rounds the count left after taking off 20 down to a multiple
    // of 10. For 2107 sectors, (2107 - 20) / 10 * 10 = 2080 sectors, from sector 10 to 2090.
    const size_t sectors = disc.size() / 2352, covered = (sectors - 20) / 10 * 10;
    return uint32_t(crc32(0, disc.data() + 10 * 2352, uInt(covered * 2352)));
  }
  // Builds one entry of a database answer. The disc CRC and each track CRC are printed as eight
  // lowercase hex digits, and the track CRCs are joined by single spaces.
  static std::string Record(int confidence, uint32_t disc, const std::vector<uint32_t>& tracks) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", disc);
    std::string xml = " <entry confidence=\"" + std::to_string(confidence) + "\" crc32=\"" + text +
                      "\" id=\"7\" npar=\"8\" stride=\"5880\" trackcrcs=\"";
    for (size_t i = 0; i < tracks.size(); ++i) {
      std::snprintf(text, sizeof text, "%08x", tracks[i]);
      xml += (i ? " " : "") + std::string(text);
    }
    return xml + "\"/>\n";
  }
  void Serve(const std::string& records) {
    // Files the answer under the lookup TOC of gToc, so Serve has to come after InsertDisc. It
    // also selects three tracks for a WAV rip with a log.
    server_.AddAnswer(CtdbLookupToc(gToc),
                      "<ctdb xmlns=\"http://db.cuetools.net/ns/mmd-1.0#\">\n" + records + "</ctdb>\n");
    ASSERT_TRUE(server_.Start());
    gSettings.Ctdb = 1;
    SetTextField(gSettings.CtdbServer, server_.Base().c_str());
    SetTextField(gSettings.OutModule, "Microsoft Waveform (*.wav)");
    gSettings.RipMode = 1;
    gSettings.RipLog = 1;
    Select({0, 1, 2});
  }
  TestCtdbServer server_;
};

TEST_F(CtdbRip, AMatchVerifiesTracksAndDisc) {
  InsertDisc({3, 3, 3});
  const std::vector<uint32_t> crcs = ImageTrackCrcs();
  std::vector<uint32_t> other = crcs;
  other[1] ^= 1;
  // The second record differs only in track 1. Tracks 0 and 2 match both records (4 + 1 = 5
  // submissions) and track 1 only the first (4), and the disc CRC matches only the first record,
  // giving 4 for the whole disc.
  Serve(Record(4, ImageDiscCrc(), crcs) + Record(1, 0x12345678, other));
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  ASSERT_EQ(run.Outcome.Tracks.size(), 3u);
  const std::string expected[] = {"verified by CTDB, 5 submissions", "verified by CTDB, 4 submissions",
                                  "verified by CTDB, 5 submissions"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(run.Outcome.Tracks[i].Ctdb, expected[i]);
    EXPECT_EQ(run.Outcome.Tracks[i].Verdict, TrackVerdict::Accurate) << i;
  }
  const std::string log = ReadText(Out("Artist - Album.log"));
  EXPECT_NE(log.find("CTDB: found, 2 records of 5 submissions\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  CTDB: verified by CTDB, 4 submissions\n"), std::string::npos) << log;
  EXPECT_NE(log.find("CTDB, whole disc: verified by CTDB, 4 submissions\n"), std::string::npos) << log;
}

TEST_F(CtdbRip, ATrackNoRecordHoldsIsSuspicious) {
  InsertDisc({3, 3, 3});
  std::vector<uint32_t> crcs = ImageTrackCrcs();
  // One flipped bit leaves tracks 0 and 1 matching the only record, while track 2 and the made-up
  // disc CRC match nothing.
  crcs[2] ^= 0x100;
  Serve(Record(3, 0x0badf00d, crcs));
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  ASSERT_EQ(run.Outcome.Tracks.size(), 3u);
  EXPECT_EQ(run.Outcome.Tracks[0].Verdict, TrackVerdict::Accurate);
  const RipTrackResult& third = run.Outcome.Tracks[2];
  EXPECT_EQ(third.Verdict, TrackVerdict::Suspicious);
  EXPECT_EQ(third.Ctdb, "not matched by CTDB (3 submissions)");
  EXPECT_NE(std::find(third.Reasons.begin(), third.Reasons.end(), "CTDB: not matched by CTDB (3 submissions)"),
            third.Reasons.end());
  const std::string log = ReadText(Out("Artist - Album.log"));
  EXPECT_NE(log.find("CTDB, whole disc: not matched by CTDB (3 submissions)\n"), std::string::npos) << log;
}

TEST_F(CtdbRip, AnUnreachableDatabaseChangesNoVerdict) {
  InsertDisc({2, 2, 2});
  Serve("");
  // Serve("") still starts the server and sets the other settings. The URL is then pointed at port
  // 1 on the loopback, where the lookup must fail.
  SetTextField(gSettings.CtdbServer, "http://127.0.0.1:1/");
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  for (const RipTrackResult& track : run.Outcome.Tracks) {
    EXPECT_EQ(track.Verdict, TrackVerdict::Unverified) << track.Number;
    // rfind at position 0 checks that the text starts with the lookup URL up to its query.
    EXPECT_EQ(track.Ctdb.rfind("lookup failed: http://127.0.0.1:1/lookup2.php?", 0), 0u) << track.Ctdb;
  }
}

}  // namespace
