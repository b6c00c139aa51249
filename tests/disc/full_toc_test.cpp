// Converting full-TOC answers into the Toc.
#include "disc/full_toc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fields of one 11-byte full-TOC descriptor that the tests vary; every other byte stays zero.
struct Entry {
  uint8_t session, control, point, pmin, psec, pframe;
};

// A READ TOC format 2 answer holding the entries.
std::vector<uint8_t> Answer(uint8_t lastSession, const std::vector<Entry>& entries) {
  std::vector<uint8_t> answer(4);
  // Byte 2 holds the first session and byte 3 the last; with no session both are 0.
  answer[2] = lastSession ? 1 : 0;
  answer[3] = lastSession;
  for (const Entry& e : entries) {
    // Session, control, zero, point, three zero bytes for the running time, a zero, then PMIN,
    // PSEC and PFRAME.
    const uint8_t d[11] = {e.session, e.control, 0, e.point, 0, 0, 0, 0, e.pmin, e.psec, e.pframe};
    answer.insert(answer.end(), d, d + 11);
  }
  // The length counts the bytes after its own two; for 5 entries that is 4 + 55 - 2 = 57.
  answer[0] = uint8_t((answer.size() - 2) >> 8);
  answer[1] = uint8_t(answer.size() - 2);
  // The zero padding past the stated length must not be read as entries.
  answer.resize(kFullTocLength);
  return answer;
}

// Point 0xA2 gives each session's lead-out. Only session 2's lead-out at 60:12:34 closes track 2,
// whichever order the entries come in. The lead-out then takes session 2's control 4, and in LBA
// form 60 * 4500 + 12 * 75 + 34 - 150 = 271084.
TEST(ConvertFullToc, TheLastSessionsLeadOutClosesTheLastTrackInEitherOrder) {
  const Entry track1{1, 0x10, 1, 0, 2, 0}, track2{2, 0x14, 2, 31, 0, 0};
  const Entry first{1, 0x10, 0xA2, 30, 0, 0}, last{2, 0x14, 0xA2, 60, 12, 34};
  const Entry session1Pointers{1, 0x10, 0xA0, 1, 0, 0};
  for (const auto& order : {std::vector<Entry>{track1, first, track2, last, session1Pointers},
                            std::vector<Entry>{last, track2, session1Pointers, first, track1}}) {
    for (int msf : {0, 1}) {
      Toc toc;
      ASSERT_EQ(ConvertFullToc(Answer(2, order).data(), kFullTocLength, toc, msf), 1);
      EXPECT_EQ(toc.FirstTrack(), 1);
      EXPECT_EQ(toc.LastTrack(), 2);
      EXPECT_EQ(toc.DataLength(), 0);
      EXPECT_EQ(toc.TrackNumber(2), kLeadOutTrack);
      EXPECT_EQ(toc.Control(2), 0x04);
      EXPECT_TRUE(toc.IsData(1));
      // In MSF mode, descriptor bytes 4 to 7 hold a zero and then the lead-out's minute, second
      // and frame unchanged.
      if (msf) {
        EXPECT_EQ(std::vector<uint8_t>(toc.Descriptor(2) + 4, toc.Descriptor(2) + 8),
                  (std::vector<uint8_t>{0, 60, 12, 34}));
      } else {
        EXPECT_EQ(toc.Address(0), 0);
        EXPECT_EQ(toc.Address(1), 31 * 4500 - 150);
        EXPECT_EQ(toc.Address(2), 60 * 4500 + 12 * 75 + 34 - 150);
      }
    }
  }
}

TEST(ConvertFullToc, RefusesAnswersItCannotUse) {
  const Entry track{1, 0x10, 1, 0, 2, 0}, leadOut{1, 0x10, 0xA2, 5, 0, 0};
  Toc toc;
  // No lead-out: the last track's end is unknown.
  EXPECT_EQ(ConvertFullToc(Answer(1, {track}).data(), kFullTocLength, toc, 0), 0);
  // No session.
  EXPECT_EQ(ConvertFullToc(Answer(0, {track, leadOut}).data(), kFullTocLength, toc, 0), 0);
  // Entries past the answer's own length are not read.
  std::vector<uint8_t> answer = Answer(1, {track, leadOut});
  // A length of 13 covers the last two header bytes and one entry, so the lead-out entry falls
  // outside the answer.
  answer[1] = 2 + 11;
  EXPECT_EQ(ConvertFullToc(answer.data(), kFullTocLength, toc, 0), 0);
  // A track pointer of 0 would push the lead-out out of the buffer.
  EXPECT_EQ(ConvertFullToc(Answer(1, {{1, 0x10, 0, 0, 2, 0}, leadOut}).data(), kFullTocLength, toc, 0), 0);
  // The failed conversions leave the Toc without tracks; the last call shows the same entries do
  // convert once they are complete.
  EXPECT_EQ(toc.TrackCount(), 0);
  EXPECT_EQ(ConvertFullToc(Answer(1, {track, leadOut}).data(), kFullTocLength, toc, 0), 1);
}

// The gap taken away is 11,400 sectors (200000 - 188600). It is refused when it would reach back
// to track 2's start (31400 - 11400 = 20000) or before it (21200).
TEST(SessionGap, OnlyADataTrackOpeningALaterSessionMoves) {
  // Tracks 1-3 at 0, 20000 (audio) and 200000 (data), lead-out 260000.
  struct Case {
    const char* what;
    int lastSessionFirstTrack;
    int32_t dataStart;
    int32_t expected;
  } cases[] = {
      {"data track opens session 2", 3, 200000, 188600},
      {"single session: nothing to take away", 1, 200000, 200000},
      {"sessions unknown, room for the gap", 0, 200000, 188600},
      {"sessions unknown, the gap would leave the audio track empty", 0, 31400, 31400},
      {"sessions unknown, 1200 sectors before the data track", 0, 21200, 21200},
  };
  for (const Case& c : cases) {
    Toc toc;
    toc.Bytes[2] = 1;
    toc.Bytes[3] = 3;
    const uint8_t controls[4] = {0x14, 0x10, 0x14, 0x14};
    const int32_t starts[4] = {0, 20000, c.dataStart, 260000};
    for (int i = 0; i < 4; ++i) {
      toc.Descriptor(i)[1] = controls[i];
      toc.Descriptor(i)[2] = static_cast<uint8_t>(i == 3 ? kLeadOutTrack : i + 1);
      toc.SetAddress(i, starts[i]);
    }
    // The second argument is the first track of the last session: 1 means a single session, 0
    // means the sessions are unknown.
    ApplySessionGapCorrection(toc, c.lastSessionFirstTrack);
    EXPECT_EQ(toc.Address(0), 0) << c.what;  // the first track never moves
    EXPECT_EQ(toc.Address(1), 20000) << c.what;
    EXPECT_EQ(toc.Address(2), c.expected) << c.what;
    EXPECT_EQ(toc.Address(3), 260000) << c.what;  // nor does the lead-out
  }
}

}  // namespace
