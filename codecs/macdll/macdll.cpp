// libmacdll.so: the entry points, over Compressor and the tag writer.
#include <new>

#include "codecs/macdll/ape_tag.h"
#include "codecs/macdll/compressor.h"
#include "codecs/macdll_interface.h"

namespace {

// Handles are Compressor pointers made by c_APECompress_Create.
Compressor* FromHandle(APE_COMPRESS_HANDLE handle) { return static_cast<Compressor*>(handle); }

}  // namespace

extern "C" {

MAC_EXPORT int GetInterfaceCompatibility(int version, int showWarnings, void* parentWindow) {
  // Any version from MAC_INTERFACE_VERSION_MIN to MAC_FILE_VERSION gives 0, and any other gives
  // -1; the other arguments are ignored.
  return version >= MAC_INTERFACE_VERSION_MIN && version <= MAC_FILE_VERSION ? 0 : -1;
}

MAC_EXPORT APE_COMPRESS_HANDLE c_APECompress_Create(int* error) {
  // The nothrow form turns an allocation failure into a null handle and MAC_ERROR_MEMORY instead
  // of an exception; error may be null.
  Compressor* compressor = new (std::nothrow) Compressor;
  if (error) *error = compressor ? MAC_ERROR_SUCCESS : MAC_ERROR_MEMORY;
  return compressor;
}

// Deleting null does nothing. Destroying a Compressor destroys its FrameWorkers, which wait for
// frames still compressing.
MAC_EXPORT void c_APECompress_Destroy(APE_COMPRESS_HANDLE compressor) { delete FromHandle(compressor); }

MAC_EXPORT int c_APECompress_Start(APE_COMPRESS_HANDLE compressor, const char* path, const WAVEFORMATEX* format,
                                   int maxAudioBytes, int level, const void* headerData, int headerBytes) {
  // Only the call without a caller-supplied WAV header is accepted: headerData null and
  // headerBytes -1.
  if (!compressor || headerData || headerBytes != -1) return MAC_ERROR_BAD_PARAMETER;
  return FromHandle(compressor)->Start(path, format, maxAudioBytes, level);
}

MAC_EXPORT int c_APECompress_AddData(APE_COMPRESS_HANDLE compressor, const unsigned char* data, int bytes) {
  // A negative count is rejected before the cast to size_t would turn it into a huge one.
  if (!compressor || bytes < 0) return MAC_ERROR_BAD_PARAMETER;
  // Allocation failures while collecting frames are returned as MAC_ERROR_MEMORY rather than
  // leaving through the C interface.
  try {
    return FromHandle(compressor)->AddData(data, static_cast<size_t>(bytes));
  } catch (const std::bad_alloc&) {
    return MAC_ERROR_MEMORY;
  }
}

MAC_EXPORT int c_APECompress_Finish(APE_COMPRESS_HANDLE compressor, const unsigned char* terminatingData,
                                    int terminatingBytes, int wavTerminatingBytes) {
  // Trailing data after the audio is not supported.
  if (!compressor || terminatingData || terminatingBytes || wavTerminatingBytes) return MAC_ERROR_BAD_PARAMETER;
  try {
    return FromHandle(compressor)->Finish();
  } catch (const std::bad_alloc&) {
    return MAC_ERROR_MEMORY;
  }
}

MAC_EXPORT int TagFileSimple(const char* path, const char* artist, const char* album, const char* title,
                             const char* comment, const char* genre, const char* year, const char* track,
                             int clearFirst, int useOldId3) {
  if (!path || useOldId3) return MAC_ERROR_BAD_PARAMETER;
  std::vector<TagItem> items;
  const std::pair<const char*, const char*> fields[] = {{"Artist", artist},   {"Album", album}, {"Title", title},
                                                        {"Comment", comment}, {"Genre", genre}, {"Year", year},
                                                        {"Track", track}};
  // Null fields become empty strings, so all seven keys always reach WriteTag.
  for (const auto& [key, text] : fields) items.push_back({key, text ? text : "", 0});
  try {
    return WriteTag(path, items, clearFirst != 0);
  } catch (const std::bad_alloc&) {
    return MAC_ERROR_MEMORY;
  }
}

}  // extern "C"
