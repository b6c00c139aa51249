// What libmacdll.so refuses, and how it reports a file it cannot create or finish writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/codecs/macdll/macdll_support.h"
#include "tests/codecs/macdll/test_signals.h"

namespace {

// Only version 3970 gives 0; a version just below it and one just above it are both refused.
TEST(Interface, CompatibleWithVersion3970Only) {
  MacLibrary lib;
  // When a symbol is missing, dlerror() tells why dlopen or the last failed dlsym failed.
  ASSERT_TRUE(lib.Complete()) << dlerror();
  EXPECT_EQ(lib.compatibility(3970, 1, nullptr), 0);
  EXPECT_NE(lib.compatibility(3960, 1, nullptr), 0);
  EXPECT_NE(lib.compatibility(4000, 1, nullptr), 0);
}

// One way of spoiling an otherwise valid Start call, with the name shown in test output and the
// error that Start must return.
struct Refusal {
  const char* name;
  // Edits the stereo PCM format, the compression level and the header byte count before they are
  // passed to Start.
  std::function<void(WAVEFORMATEX&, int& level, int& headerBytes)> change;
  int error;
};
// Lets gtest print the case by its name rather than by the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedStart : public ::testing::TestWithParam<Refusal> {};

// After a refused Start the handle counts as unstarted, so AddData and Finish both report a bad
// parameter. No file may appear, so the refusal has to come before the output is created.
TEST_P(RefusedStart, ReturnsTheErrorAndCreatesNoFile) {
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  WAVEFORMATEX format = PcmFormat(2);
  // -1 is the header value that EncodeFile always passes; only the HeaderOfTheCallersOwn case
  // replaces it.
  int level = MAC_COMPRESSION_NORMAL, headerBytes = -1;
  GetParam().change(format, level, headerBytes);
  APE_COMPRESS_HANDLE h = lib.create(nullptr);
  ASSERT_NE(h, nullptr);
  // 4000 stands where EncodeFile passes the announced audio size in bytes.
  EXPECT_EQ(lib.start(h, (dir / "x.ape").c_str(), &format, 4000, level, nullptr, headerBytes), GetParam().error);
  // PcmBytes({1, 2}) is four bytes, one stereo 16-bit block.
  EXPECT_EQ(lib.addData(h, PcmBytes({1, 2}).data(), 4), MAC_ERROR_BAD_PARAMETER);
  EXPECT_EQ(lib.finish(h, nullptr, 0, 0), MAC_ERROR_BAD_PARAMETER);
  // Destroy is still needed after a refusal; the handle from create is valid either way.
  lib.destroy(h);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.ape"));
}

using F = WAVEFORMATEX;
// Short names keep each row of the table on a few lines.
constexpr int kFormat = MAC_ERROR_INVALID_FORMAT;
constexpr int kParameter = MAC_ERROR_BAD_PARAMETER;

// Each row changes one thing. The format cases expect MAC_ERROR_INVALID_FORMAT, and the level and
// header cases expect MAC_ERROR_BAD_PARAMETER. The last lambda names each instantiated test after
// its Refusal.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedStart,
    ::testing::Values(Refusal{"FloatSamples", [](F& f, int&, int&) { f.wFormatTag = 3; }, kFormat},
                      Refusal{"EightBits",
                              [](F& f, int&, int&) {
                                // The block align and byte rate are kept consistent (2 channels ×
                                // 1 byte = 2, 2 × 44100 = 88200), so only the bit depth can be
                                // what is refused.
                                f = PcmFormat(2);
                                f.wBitsPerSample = 8;
                                f.nBlockAlign = 2;
                                f.nAvgBytesPerSec = 88200;
                              },
                              kFormat},
                      Refusal{"TwentyFourBits",
                              [](F& f, int&, int&) {
                                // These values are consistent for 24 bits: 2 × 3 bytes = 6 per
                                // block, 6 × 44100 = 264600 per second.
                                f.wBitsPerSample = 24;
                                f.nBlockAlign = 6;
                                f.nAvgBytesPerSec = 264600;
                              },
                              kFormat},
                      Refusal{"ThreeChannels",
                              [](F& f, int&, int&) {
                                // These values are consistent for three 16-bit channels: 3 × 2 = 6
                                // bytes per block.
                                f.nChannels = 3;
                                f.nBlockAlign = 6;
                                f.nAvgBytesPerSec = 264600;
                              },
                              kFormat},
                      Refusal{"NoChannels",
                              [](F& f, int&, int&) {
                                // Every field that depends on the channel count is zeroed too, so
                                // nothing but the count is out of range.
                                f.nChannels = 0;
                                f.nBlockAlign = 0;
                                f.nAvgBytesPerSec = 0;
                              },
                              kFormat},
                      Refusal{"RateZero",
                              [](F& f, int&, int&) {
                                // The byte rate follows the rate down to 0.
                                f.nSamplesPerSec = 0;
                                f.nAvgBytesPerSec = 0;
                              },
                              kFormat},
                      Refusal{"BlockAlignWrong", [](F& f, int&, int&) { f.nBlockAlign = 2; }, kFormat},
                      Refusal{"LevelBetweenLevels", [](F&, int& level, int&) { level = 2500; }, kParameter},
                      Refusal{"LevelZero", [](F&, int& level, int&) { level = 0; }, kParameter},
                      Refusal{"HeaderOfTheCallersOwn", [](F&, int&, int& header) { header = 44; }, kParameter}),
    [](const auto& p) { return std::string(p.param.name); });

