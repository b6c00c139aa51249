// What a job proves starts from the disc's layout: the AccurateRip ids of an Enhanced CD.
#include "rip/job_proof.h"

#include <gtest/gtest.h>

#include "config/settings_store.h"

namespace {

// An LBA-form TOC of audio tracks and, when dataStart is above 0, a data track after them.
Toc MakeToc(const std::vector<int32_t>& audio, int32_t dataStart, int32_t leadOut) {
  Toc toc;
  const int count = int(audio.size()) + (dataStart > 0);
  toc.Bytes[2] = 1;
  toc.Bytes[3] = uint8_t(count);
  for (int i = 0; i <= count; ++i) {
    uint8_t* d = toc.Descriptor(i);
    d[1] = uint8_t(0x10 | (i == int(audio.size()) && dataStart > 0 ? 0x04 : 0));
    d[2] = i == count ? kLeadOutTrack : uint8_t(i + 1);
    toc.SetAddress(i, i < int(audio.size()) ? audio[size_t(i)] : i < count ? dataStart : leadOut);
  }
  return toc;
}

}  // namespace

TEST(JobProof, EnhancedCdIdsTakeTheRealDataTrackAndTheFinalLeadOut) {
  // Ladyhawke: twelve audio tracks, the data track at 207106 in session 2, lead-out 210385.
  const Toc drive =
      MakeToc({0, 15537, 31691, 50866, 66466, 81202, 99409, 115920, 133093, 149847, 161560, 177682}, 207106, 210385);
  Toc corrected = drive;
  ApplySessionGapCorrection(corrected, 13);
  ASSERT_EQ(corrected.Address(12), 207106 - kSessionGapSectors);
  Settings settings{};
  RestoreDefaults(settings, DriveAddress{});
  settings.RipMode = 1;
  settings.AccurateRip = 0;  // no lookup: only the ids and the layout
  const struct {
    const char* what;
    const Toc& driveToc;
    const char* path;
  } cases[] = {
      // The database's file for this disc (a captured request of another client asked for it).
      {"the drive's TOC", drive, "a/5/d/dBAR-012-0013bd5a-00b8d489-c60af50d.bin"},
      // Without the drive's TOC only the freedb id's digit sum differs: the corrected data start.
      {"no TOC from the drive", Toc{}, "a/5/d/dBAR-012-0013bd5a-00b8d489-be0af50d.bin"},
  };
  for (const auto& c : cases) {
    JobProof proof;
    StartJobProof(proof, settings, corrected, c.driveToc, "BRINDLE VIRTUAL");
    EXPECT_EQ(DbarPath(proof.Ids), c.path) << c.what;
    // The last audio track still ends at the audio session's lead-out, as its checksum needs.
    EXPECT_EQ(proof.LastAudio, 11) << c.what;
    EXPECT_EQ(proof.AudioEnd, 207106 - kSessionGapSectors) << c.what;
  }
}
