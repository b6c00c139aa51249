// The CUETools database TOC id against a published value, and how a TOC with data tracks counts.
#include "ctdb/toc_id.h"

#include <gtest/gtest.h>

namespace {

Toc MakeToc(const std::vector<std::pair<int32_t, bool>>& tracks, int32_t leadOut) {
  Toc toc;
  toc.Bytes[2] = 1;
  toc.Bytes[3] = uint8_t(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) {
    toc.Descriptor(int(i))[1] = tracks[i].second ? 0x14 : 0x10;
    toc.Descriptor(int(i))[2] = uint8_t(i + 1);
    toc.SetAddress(int(i), tracks[i].first);
  }
  toc.Descriptor(int(tracks.size()))[2] = kLeadOutTrack;
  toc.SetAddress(int(tracks.size()), leadOut);
  return toc;
}

// Published in the documentation of the Rust crate cdtoc (docs.rs/cdtoc, Toc::ctdb_id): the disc
// whose CDTOC tag is "4+96+2D2B+6256+B327+D84A" (four tracks; offsets in hex, counted from the
// start of the lead-in, so 0x96 is LBA 0) has the id "VukMWWItblELRM.CEFpXxw0FlME-". The same
// value came out of an independent computation in Python (hashlib, base64).
TEST(CtdbTocId, PublishedValue) {
  const std::vector<int32_t> starts = {0x96 - 150, 0x2D2B - 150, 0x6256 - 150, 0xB327 - 150};
  EXPECT_EQ(CtdbTocId(starts, 0xD84A - 150), "VukMWWItblELRM.CEFpXxw0FlME-");
  std::string id;
  ASSERT_TRUE(CtdbTocIdOf(
      MakeToc({{starts[0], false}, {starts[1], false}, {starts[2], false}, {starts[3], false}}, 0xD84A - 150), &id));
  EXPECT_EQ(id, "VukMWWItblELRM.CEFpXxw0FlME-");
}

TEST(CtdbTocId, DataTracks) {
  std::string id;
  // An Enhanced CD: the data session is left out and the audio ends 11,400 sectors before it.
  ASSERT_TRUE(CtdbTocIdOf(MakeToc({{0, false}, {11263, false}, {40000, true}}, 60000), &id));
  EXPECT_EQ(id, CtdbTocId({0, 11263}, 40000 - 11400));
  EXPECT_NE(id, CtdbTocId({0, 11263}, 40000));
  // A data track before the audio, and a disc of data only, have no id.
  EXPECT_FALSE(CtdbTocIdOf(MakeToc({{0, true}, {20000, false}}, 60000), &id));
  EXPECT_FALSE(CtdbTocIdOf(MakeToc({{0, true}}, 60000), &id));
  EXPECT_FALSE(CtdbTocIdOf(Toc(), &id));
}

}  // namespace
