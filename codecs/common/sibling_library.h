// A library in the same folder as the shared library that holds this code, loaded by its own path
// (not by the search path). Light libraries use it to put off loading a heavy implementation
// until a call needs it.
#ifndef BW_CODECS_COMMON_SIBLING_LIBRARY_H
#define BW_CODECS_COMMON_SIBLING_LIBRARY_H

#include <dlfcn.h>

namespace bw::codecs {

class SiblingLibrary {
 public:
  // Loads file from the folder of the calling library; kept loaded for the rest of the process,
  // since objects it handed out may outlive the library that asked for it.
  explicit SiblingLibrary(const char *file);

  // The entry point name, or nullptr when the library or the symbol could not be loaded.
  template <class Fn>
  Fn Entry(const char *name) const {
    return handle_ ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
  }

 private:
  void *handle_;
};

}  // namespace bw::codecs

#endif  // BW_CODECS_COMMON_SIBLING_LIBRARY_H
