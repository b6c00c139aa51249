/*
 * Encodes PCM to a Monkey's Audio file through MACDll, whose compress entries are resolved at run
 * time into the shared gApe record. ApeOpen loads and checks the library, creates a compressor and
 * starts it on the job's path with ".ape" appended. ApeWrite feeds it PCM, and ApeClose finishes
 * it, destroys it and then reopens the file to append an APEv2 tag. Any failure leaves an errno
 * value for the caller. ResetTrack destroys a live compressor and clears the record, so each Open
 * starts afresh.
 */
#include "output/modules/ape_module.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "codecs/macdll_interface.h"
#include "output/modules/module_library.h"
#include "output/modules/output_file.h"
#include "output/modules/registry.h"
#include "platform/file_handles.h"
#include "tags/apev2.h"

namespace {

struct ApeTrack {
  LibraryHandle Library;
  MAC_COMPRESS_CREATE Create = nullptr;
  MAC_COMPRESS_DESTROY Destroy = nullptr;
  MAC_COMPRESS_START Start = nullptr;
  MAC_COMPRESS_ADD_DATA AddData = nullptr;
  MAC_COMPRESS_FINISH Finish = nullptr;
  APE_COMPRESS_HANDLE Compressor = nullptr;
  const OutputJob* Job = nullptr;
  bool Failed = false;  // AddData failed: the file lacks audio and must not pass for finished
  int Error = 0;        // errno of that failure
};
ApeTrack gApe;

void ResetTrack() {
  if (gApe.Compressor) gApe.Destroy(gApe.Compressor);
  gApe = ApeTrack{};
}

bool LoadLibrary() {
  gApe.Library = LoadModuleLibrary("MACDll.dll");
  MAC_GET_INTERFACE_COMPATIBILITY compatible = nullptr;
  // The compatibility call must return 0; otherwise the library is refused before any compress
  // entry is looked up.
  if (!LookupEntry(gApe.Library, "GetInterfaceCompatibility", &compatible) || compatible(3970, 1, nullptr) != 0)
    return false;
  const LibraryHandle& l = gApe.Library;
  return LookupEntry(l, "c_APECompress_Create", &gApe.Create) &&
         LookupEntry(l, "c_APECompress_Destroy", &gApe.Destroy) && LookupEntry(l, "c_APECompress_Start", &gApe.Start) &&
         LookupEntry(l, "c_APECompress_AddData", &gApe.AddData) && LookupEntry(l, "c_APECompress_Finish", &gApe.Finish);
}

// The tag is a part of the file the user asked for: a tag that cannot be written fails the track.
bool WriteTag(const OutputJob& job) {
  UniqueFile file(std::fopen(job.FullPath, "r+b"));
  if (!file) return false;
  const bool written = AppendApeTag(file.get(), ApeItems(TrackTextsOf(job)));
  // release hands the handle to fclose so UniqueFile does not close it again, and a failed fclose
  // also fails the tag.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

int32_t ApeOpen(OutputJob* job) {
  ResetTrack();
  const size_t used = std::strlen(job->FullPath);
  // There must be room for ".ape" and its terminator: with a 260-byte path, 255 used characters
  // leave bytes 255 to 259 for the 5 bytes copied.
  if (!LoadLibrary() || used + 4 >= sizeof job->FullPath) {
    ResetTrack();
    return 0;
  }
  // Example: 16 bits and 2 channels give a block of 4 bytes, and at 44100 Hz that is 176400 bytes
  // a second.
  const auto align = static_cast<uint16_t>(job->BitsPerSample / 8 * job->Channels);
  const WAVEFORMATEX format = {1, job->Channels, job->SampleRate, align * job->SampleRate, align, job->BitsPerSample,
                               0};
  int error = 0;
  gApe.Compressor = gApe.Create(&error);
  if (!gApe.Compressor) {
    ResetTrack();
    return 0;
  }
  // The job's path itself now names the .ape file, which WriteTag later opens.
  std::memcpy(job->FullPath + used, ".ape", 5);
  // A level the library does not know is refused there, before any file is made at another one.
  if (gApe.Start(gApe.Compressor, job->FullPath, &format, static_cast<int>(job->DataBytes),
                 static_cast<int>(ModuleSettings().MACLevel), nullptr, -1) != MAC_ERROR_SUCCESS) {
    ResetTrack();
    return 0;
  }
  // Only the pointer is kept, so the job must outlive ApeClose.
  gApe.Job = job;
  return 1;
}

uint32_t ApeWrite(const void* pcm, uint32_t length) {
  if (!gApe.Compressor || gApe.Failed) return 0;
  if (gApe.AddData(gApe.Compressor, static_cast<const unsigned char*>(pcm), static_cast<int>(length)) !=
      MAC_ERROR_SUCCESS) {
    gApe.Failed = true;
    // errno is read at once, before later calls can change it.
    gApe.Error = errno;
    return 0;
  }
  return length;
}

int32_t ApeClose() {
  if (!gApe.Compressor) return 0;
  bool ok = !gApe.Failed && gApe.Finish(gApe.Compressor, nullptr, 0, 0) == MAC_ERROR_SUCCESS;
  // A failure errno that ApeWrite already recorded is kept.
  if (!gApe.Failed && !ok) gApe.Error = errno;
  gApe.Destroy(gApe.Compressor);
  // Nulled so that ResetTrack does not destroy it a second time.
  gApe.Compressor = nullptr;
  if (ok) {
    ok = WriteTag(*gApe.Job);
    if (!ok) gApe.Error = errno;
  }
  const int error = gApe.Error;
  ResetTrack();
  // EIO stands in when no call left an errno.
  if (!ok) errno = error != 0 ? error : EIO;  // why it failed, for the caller's message
  return ok ? 1 : 0;
}
