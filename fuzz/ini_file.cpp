// INI files (cmdline.ini and the files read through the private-profile calls): every section the
// file names is read back key by key, as the program's readers do, and then changed.
#include "platform/ini_file.h"

#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile ini;
  LoadIniFile(WriteFuzzFile("file.ini", data, size), &ini);
  std::vector<std::string> sections;
  for (const std::string& line : ini.Lines)
    if (!line.empty() && line[0] == '[') sections.push_back(line.substr(1, line.find(']') - 1));
  for (const std::string& section : sections)
    for (const std::string& key : IniKeys(ini, section)) {
      IniString(ini, section, key, "default", 8);
      IniInt(ini, section, key, -1);
    }
  SetIniValue(&ini, sections.empty() ? "s" : sections[0], "key", "value");
  return 0;
}
