#include "platform/library_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <utility>

#include "platform/paths.h"
#include "platform/text_util.h"

namespace {

#ifdef BW_KEEP_LIBRARIES_MAPPED
// LeakSanitizer cannot follow pointers kept in the static data of a library that was unmapped, so
// it reports what the dependencies of an encoder library allocated at load time as leaked.
// Sanitizer builds keep a library mapped after its last close; the handle is released as always.
constexpr int kMapping = RTLD_NODELETE;
#else
constexpr int kMapping = 0;
#endif

}  // namespace

LibraryHandle::LibraryHandle(LibraryHandle&& other) noexcept : Handle(std::exchange(other.Handle, nullptr)) {}

LibraryHandle& LibraryHandle::operator=(LibraryHandle&& other) noexcept {
  if (this != &other) {
    if (Handle) dlclose(Handle);
    Handle = std::exchange(other.Handle, nullptr);
  }
  return *this;
}

LibraryHandle::~LibraryHandle() {
  if (Handle) dlclose(Handle);
}

std::string LibraryFileName(const std::string& name) {
  constexpr std::string_view kDll = ".dll";
  if (name.size() <= kDll.size() || !EqualsNoCase(std::string_view(name).substr(name.size() - kDll.size()), kDll))
    return name;
  std::string base = name.substr(0, name.size() - kDll.size());
  for (char& c : base)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return (base.rfind("lib", 0) == 0 ? "" : "lib") + base + ".so";
}

LibraryHandle LoadLibraryFile(const std::string& name, std::string* error) {
  std::string file = LibraryFileName(name);
  std::string path = file;
  if (file.find('/') == std::string::npos) {
    std::string local = ProgramFolder() + "/" + file;
    if (access(local.c_str(), F_OK) == 0) path = local;
  }
  LibraryHandle library;
  library.Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | kMapping);
  if (!library.Handle) {
    const char* message = dlerror();
    *error = message ? message : path + ": cannot be loaded";
  }
  return library;
}

void* FindSymbol(const LibraryHandle& library, const char* symbol) {
  return library.Handle ? dlsym(library.Handle, symbol) : nullptr;
}
