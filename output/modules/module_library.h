// Where the encoder modules load their libraries from, per track.
#pragma once
#include <string>

#include "platform/library_loader.h"

// Loads a library by its program name ("LAME_ENC.DLL"): from the folder set
// below, or, by default, from the program folder. Empty handle on failure.
LibraryHandle LoadModuleLibrary(const char *name);

// Looks up an entry point of a loaded library as a function pointer of type Fn;
// false when missing.
template <class Fn>
bool LookupEntry(const LibraryHandle &library, const char *name, Fn *fn) {
  *fn = reinterpret_cast<Fn>(FindSymbol(library, name));
  return *fn != nullptr;
}

// The folder the modules load their libraries from; empty (the default) loads
// them by name from the program folder. Tests point it at a folder of their
// own.
void SetEncoderLibraryFolder(const std::string &folder);