// Three paths each give MAC_ERROR_CREATE: a parent folder that does not exist, a folder without
// write permission, and an existing folder in place of a file.
TEST(Output, PathThatCannotBeCreated) {
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  std::filesystem::create_directory(dir / "locked");
  // Mode 0500 leaves the owner read and search permission but no write permission.
  chmod((dir / "locked").c_str(), 0500);
  std::vector<uint8_t> pcm = PcmBytes(Music(100, 2));
  EXPECT_EQ(EncodeFile(lib, dir / "missing/x.ape", pcm), MAC_ERROR_CREATE);
  // Root ignores permission bits and could create the file, so this case runs only for other
  // users.
  if (geteuid() != 0) {
    EXPECT_EQ(EncodeFile(lib, dir / "locked/x.ape", pcm), MAC_ERROR_CREATE);
  }
  // dir.Path is the temporary folder itself.
  EXPECT_EQ(EncodeFile(lib, dir.Path.string(), pcm), MAC_ERROR_CREATE);  // a folder
}

// A file size limit stands in for a full disk: the write that passes it fails with EFBIG.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered; the hard limit stays as it was. SIGXFSZ is ignored, so a write
  // past the limit fails with EFBIG instead of killing the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    signal_ = signal(SIGXFSZ, SIG_IGN);
  }
  // Restores the saved limit and the earlier SIGXFSZ handler, so later tests can write freely.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, signal_);
  }

 private:
  rlimit saved_{};
  sighandler_t signal_;
};

// One unlimited encode gives the file's size, and each limit below is derived from that size.
// Whichever write crosses the limit must turn into MAC_ERROR_WRITE.
TEST(Output, EveryWriteUpToTheLastByteIsChecked) {
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  // 3 × 73728 stereo blocks, that is 884736 bytes of PCM.
  std::vector<uint8_t> pcm = PcmBytes(Music(3 * 73728, 2));
  Encoding e;
  e.level = MAC_COMPRESSION_FAST;
  // 2352 bytes, one CD sector, are passed to each AddData call.
  e.chunk = 2352;
  ASSERT_EQ(EncodeFile(lib, dir / "free.ape", pcm, e), MAC_ERROR_SUCCESS);
  rlim_t size = std::filesystem::file_size(dir / "free.ape");

  // Each row gives the limit in bytes, the announced audio size passed through Encoding, and the
  // expected result. Only the row whose limit equals the full size may succeed.
  struct Limit {
    rlim_t bytes;
    // 0, as in the third row, announces no size at all.
    int maxAudioBytes;  // -2: exact
    int result;
  } limits[] = {{size / 3, -2, MAC_ERROR_WRITE},  // a frame's write
                {size - 1, -2, MAC_ERROR_WRITE},  // the last word of the audio
                {size - 1, 0, MAC_ERROR_WRITE},   // moving the audio for the seek table
                {size, -2, MAC_ERROR_SUCCESS}};
  for (const Limit& l : limits) {
    SCOPED_TRACE("limit " + std::to_string(l.bytes) + " announced " + std::to_string(l.maxAudioBytes));
    // Both numbers go into the name because two rows share the limit size - 1; they must not write
    // to the same file.
    std::string path = dir / ("limited" + std::to_string(l.bytes) + std::to_string(l.maxAudioBytes) + ".ape");
    Encoding limited = e;
    limited.maxAudioBytes = l.maxAudioBytes;
    int result;
    {
      // The inner block lifts the limit before the result is checked, before the files are read
      // and before the next row runs.
      FileSizeLimit limit(l.bytes);
      result = EncodeFile(lib, path, pcm, limited);
    }
    EXPECT_EQ(result, l.result);
    if (l.result == MAC_ERROR_SUCCESS) {
      // Ending exactly at the limit must still give the very same bytes as the unlimited file.
      EXPECT_TRUE(ReadFile(path) == ReadFile(dir / "free.ape"));
    }
  }
}

