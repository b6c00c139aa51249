#include "codecs/common/sibling_library.h"

#include <string>

namespace bw::codecs {

namespace {

// The folder of the shared library this code is linked into, with its trailing slash.
std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void *>(&OwnFolder), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

SiblingLibrary::SiblingLibrary(const char *file)
    : handle_(dlopen((OwnFolder() + file).c_str(), RTLD_NOW | RTLD_LOCAL)) {}

}  // namespace bw::codecs
