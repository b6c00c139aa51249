// Loading the program's run-time libraries (encoders, the ASPI layer, plug-ins) by the names the
// program gives them: "LAME_ENC.DLL" is the file liblame_enc.so. The program folder is searched
// first, then the system's library search path.
#pragma once
#include <string>

// A loaded library; unloaded when the handle goes out of scope. Move-only.
struct LibraryHandle {
  void* Handle = nullptr;

  LibraryHandle() = default;
  LibraryHandle(const LibraryHandle&) = delete;
  LibraryHandle& operator=(const LibraryHandle&) = delete;
  LibraryHandle(LibraryHandle&& other) noexcept;
  LibraryHandle& operator=(LibraryHandle&& other) noexcept;
  ~LibraryHandle();
  explicit operator bool() const { return Handle != nullptr; }
};

// The file name for a library name: "X.dll" (any case) becomes "libx.so" ("libfaac.dll" becomes
// "libfaac.so", not "liblibfaac.so"); other names are used as they are.
std::string LibraryFileName(const std::string& name);

// Loads a library by name (see LibraryFileName): from the program folder when the file is there,
// else through the system's search. A name with a '/' is loaded from that path only. On failure
// the handle is empty and *error holds the loader's message.
LibraryHandle LoadLibraryFile(const std::string& name, std::string* error);

// The address of an exported symbol, or nullptr.
void* FindSymbol(const LibraryHandle& library, const char* symbol);
