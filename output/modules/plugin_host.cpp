#include "output/modules/plugin_host.h"

#include <atomic>
#include <cstring>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

std::atomic<uint32_t> gTrackCount{0};

uint32_t GetTrackCount() { return gTrackCount.load(); }

int32_t GetSetting(const char *section, const char *key, char *buffer, uint32_t size) {
  if (!buffer || size == 0) return 0;
  buffer[0] = '\0';
  if (!section || !key) return 0;
  IniFile ini;
  LoadIniFile(ConfigFilePath("plugins.ini"), &ini);
  if (!FindIniValue(ini, section, key)) return 0;
  std::string value = IniString(ini, section, key, "", size);
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  return 1;
}

const BrindleworthHost kHost = {sizeof(BrindleworthHost), 0, GetTrackCount, GetSetting};

}  // namespace

const BrindleworthHost *PlugInHost() { return &kHost; }

void SetPlugInTrackCount(uint32_t count) { gTrackCount.store(count); }
