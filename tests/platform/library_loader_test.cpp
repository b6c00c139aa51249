#include "platform/library_loader.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryLoader, WindowsNamesBecomeSharedObjectNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"LAME_ENC.DLL", "liblame_enc.so"}, {"MACDll.dll", "libmacdll.so"},   {"libfaac.dll", "libfaac.so"},
      {"WNASPI32.DLL", "libwnaspi32.so"}, {"libplugin.so", "libplugin.so"}, {".dll", ".dll"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(LibraryFileName(name), file) << name;
}

using ProbeFunction = const char* (*)();

std::string LoadedCopy(const char* name) {
  std::string error;
  LibraryHandle library = LoadLibraryFile(name, &error);
  if (!library) return "not loaded: " + error;
  auto probe = reinterpret_cast<ProbeFunction>(FindSymbol(library, "ProbeWhere"));
  return probe ? probe() : "no symbol";
}

// The test's folder is its program folder; a second libbwprobe.so lies on its library search path
// (its RUNPATH, which the sanitizers' dlopen does not see: there the name is found only by the
// program-folder rule).
TEST(LibraryLoader, ProgramFolderComesBeforeTheSystemSearch) {
  EXPECT_EQ(LoadedCopy("BWPROBE.DLL"), "program");
  EXPECT_EQ(LoadedCopy(BW_BINARY_DIR "/tests/probe-search/libbwprobe.so"), "search");

  std::string error;
  LibraryHandle system = LoadLibraryFile("libz.so.1", &error);  // not in the program folder
  EXPECT_NE(FindSymbol(system, "zlibVersion"), nullptr) << error;

  LibraryHandle missing = LoadLibraryFile("NOSUCH.DLL", &error);
  EXPECT_FALSE(missing);
  EXPECT_NE(error.find("libnosuch.so"), std::string::npos) << error;
  EXPECT_EQ(FindSymbol(missing, "ProbeWhere"), nullptr);

  LibraryHandle library = LoadLibraryFile("BWPROBE.DLL", &error);
  EXPECT_EQ(FindSymbol(library, "NoSuchSymbol"), nullptr);
  LibraryHandle moved = std::move(library);
  EXPECT_FALSE(library);
  EXPECT_NE(FindSymbol(moved, "ProbeWhere"), nullptr);
}

}  // namespace
