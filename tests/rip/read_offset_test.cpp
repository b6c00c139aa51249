// Read-offset correction against the virtual drive's offset profiles: after correction the audio
// is the image's, bit for bit, where the drive overreads; where it cannot, only the samples beyond
// the disc's edges become silence.
#include "rip/read_offset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "disc/toc.h"
#include "rip/sector_reading.h"
#include "tests/rip/rip_fixture.h"

namespace {

// One disc image per test: the virtual drive keeps the profile it was first given for an image.
class ReadOffsetTest : public RipFixture, public ::testing::WithParamInterface<int32_t> {
 protected:
  // The whole disc read through the correction in chunks of 40 sectors.
  std::vector<uint8_t> ReadDisc(int32_t correction) {
    const int32_t leadOut = gToc.Address(gToc.TrackCount());
    reader_ = std::make_unique<OffsetReader>(
        [](int32_t lba, uint32_t count, uint8_t* buffer) { return ReadChunkFast(gSettings, lba, count, buffer); },
        correction, leadOut);
    std::vector<uint8_t> pcm(size_t(leadOut) * 2352);
    for (int32_t lba = 0; lba < leadOut; lba += 40) {
      const uint32_t count = uint32_t(std::min(40, leadOut - lba));
      EXPECT_TRUE(reader_->Read(lba, count, pcm.data() + size_t(lba) * 2352)) << lba;
    }
    return pcm;
  }
  // The profile's offset is the drive's own displacement, the opposite of its correction.
  void InsertDrive(bool overread) {
    InsertDisc({3, 2},
               "read.MMC = audio\noffset = " + std::to_string(-GetParam()) + (overread ? "\noverread = yes\n" : "\n"));
  }
  std::unique_ptr<OffsetReader> reader_;
};

}  // namespace

TEST_P(ReadOffsetTest, CorrectedAudioEqualsTheImage) {
  InsertDrive(true);
  EXPECT_NE(ReadDisc(0), image_) << "the drive really is displaced";
  EXPECT_TRUE(ReadDisc(GetParam()) == image_);
  EXPECT_EQ(reader_->SilencedSamples(), 0u);
  EXPECT_GT(reader_->OverreadSamples(), 0u);
}

TEST_P(ReadOffsetTest, ADriveThatCannotOverreadGivesSilenceBeyondTheEdges) {
  InsertDrive(false);
  const std::vector<uint8_t> pcm = ReadDisc(GetParam());
  ASSERT_EQ(pcm.size(), image_.size());
  // Exactly the samples beyond the disc's edges are lost; the rest is the image's.
  const long lost = std::abs(GetParam()) * 4L;
  std::vector<uint8_t> expected = image_;
  if (GetParam() > 0)
    std::fill(expected.end() - lost, expected.end(), 0);
  else
    std::fill(expected.begin(), expected.begin() + lost, 0);
  EXPECT_TRUE(pcm == expected);
  EXPECT_GT(reader_->SilencedSamples(), 0u);
  EXPECT_EQ(reader_->OverreadSamples(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DriveOffsets, ReadOffsetTest, ::testing::Values(6, -1164, 667));
