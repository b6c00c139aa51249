#include "freedb/disc_id.h"

#include <discid/discid.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "freedb/query.h"
#include "tests/freedb/cddb_server.h"

namespace {

struct Disc {
  std::string label;
  std::vector<int> offsets;  // frames, lead-in included
  int leadOut = 0;
  std::string recordedId;  // as published with the TOC; may be empty
};

// The corpus discs whose TOC is given as numbers (first track 1).
std::vector<Disc> CorpusDiscs() {
  std::vector<Disc> discs;
  std::ifstream in(BW_CORPUS_DIR "/discid/expected_ids.tsv");
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
    if (f.size() < 6 || f[1] != "1" || f[3].empty() || f[3].back() == 's' || f[4].find('.') != std::string::npos)
      continue;
    Disc d{f[0], {}, std::stoi(f[3]), f[5]};
    std::stringstream offsets(f[4]);
    for (int o; offsets >> o;) d.offsets.push_back(o);
    if (static_cast<int>(d.offsets.size()) == std::stoi(f[2])) discs.push_back(d);
  }
  return discs;
}

std::string LibdiscidFreedbId(const Disc& d) {
  std::vector<int> offsets = {d.leadOut};
  offsets.insert(offsets.end(), d.offsets.begin(), d.offsets.end());
  DiscId* disc = discid_new();
  std::string id;
  if (discid_put(disc, 1, static_cast<int>(d.offsets.size()), offsets.data())) id = discid_get_freedb_id(disc);
  discid_free(disc);
  return id;
}

// Eight-digit form, as libdiscid prints it.
std::string Padded(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", id);
  return text;
}

TEST(FreedbDiscId, MatchesAnIndependentImplementationOnRealDiscs) {
  std::vector<Disc> discs = CorpusDiscs();
  ASSERT_GE(discs.size(), 15u);
  for (const Disc& d : discs) {
    uint32_t id = FreedbDiscId(MsfTocFromFrames(d.offsets, d.leadOut));
    EXPECT_EQ(Padded(id), LibdiscidFreedbId(d)) << d.label;
    if (!d.recordedId.empty()) {
      EXPECT_EQ(Padded(id), d.recordedId) << d.label;
    }
  }
}

TEST(FreedbDiscId, DigitSumMultipleOf255GivesZeroTopByteAndEightDigitQueryId) {
  // Fifteen tracks whose start seconds each have the digit sum 17: 15 x 17 = 255.
  Disc d{"digit sum 255", {}, 500 * 75, ""};
  for (int s : {89, 98, 179, 188, 197, 269, 278, 287, 296, 359, 368, 377, 386, 395, 449}) d.offsets.push_back(s * 75);
  Toc toc = MsfTocFromFrames(d.offsets, d.leadOut);
  uint32_t id = FreedbDiscId(toc);
  EXPECT_EQ(id >> 24, 0u);
  EXPECT_EQ(Padded(id), LibdiscidFreedbId(d));
  EXPECT_EQ(BuildQueryCommand(toc),
            "cddb query 00019b0f 15 6675 7350 13425 14100 14775 20175 20850 21525 22200 26925 27600 28275 28950 29625 "
            "33675 500");
}

TEST(FreedbDiscId, TrackNumbersNeedNotStartAtOne) {
  // Tracks 3 to 5 starting at 2, 200 and 400 s, lead-out at 600 s: digit sums 2 + 2 + 4, length
  // 598 s, and n counts the tracks, not the last track number.
  Toc toc = MsfTocFromFrames({150, 15000, 30000}, 45000, 3);
  EXPECT_EQ(FreedbDiscId(toc), 0x08025603u);
  EXPECT_EQ(BuildQueryCommand(toc), "cddb query 08025603 3 150 15000 30000 600");
}

}  // namespace
