// RefreshToc on discs in the virtual drive: rows, times, sizes, extents and the no-disc state.
#include "disc/refresh.h"

#include <gtest/gtest.h>

#include "disc/tracks.h"
#include "tests/disc/current_disc.h"

namespace {

// One track-list row together with the extent TrackExtent gives for the TOC entry of the same
// index; the defaulted == lets a whole row be compared in one EXPECT_EQ.
struct Row {
  std::string title, time, size;
  int image;
  int32_t start, length;
  bool operator==(const Row&) const = default;
};

// Lets gtest print a mismatched Row as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << r.title << " " << r.time << " " << r.size << " image " << r.image << " at " << r.start << "+"
             << r.length;
}

// Reads every row of the global track list and pairs row i with TOC entry i of gToc, so it relies
// on rows and TOC entries lining up; start and length begin at 0 and are filled in by TrackExtent.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (int i = 0; i < gTrackList.RowCount(); ++i) {
    Row r{gTrackList.GetCell(i, kColTitle),
          gTrackList.GetCell(i, kColTime),
          gTrackList.GetCell(i, kColSize),
          gTrackList.Image(i),
          0,
          0};
    TrackExtent(gToc, i, &r.start, &r.length);
    rows.push_back(r);
  }
  return rows;
}

using RefreshTocTest = CurrentDiscTest;

// The parameter is the access-method code, so each TEST_P runs once for each method listed at the
// instantiation below.
class RefreshOnEachMethod : public RefreshTocTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RefreshOnEachMethod, TracksNumberedFromThree) {
  TestDisc disc;
  disc.FirstNumber = 3;
  disc.Tracks = {{false, 22000}, {false, 300}, {false, 4575}, {false, 75}, {false, 150}};
  Use("from-three", disc, GetParam());
  // Times and sizes follow from 75 sectors a second and 2352 bytes a sector, both truncated: 22000
  // sectors are 293 s, 04:53, and 51,744,000 bytes, 49 MB of 1,048,576 bytes; 4575 sectors are
  // 01:01 and 10 MB; 300 sectors give 00:04 and 0 MB.
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  EXPECT_FALSE(IsNoDisc());
  // The TOC keeps the disc's own numbers, 3 to 3 + 5 - 1 = 7, while the settings' TrackCount
  // counts the five tracks.
  EXPECT_EQ(gToc.FirstTrack(), 3);
  EXPECT_EQ(gToc.LastTrack(), 7);
  EXPECT_EQ(gSettings.Drive.TrackCount, 5u);
  // The titles count rows, not the disc's track numbers.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Track 1", "04:53", "49 MB", kImageAudio, 0, 22000},
                                      {"Track 2", "00:04", "0 MB", kImageAudio, 22000, 300},
                                      {"Track 3", "01:01", "10 MB", kImageAudio, 22300, 4575},
                                      {"Track 4", "00:01", "0 MB", kImageAudio, 26875, 75},
                                      {"Track 5", "00:02", "0 MB", kImageAudio, 26950, 150}}));
}

INSTANTIATE_TEST_SUITE_P(ThreeAccessMethods, RefreshOnEachMethod,
                         ::testing::Values(kInterfaceAspi, kInterfacePassThrough, kInterfaceIoctl));

// Ten 300-sector audio tracks fill session 1 up to sector 3000; the data track, given 2 as its
// third field, lies in session 2.
TEST_F(RefreshTocTest, EnhancedCdEndsTheLastAudioTrackWhereItsAudioEnds) {
  TestDisc disc;
  for (int i = 0; i < 10; ++i) disc.Tracks.push_back({false, 300});
  disc.Tracks.push_back({true, 600, 2});
  Use("enhanced", disc);
  // Both refresh modes must apply the same correction.
  for (int mode : {kRefreshToc, kRefreshFullToc}) {
    ASSERT_EQ(RefreshToc(mode), 1);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 11u) << "mode " << mode;
    // Session 2 starts 11,400 sectors after session 1's lead-out at 3,000; the correction moves
    // the data track back by exactly that much.
    EXPECT_EQ(rows[9], (Row{"Track 10", "00:04", "0 MB", kImageAudio, 2700, 300})) << "mode " << mode;
    EXPECT_EQ(rows[10].title, "Data Track");
    EXPECT_EQ(rows[10].image, kImageData);
    EXPECT_EQ(rows[10].start, 3000) << "mode " << mode;
    // Only the data track's start moves; its end stays where the disc puts it, so its length grows
    // from 600 to 12,000.
    EXPECT_EQ(rows[10].start + rows[10].length, 3000 + 11400 + 600) << "mode " << mode;
  }
}

TEST_F(RefreshTocTest, ADataTrackInTheSameSessionKeepsItsStart) {
  // One session: audio 1-3, then a data track right after a 1200-sector audio track. No gap lies
  // between them, so no track may lose sectors to one.
  TestDisc disc;
  disc.Tracks = {{false, 3000}, {false, 1200}, {true, 900}};
  Use("data-last-one-session", disc);
  for (int mode : {kRefreshToc, kRefreshFullToc}) {
    ASSERT_EQ(RefreshToc(mode), 1);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (Row{"Track 2", "00:16", "2 MB", kImageAudio, 3000, 1200})) << "mode " << mode;
    // 3000 + 1200: the data track follows the audio directly.
    EXPECT_EQ(rows[2].start, 4200) << "mode " << mode;
    EXPECT_EQ(rows[2].length, 900) << "mode " << mode;
  }
}

// Titles count rows including the data track, so the first audio row is Track 2; IsDataTrack takes
// the same zero-based index as the rows.
TEST_F(RefreshTocTest, MixedModeKeepsTheDataTrackFirst) {
  TestDisc disc;
  disc.Tracks = {{true, 1000}, {false, 300}, {false, 300}};
  Use("mixed", disc);
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (Row{"Data Track", "00:13", "2 MB", kImageData, 0, 1000}));
  EXPECT_EQ(rows[1].title, "Track 2");
  EXPECT_FALSE(IsDataTrack(gToc, 1));
  EXPECT_TRUE(IsDataTrack(gToc, 0));
}

TEST_F(RefreshTocTest, NinetyNineTracks) {
  TestDisc disc;
  for (int i = 0; i < 99; ++i) disc.Tracks.push_back({false, 75});
  Use("ninety-nine", disc);
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 99u);
  // Track 99 starts after 98 tracks of 75 sectors, at 7350, and its 75 sectors are one second.
  EXPECT_EQ(rows[98], (Row{"Track 99", "00:01", "0 MB", kImageAudio, 98 * 75, 75}));
  // The -1s show that TrackExtent writes zeros for index 99, one past the last track, instead of
  // leaving its outputs untouched.
  int32_t start = -1, length = -1;
  TrackExtent(gToc, 99, &start, &length);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 0);
}

// The profile's empty tray makes both modes return kRefreshNoDisc, leaving one placeholder row
// with no image and an empty TOC, and no message is shown.
TEST_F(RefreshTocTest, NoDiscShowsThePlaceholder) {
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  disc.Profile = "tray = empty\n";
  Use("no-disc", disc);
  for (int mode : {kRefreshToc, kRefreshFullToc}) {
    ASSERT_EQ(RefreshToc(mode), kRefreshNoDisc);
    EXPECT_TRUE(IsNoDisc());
    ASSERT_EQ(gTrackList.RowCount(), 1);
    EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "No CD in current drive");
    EXPECT_EQ(gTrackList.Image(0), kImageNone);
    EXPECT_EQ(gToc.TrackCount(), 0);
  }
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
