// Output modules on a disk that fills up: a track whose bytes did not all reach the file must
// fail Close, for the uncompressed and the encoder modules alike. Each case runs in a child
// process, which takes the file size limit or the small private file system with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "config/settings.h"
#include "config/settings_store.h"
#include "output/modules/encoder_module.h"
#include "output/modules/registry.h"
#include "tests/output/test_support.h"

namespace {

enum class Limit { FileSize, SmallFileSystem };

constexpr int kLimitBytes = 96 * 1024;
constexpr uint32_t kSectorBytes = 2352;

// In the child: 0 when the module reported the lost bytes and why, 1 when Close claimed success,
// 2 when Open failed, 3 when the limit could not be set up, 4 when the module is not there, 5 when
// Close failed without the system's reason in errno.
int WriteUntilFull(const char* moduleName, Limit limit, const std::string& folder) {
  if (limit == Limit::FileSize) {
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing the process
    rlimit size{kLimitBytes, kLimitBytes};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 3;
  } else if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=96k") != 0) {
    return 3;
  }
  RestoreDefaults(gSettings, DriveAddress{});
  SetTextField(gSettings.ACMCodec, "MS-ADPCM");  // the ACM module has no codec by default
  SetTextField(gSettings.ACMFormat, "44,100 kHz, 4 Bit, Stereo");
  RegisterOutputModulesIn(BW_PROGRAM_DIR);
  SetEncoderLibraryFolder(BW_PROGRAM_DIR);
  const int index = FindOutputModule(moduleName);
  const OutputModule* m = gModuleRegistry.Slots[size_t(index)].Descriptor;
  if (std::strcmp(m->DisplayName, moduleName) != 0) return 4;
  OutputJob job{};
  job.Version = 1;
  std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", folder.c_str());
  job.FileName = job.FullPath + std::strlen(job.FullPath);
  std::strcpy(job.FileName, "01 Track");
  job.Channels = 2;
  job.SampleRate = 44100;
  job.BitsPerSample = 16;
  job.DataBytes = 1500 * kSectorBytes;
  job.ChannelMode = 1;
  job.Bitrate = 320;
  job.BitrateMode = 1;
  job.AvgBitrate = 320;
  char empty[1] = {};
  job.Title = job.Artist = job.Album = job.Year = job.Comment = job.Genre = empty;
  if (m->Open(&job) == 0) return 2;
  // Noise-like PCM, so that encoders cannot squeeze it below the limit.
  std::vector<int16_t> pcm(40 * kSectorBytes / 2);
  uint32_t state = 12345;
  for (int16_t& s : pcm) s = int16_t((state = state * 1664525u + 1013904223u) >> 16);
  for (int chunk = 0; chunk < 1500 / 40; ++chunk) m->Write(pcm.data(), uint32_t(pcm.size() * 2));
  errno = 0;  // as the engine does, so that a reason left from a Write does not count
  if (m->Close() != 0) return 1;
  // The engine shows the file with this reason: "No space left on device", "File too large".
  return errno == (limit == Limit::FileSize ? EFBIG : ENOSPC) ? 0 : 5;
}

}  // namespace

TEST(FullDisk, EveryModuleReportsATrackThatDidNotFit) {
  const char* modules[] = {"Raw Audio Data (*.raw)",
                           "Microsoft Waveform (*.wav)",
                           "LameEnc MPEG Layer 3 (*.mp3)",
                           "Ogg Vorbis (*.ogg)",
                           "Monkey's Audio Lossless Compressor (*.ape)",
                           "FLAC (*.flac)",
                           "MPEG-AAC Advanced Audio Coding (*.aac)",
                           "Windows Media Audio (*.wma)",
                           "Audio Compression Manager (*.wav)"};
  for (Limit limit : {Limit::FileSize, Limit::SmallFileSystem}) {
    for (const char* name : modules) {
      TempDir dir;
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) _exit(WriteUntilFull(name, limit, dir.Path.string()));
      int status = -1;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status)) << name;
      const char* where = limit == Limit::FileSize ? "file size limit" : "96 kB file system";
      if (WEXITSTATUS(status) == 3) {
        // Mounting needs the right to make a mount namespace (root, as in CI); the other limit
        // still runs everywhere.
        std::printf("[  NOTE    ] %s: could not be set up here\n", where);
        break;
      }
      EXPECT_EQ(WEXITSTATUS(status), 0) << name << " on a " << where
                                        << ": 1 = Close claimed success, 2 = Open failed, 4 = no module, "
                                           "5 = no reason in errno";
    }
  }
}
