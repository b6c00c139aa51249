/*
 * Loads encoder libraries by name: from the folder SetEncoderLibraryFolder stores, or by bare name
 * while that folder is empty.
 */
#include "output/modules/module_library.h"

namespace {
std::string gLibraryFolder;
}

LibraryHandle LoadModuleLibrary(const char *name) {
  std::string path = gLibraryFolder.empty() ? name : gLibraryFolder + "/" + LibraryFileName(name);
  std::string error;
  return LoadLibraryFile(path, &error);
}

void SetEncoderLibraryFolder(const std::string &folder) { gLibraryFolder = folder; }
