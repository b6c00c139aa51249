// The settings file (REGEDIT4 text), read at start-up and written back at shutdown.
#include "platform/registry_store.h"

#include <cstdio>

#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile("settings.reg", data, size);
  RegistryStore store;
  std::string error;
  if (OpenRegistryStore(path, &store, &error)) SaveRegistryStore(&store, &error);
  std::remove((path + ".bad").c_str());  // a damaged file is copied away once; each input is new
  return 0;
}
