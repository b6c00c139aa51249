// libwmaudsdk.so: WMAudioCreateWriter forwarded to libwmaudsdk-impl.so.1 in the same folder, which
// is loaded on the first writer created; the writers come from there and their operations go
// straight to it. Without it creating a writer fails, so a program reports the encoder as
// unusable instead of crashing.
#include "codecs/common/sibling_library.h"
#include "codecs/wmaudsdk_interface.h"

extern "C" __attribute__((visibility("default"))) HRESULT WMAudioCreateWriter(const uint16_t *path,
                                                                              WMAudioWriter **writer) {
  static const bw::codecs::SiblingLibrary library("libwmaudsdk-impl.so.1");
  static const auto create = library.Entry<WMAUDIO_CREATE_WRITER>("WMAudioCreateWriter");
  if (create) return create(path, writer);
  if (writer) *writer = nullptr;
  return WMA_E_FAIL;
}
