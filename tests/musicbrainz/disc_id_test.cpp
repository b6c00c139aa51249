// The MusicBrainz disc id against the ids published with real TOCs, Enhanced and mixed-mode CDs
// included.
#include "musicbrainz/disc_id.h"

#include <discid/discid.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/musicbrainz/musicbrainz_server.h"

namespace {

// The corpus labels whose discs have data tracks, and which (counted from 0).
std::vector<int> DataTracksOf(const std::string& label) {
  if (label.rfind("Ladyhawke", 0) == 0 || label.rfind("Enhanced CD: 12 audio tracks", 0) == 0) return {12};
  if (label.rfind("Mixed", 0) == 0) return {0};
  return {};
}

// The corpus counts sectors from the lead-in, a drive's TOC from the first track's pregap.
Toc LbaTocOf(std::vector<int> offsets, int leadOut, const std::vector<int>& data) {
  for (int& o : offsets) o -= 150;
  return LbaToc(offsets, leadOut - 150, data);
}

// libdiscid's own submission URL for the TOC text "first+last+lead-out+offsets".
std::string SubmissionUrl(const std::string& toc) {
  std::vector<int> numbers;
  std::stringstream s(toc);
  for (std::string n; std::getline(s, n, '+');) numbers.push_back(std::stoi(n));
  int offsets[100] = {};
  offsets[0] = numbers[2];
  for (size_t i = 3; i < numbers.size(); ++i) offsets[numbers[0] + static_cast<int>(i) - 3] = numbers[i];
  std::unique_ptr<DiscId, void (*)(DiscId*)> d(discid_new(), discid_free);
  if (!discid_put(d.get(), numbers[0], numbers[1], offsets)) return "discid_put failed";
  return discid_get_submission_url(d.get());
}

TEST(MusicBrainzDiscId, MatchesThePublishedIdsAndLibdiscidsSubmissionUrl) {
  std::ifstream in(BW_CORPUS_DIR "/discid/expected_ids.tsv");
  std::string line;
  std::getline(in, line);  // column names
  int checked = 0, withData = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
    if (f.size() < 7 || f[6].empty() || f[1] != "1" || f[3].empty() || f[3].back() == 's') continue;
    std::vector<int> offsets;
    std::stringstream numbers(f[4]);
    for (int o; numbers >> o;) offsets.push_back(o);
    ASSERT_EQ(static_cast<int>(offsets.size()), std::stoi(f[2])) << f[0];
    const std::vector<int> data = DataTracksOf(f[0]);
    MusicBrainzDisc disc;
    ASSERT_TRUE(MusicBrainzDiscOf(LbaTocOf(offsets, std::stoi(f[3]), data), &disc)) << f[0];
    EXPECT_EQ(disc.id, f[6]) << f[0];
    // libdiscid names the service's server with http; the program names the server setting's.
    EXPECT_EQ(MusicBrainzAttachUrl(disc, "http://musicbrainz.org/"), SubmissionUrl(disc.toc)) << f[0];
    ++checked;
    withData += data.empty() ? 0 : 1;
  }
  EXPECT_GE(checked, 14);
  EXPECT_EQ(withData, 4);
}

TEST(MusicBrainzDiscId, TocTextAndTracksWithoutAudio) {
  // Two audio tracks and an Enhanced CD's data track: the lead-out moves 11400 sectors before it.
  MusicBrainzDisc disc;
  ASSERT_TRUE(MusicBrainzDiscOf(LbaTocOf({150, 20150, 40150}, 60150, {2}), &disc));
  EXPECT_EQ(disc.toc, "1+2+28750+150+20150");
  EXPECT_EQ(disc.lastTrack, 2);
  EXPECT_FALSE(MusicBrainzDiscOf(LbaTocOf({150}, 60150, {0}), &disc));
  EXPECT_FALSE(MusicBrainzDiscOf(Toc{}, &disc));
}

}  // namespace
