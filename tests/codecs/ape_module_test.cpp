// The Monkey's Audio output module as the rip engine drives it, over libmacdll.so from the program
// folder: files decode bit-exactly with ffmpeg's CRC check at every level, the APEv2 tag reads back
// with mutagen, bad levels and a full disk fail.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "config/settings.h"
#include "config/settings_store.h"
#include "output/modules/module_library.h"
#include "output/modules/registry.h"
#include "tests/codecs/encoder_support.h"

namespace {

const char kApe[] = "Monkey's Audio Lossless Compressor (*.ape)";

class ApeModule : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreDefaults(gSettings, DriveAddress{});
    RegisterOutputModulesIn(BW_PROGRAM_DIR);
    SetEncoderLibraryFolder(BW_PROGRAM_DIR);
  }
  void TearDown() override {
    UnloadOutputModules();
    SetEncoderLibraryFolder("");
  }
  static const OutputModule* Module() {
    const OutputModule* m = gModuleRegistry.Slots[FindOutputModule(kApe)].Descriptor;
    return std::strcmp(m->DisplayName, kApe) == 0 ? m : nullptr;
  }
  TestJob texts_;
};

TEST_F(ApeModule, EveryLevelDecodesBitExactlyWithItsTag) {
  ASSERT_NE(Module(), nullptr);
  std::strcpy(texts_.Year, "1999");
  TempDir dir;
  const uint32_t sectors = 777;  // not a whole number of chunks or frames
  for (uint32_t level : {1000u, 2000u, 3000u, 4000u}) {
    SCOPED_TRACE(level);
    gSettings.MACLevel = level;
    OutputJob job = texts_.Make(dir.Path.string(), sectors);
    std::strcat(job.FileName, std::to_string(level).c_str());
    std::vector<int16_t> pcm;
    EXPECT_EQ(RipThrough(Module(), &job, sectors, 26, &pcm), sectors * 2352);  // PCM bytes
    std::string raw = dir / "decoded.raw";
    int status = -1;
    RunCommand("ffmpeg -nostdin -v error -err_detect crccheck+explode -y -i " + Quoted(job.FullPath) + " -f s16le " +
                   Quoted(raw) + " 2>&1",
               &status);
    EXPECT_EQ(status, 0);
    std::vector<uint8_t> decoded = ReadFile(raw);
    ASSERT_EQ(decoded.size(), pcm.size() * 2);
    EXPECT_EQ(std::memcmp(decoded.data(), pcm.data(), decoded.size()), 0);
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import mutagen.apev2,sys; t=mutagen.apev2.APEv2(sys.argv[1]); "
                         "print(*sorted(k+'='+str(v) for k,v in t.items()), sep='\\n')\" " +
                         Quoted(job.FullPath)),
              "Album=The Album\nArtist=The Artist\nGenre=Rock\nTitle=Ærøskøbing “Song”\nTrack=3\nYear=1999\n");
  }
}

TEST_F(ApeModule, UnknownLevelFailsOpenAndAFullDiskFailsClose) {
  TempDir dir;
  for (uint32_t level : {0u, 1500u, 6000u}) {
    gSettings.MACLevel = level;
    OutputJob job = texts_.Make(dir.Path.string(), 10);
    EXPECT_EQ(Module()->Open(&job), 0) << level;
  }
  gSettings.MACLevel = 2000;
  EXPECT_EQ(CloseOnFullDisk(Module(), texts_.Make(dir.Path.string(), 3000)), 0)
      << "1: Close reported success, 2: Open failed";
}

}  // namespace
