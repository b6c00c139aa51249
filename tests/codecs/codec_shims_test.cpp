// libfaac.so and libwmaudsdk.so load their encoder (and its libraries) only when a stream is
// opened, and fail cleanly when that implementation is not beside them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <string>

#include "codecs/faac_interface.h"
#include "codecs/wmaudsdk_interface.h"
#include "tests/platform/temp_dir.h"

namespace {

// Both tests take the shim libraries and their implementations from this folder by full path.
const std::string kProgramDir = BW_PROGRAM_DIR;

// With RTLD_NOLOAD, dlopen returns a handle only if the object is already in the process and never
// loads it. The returned reference is dropped again, so the check leaves the load count as it was.
bool Loaded(const std::string &path) {
  void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

// Whether any loaded object's file name contains part.
bool AnyLoaded(const char *part) {
  // dl_iterate_phdr stops at the first callback that returns nonzero and passes that value back,
  // so any nonzero result means a match. The substring test lets a plain stem such as "libavcodec"
  // match versioned file names. The null check covers entries that carry no name.
  return dl_iterate_phdr(
             [](dl_phdr_info *info, size_t, void *data) {
               return info->dlpi_name &&
                              std::string(info->dlpi_name).find(static_cast<const char *>(data)) != std::string::npos
                          ? 1
                          : 0;
             },
             const_cast<char *>(part)) != 0;
}

// Opens a stream through the library's open entry point; true when it succeeded.
using OpenStream = bool (*)(void *library, const std::string &folder);

// Looks the entry points up by name and opens a 44100 Hz stereo encoder. Success needs a handle, a
// close that returns 1, and 2048 input samples reported per call.
bool OpenAac(void *library, const std::string &) {
  auto open = reinterpret_cast<FAAC_ENC_OPEN>(dlsym(library, "faacEncOpen"));
  auto close = reinterpret_cast<FAAC_ENC_CLOSE>(dlsym(library, "faacEncClose"));
  unsigned long samples = 0, maxBytes = 0;
  FaacHandle h = open(44100, 2, &samples, &maxBytes);
  return h && close(h) == 1 && samples == 2048;
}

// The path is widened one char at a time, each char becoming one UTF-16 unit. The writer starts as
// a non-null sentinel, so the failure branch shows that the create call itself cleared it. A
// created writer is released through its operations table.
bool OpenWma(void *library, const std::string &folder) {
  auto create = reinterpret_cast<WMAUDIO_CREATE_WRITER>(dlsym(library, "WMAudioCreateWriter"));
  std::u16string path;
  for (char c : folder + "/out.wma") path += static_cast<char16_t>(c);
  WMAudioWriter *writer = reinterpret_cast<WMAudioWriter *>(1);
  HRESULT hr = create(reinterpret_cast<const uint16_t *>(path.c_str()), &writer);
  if (hr < 0) {
    EXPECT_EQ(hr, WMA_E_FAIL);
    EXPECT_EQ(writer, nullptr);
    return false;
  }
  writer->Operations->Release(writer);
  return true;
}

// Heavy is matched as a substring of loaded file names, not as a full path.
struct Shim {
  const char *Library, *Implementation;
  const char *Heavy;  // a library only the implementation needs, loaded by nothing before it
  OpenStream Open;
};
const Shim kShims[] = {{"libfaac.so", "libfaac-impl.so.1", "libavcodec", OpenAac},
                       {"libwmaudsdk.so", "libwmaudsdk-impl.so.1", "libavformat", OpenWma}};

// Loading the shim must bring in neither the implementation nor the heavy library. Only the stream
// opened by Open pulls the implementation in from kProgramDir.
TEST(CodecShims, LoadTheEncoderOnlyWhenAStreamIsOpened) {
  TempDir dir;
  for (const Shim &s : kShims) {
    SCOPED_TRACE(s.Library);
    std::string impl = kProgramDir + "/" + s.Implementation;
    void *lib = dlopen((kProgramDir + "/" + s.Library).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_FALSE(Loaded(impl));
    EXPECT_FALSE(AnyLoaded(s.Heavy));
    EXPECT_TRUE(s.Open(lib, dir.Path));
    EXPECT_TRUE(Loaded(impl));
    dlclose(lib);
  }
}

// Only the shim is copied into the empty temporary folder, so its implementation is absent. Open
// must then fail, and for WMA it must leave no output file. The AAC case creates no file either
// way.
TEST(CodecShims, FailAtOpenWithoutTheImplementation) {
  TempDir dir;
  for (const Shim &s : kShims) {
    SCOPED_TRACE(s.Library);
    std::filesystem::copy_file(kProgramDir + "/" + s.Library, dir.File(s.Library));
    void *lib = dlopen(dir.File(s.Library).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_FALSE(s.Open(lib, dir.Path));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.wma")));
    dlclose(lib);
  }
}

}  // namespace
