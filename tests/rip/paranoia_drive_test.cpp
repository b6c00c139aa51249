// The drive description we hand to the paranoia library answers the library's disc-layout
// questions from our Toc: asked through the library's own query functions. The library marks a
// track that does not exist with its own negative error codes (-401, -403), not with -1.
#include "rip/paranoia_drive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TrackSpec {
  int32_t start;
  uint8_t control;  // 0x04 data, 0x08 four channels, 0x02 copy permitted, 0x01 pre-emphasis
};

// A Toc of the given tracks and lead-out, as READ TOC format 0 in LBA form gives it.
Toc MakeToc(const std::vector<TrackSpec>& tracks, int32_t leadOut) {
  Toc toc;
  const int n = static_cast<int>(tracks.size());
  toc.Bytes[0] = uint8_t((2 + 8 * (n + 1)) >> 8);
  toc.Bytes[1] = uint8_t(2 + 8 * (n + 1));
  toc.Bytes[2] = 1;
  toc.Bytes[3] = uint8_t(n);
  for (int i = 0; i <= n; ++i) {
    toc.Descriptor(i)[1] = uint8_t(0x10 | (i < n ? tracks[size_t(i)].control : 0));
    toc.Descriptor(i)[2] = uint8_t(i < n ? i + 1 : kLeadOutTrack);
    toc.SetAddress(i, i < n ? tracks[size_t(i)].start : leadOut);
  }
  return toc;
}

cdrom_drive Describe(const Toc& toc, uint32_t perRead = 40) {
  cdrom_drive d{};
  DriveAddress address;
  address.SectorsPerRead = perRead;
  FillDriveDescription(d, address, toc);
  return d;
}

}  // namespace

TEST(ParanoiaDrive, LayoutQueriesOfADiscWithAPregap) {
  // Three audio tracks after a 150-sector pre-gap; track 2 is four-channel, copy-permitted and
  // pre-emphasised.
  Toc toc = MakeToc({{150, 0}, {1000, 0x0B}, {5000, 0}}, 9000);
  cdrom_drive d = Describe(toc);
  EXPECT_EQ(cdda_tracks(&d), 3);
  EXPECT_EQ(cdda_track_firstsector(&d, 0), 0);
  EXPECT_EQ(cdda_track_lastsector(&d, 0), 149);
  EXPECT_EQ(cdda_track_firstsector(&d, 2), 1000);
  EXPECT_EQ(cdda_track_lastsector(&d, 2), 4999);
  EXPECT_EQ(cdda_track_lastsector(&d, 3), 8999);
  EXPECT_LT(cdda_track_firstsector(&d, 4), 0);
  EXPECT_LT(cdda_track_lastsector(&d, -1), 0);
  EXPECT_EQ(cdda_disc_firstsector(&d), 0);
  EXPECT_EQ(cdda_disc_lastsector(&d), 8999);
  EXPECT_EQ(cdda_sector_gettrack(&d, 10), 0);
  EXPECT_EQ(cdda_sector_gettrack(&d, 1000), 2);
  EXPECT_EQ(cdda_sector_gettrack(&d, 8999), 3);
  EXPECT_EQ(cdda_track_channels(&d, 2), 4);
  EXPECT_EQ(cdda_track_channels(&d, 0), 2);
  EXPECT_EQ(cdda_track_copyp(&d, 2), 1);
  EXPECT_EQ(cdda_track_preemp(&d, 2), 1);
  EXPECT_EQ(cdda_track_preemp(&d, 3), 0);
  EXPECT_LT(cdda_track_audiop(&d, 5), 0);
  EXPECT_EQ(d.nsectors, 40);
  EXPECT_EQ(d.bigendianp, 0);
}

TEST(ParanoiaDrive, LayoutQueriesAroundDataTracks) {
  // Track 1 at LBA 0 has no pre-gap; an Enhanced CD ends its audio where the (corrected) data
  // track begins; a data track first makes the disc's audio start at track 2.
  cdrom_drive enhanced = Describe(MakeToc({{0, 0}, {3000, 0}, {7000, 0x04}}, 12000));
  EXPECT_LT(cdda_track_firstsector(&enhanced, 0), 0);
  EXPECT_LT(cdda_track_lastsector(&enhanced, 0), 0);
  EXPECT_EQ(cdda_disc_firstsector(&enhanced), 0);
  EXPECT_EQ(cdda_disc_lastsector(&enhanced), 6999);
  EXPECT_EQ(cdda_track_audiop(&enhanced, 3), 0);
  EXPECT_EQ(cdda_track_audiop(&enhanced, 0), 1);

  cdrom_drive mixed = Describe(MakeToc({{0, 0x04}, {4000, 0}}, 8000));
  EXPECT_EQ(cdda_disc_firstsector(&mixed), 4000);
  EXPECT_EQ(cdda_disc_lastsector(&mixed), 7999);

  cdrom_drive dataOnly = Describe(MakeToc({{0, 0x04}}, 8000));
  EXPECT_LT(cdda_disc_firstsector(&dataOnly), 0);
  EXPECT_LT(cdda_disc_lastsector(&dataOnly), 0);
}

TEST(ParanoiaDrive, RequestSizeStaysWithinWhatTheLibraryHandles) {
  Toc toc = MakeToc({{0, 0}}, 1000);
  for (auto [perRead, expected] :
       std::vector<std::pair<uint32_t, int>>{{0, 2}, {1, 2}, {26, 26}, {1200, 1200}, {5000, 1200}})
    EXPECT_EQ(Describe(toc, perRead).nsectors, expected) << perRead;
}