// A cancelled rip destroys the compressor with frames still being compressed on other threads.
TEST(Calls, DestroyWithFramesInFlight) {
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  WAVEFORMATEX format = PcmFormat(2);
  // 5 × 73728 blocks are handed over in one AddData call, and no Finish follows.
  std::vector<uint8_t> pcm = PcmBytes(Music(5 * 73728, 2));
  APE_COMPRESS_HANDLE h = lib.create(nullptr);
  std::string path = dir / "cancelled.ape";
  // An announced size of 0 means the size is unknown.
  ASSERT_EQ(lib.start(h, path.c_str(), &format, 0, MAC_COMPRESSION_NORMAL, nullptr, -1), MAC_ERROR_SUCCESS);
  EXPECT_EQ(lib.addData(h, pcm.data(), static_cast<int>(pcm.size())), MAC_ERROR_SUCCESS);
  // Destroy must wait for them: a thread left running would compress into freed frames, which
  // the sanitizer builds report, and would run in the library after it is unloaded.
  lib.destroy(h);
}

// Covers a second Start, a Finish with no audio, data ending mid-block, and calls made after
// Finish.
TEST(Calls, OutOfOrderOrIncompleteDataAreReported) {
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  WAVEFORMATEX format = PcmFormat(2);
  std::vector<uint8_t> pcm = PcmBytes(Music(1000, 2));

  APE_COMPRESS_HANDLE h = lib.create(nullptr);
  std::string empty = dir / "empty.ape";
  ASSERT_EQ(lib.start(h, empty.c_str(), &format, 0, MAC_COMPRESSION_HIGH, nullptr, -1), MAC_ERROR_SUCCESS);
  // A second Start on a handle that is already started is refused.
  EXPECT_EQ(lib.start(h, empty.c_str(), &format, 0, MAC_COMPRESSION_HIGH, nullptr, -1), MAC_ERROR_BAD_PARAMETER);
  EXPECT_EQ(lib.finish(h, nullptr, 0, 0), MAC_ERROR_NO_AUDIO);  // no file can hold zero samples
  lib.destroy(h);

  // Data ending inside a sample: the whole blocks are kept and the loss is reported.
  h = lib.create(nullptr);
  std::string partial = dir / "partial.ape";
  ASSERT_EQ(lib.start(h, partial.c_str(), &format, 0, MAC_COMPRESSION_HIGH, nullptr, -1), MAC_ERROR_SUCCESS);
  // 1000 stereo blocks are 4000 bytes; 3999 bytes are 999 whole blocks plus 3 stray bytes.
  EXPECT_EQ(lib.addData(h, pcm.data(), static_cast<int>(pcm.size() - 1)), MAC_ERROR_SUCCESS);
  // The partial-sample error is reported, yet the file is written, as the decode below shows.
  EXPECT_EQ(lib.finish(h, nullptr, 0, 0), MAC_ERROR_PARTIAL_SAMPLE);
  // Once Finish has run, both Finish and AddData are refused on the handle.
  EXPECT_EQ(lib.finish(h, nullptr, 0, 0), MAC_ERROR_BAD_PARAMETER);
  EXPECT_EQ(lib.addData(h, pcm.data(), 4), MAC_ERROR_BAD_PARAMETER);
  lib.destroy(h);
  ApeDecode decoded = DecodeApe(dir, partial);
  EXPECT_EQ(decoded.errors, "");
  // The decoded audio equals the input without its last 4 bytes, that is the 999 whole blocks.
  EXPECT_TRUE(decoded.pcm == std::vector<uint8_t>(pcm.begin(), pcm.end() - 4));

  // Destroy must accept a null handle.
  lib.destroy(nullptr);
}

}  // namespace
