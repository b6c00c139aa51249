// beVersion's answer, the same in every encoder library.
#pragma once
#include <cstring>

#include "codecs/bladeenc_interface.h"

inline void FillVersion(BE_VERSION* version, const char* engine) {
  if (!version) return;
  std::memset(version, 0, sizeof *version);
  version->LibraryMajor = 1;
  version->LibraryMinor = 0;
  std::strncpy(version->Engine, engine, sizeof version->Engine - 1);
}
