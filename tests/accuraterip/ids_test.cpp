// AccurateRip disc ids and dBAR paths against the note's synthetic disc and real TOCs.
#include <gtest/gtest.h>

#include "accuraterip/disc_ids.h"
#include "tests/accuraterip/ar_fixture.h"

namespace {

// Builds an audio-only track list from start sectors. Every entry gets false as its second field;
// the data tracks below pass true instead.
std::vector<ArTocTrack> Audio(const std::vector<int32_t>& starts) {
  std::vector<ArTocTrack> tracks;
  for (int32_t start : starts) tracks.push_back({start, false});
  return tracks;
}

}  // namespace

TEST(AccurateRipIds, PathsOfRealAndSyntheticDiscs) {
  std::vector<ArTocTrack> ladyhawke =
      Audio({0, 15537, 31691, 50866, 66466, 81202, 99409, 115920, 133093, 149847, 161560, 177682});
  // This lead-out of 210385 lies past the data track's start, so the lead-out is given on its own
  // and not taken from the last track.
  ladyhawke.push_back({207106, true});  // data track in session 2
  std::vector<ArTocTrack> liquid = Audio({0, 12617, 40337, 63075, 93260, 117965, 151715, 184190, 215110, 247305});
  liquid.push_back({281585, true});
  std::vector<ArTocTrack> mixed = {{0, true}};  // data first: the first audio track counts as 1
  for (int32_t start :
       {66578,  76352,  85813,  93610,  103898, 115916, 124593, 134056, 142766, 151702, 160570, 169275, 178581, 188309,
        196561, 206204, 214695, 223536, 225596, 226234, 232518, 239297, 239781, 244839, 254114, 259916, 261072, 261524})
    mixed.push_back({start, false});
  // Each case holds a label that names the failing disc, a track list, a lead-out and the expected
  // path. In every path the three-digit count equals the number of audio tracks: 12 of the 13
  // ladyhawke entries, and 28 for the mixed disc. The three folders are the first id's last three
  // hex digits in reverse order: 0013bd5a gives a/5/d.
  const struct {
    const char* disc;
    std::vector<ArTocTrack> tracks;
    int32_t leadOut;
    const char* path;
  } cases[] = {
      {"synthetic", kSyntheticTracks, kSyntheticLeadOut, "a/1/7/dBAR-004-0000171a-000059b4-0d001c04.bin"},
      {"Enhanced CD", ladyhawke, 210385, "a/5/d/dBAR-012-0013bd5a-00b8d489-c60af50d.bin"},
      {"Enhanced CD 2", liquid, 333651, "9/1/4/dBAR-010-00164419-00b9f6e2-9e11600b.bin"},
      {"mixed mode", mixed, 261826, "4/5/a/dBAR-028-00517a54-05a845d2-af0da31d.bin"},
      {"hidden track one audio",
       Audio({15220, 34869, 51382, 69040, 84142, 96676, 112377, 132298, 148445, 167922, 185389, 203181, 221953}),
       243216, "e/d/2/dBAR-013-001af2de-0105994e-ad0be00d.bin"},
      {"plain", Audio({0, 13502, 21664, 32374, 41529, 50451, 59044}), 67571,
       "7/b/d/dBAR-007-00045db7-0019b8d8-5a038407.bin"},
  };
  // Each path comes from the ids that ComputeAccurateRipIds derives from the tracks and lead-out.
  for (const auto& c : cases) EXPECT_EQ(DbarPath(ComputeAccurateRipIds(c.tracks, c.leadOut)), c.path) << c.disc;
}

// DbarEntryIndex gives -1 for a data track and for a position past the list. An audio track's
// entry is its position in the list, so a leading data track leaves entry 0 unused.
TEST(AccurateRipIds, EntriesFollowAudioTracksExceptAfterALeadingDataTrack) {
  const std::vector<ArTocTrack> enhanced = {{0, false}, {100, false}, {20000, true}};
  EXPECT_EQ(DbarEntryIndex(enhanced, 0), 0);
  EXPECT_EQ(DbarEntryIndex(enhanced, 1), 1);
  EXPECT_EQ(DbarEntryIndex(enhanced, 2), -1);
  const std::vector<ArTocTrack> mixed = {{0, true}, {5000, false}, {9000, false}};
  EXPECT_EQ(DbarEntryIndex(mixed, 0), -1);
  EXPECT_EQ(DbarEntryIndex(mixed, 1), 1);
  EXPECT_EQ(DbarEntryIndex(mixed, 2), 2);
  EXPECT_EQ(DbarEntryIndex(mixed, 3), -1);
}
