/*
 * Maps the shipped plug-ins' numeric settings to SECTION.KEY names and reads or writes them in
 * plugins.ini in the config dir. The table gives each setting's range and default. Reading falls
 * back to the default for any text that is not a whole number, and writing checks the range first.
 */
#include "cli/plugin_settings.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

// Fields are section, key, low, high, default and meaning; FLAC takes 0 to 8 with 5 as the
// default.
const PlugInSetting kPlugInSettings[] = {
    {"FLAC", "CompressionLevel", 0, 8, 5, "FLAC plug-in compression level"},
    {"Opus", "Bitrate", 6, 510, 160, "Opus plug-in bitrate in kbit/s for both channels"},
};

// A whole decimal number, as the plug-ins read their settings.
bool WholeNumber(const std::string& text, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be consumed and errno must stay clear: "5" passes, while "5k", "5 " and
  // numbers too large for long fail.
  return errno == 0 && *end == '\0';
}

}  // namespace

std::span<const PlugInSetting> PlugInSettings() { return kPlugInSettings; }

const PlugInSetting* FindPlugInSetting(const std::string& name) {
  for (const PlugInSetting& setting : kPlugInSettings)
    if (strcasecmp(PlugInSettingName(setting).c_str(), name.c_str()) == 0) return &setting;
  return nullptr;
}

std::string PlugInSettingName(const PlugInSetting& setting) { return std::string(setting.Section) + "." + setting.Key; }

long PlugInSettingValue(const PlugInSetting& setting) {
  // A missing key reads as the empty default, which WholeNumber rejects, so the table default is
  // used.
  const std::string text = GetPrivateProfileString(setting.Section, setting.Key, "", 64, ConfigFilePath("plugins.ini"));
  long value = 0;
  // The value read is not range-checked: a stored 99 for FLAC comes back as 99.
  return WholeNumber(text, &value) ? value : setting.Default;
}

std::string DescribePlugInSetting(const PlugInSetting& s) {
  return std::to_string(s.Low) + " to " + std::to_string(s.High) + ": " + s.Meaning + " (plugins.ini [" + s.Section +
         "] " + s.Key + ", default " + std::to_string(s.Default) + ")";
}

bool SetPlugInSetting(const PlugInSetting& s, const std::string& text, std::string* error) {
  long value = 0;
  // The range is inclusive: Opus accepts 6 and 510 but refuses 511.
  if (!WholeNumber(text, &value) || value < s.Low || value > s.High) {
    *error = PlugInSettingName(s) + " takes " + std::to_string(s.Low) + " to " + std::to_string(s.High) + " (" +
             s.Meaning + "), not \"" + text + "\"";
    return false;
  }
  const std::string path = ConfigFilePath("plugins.ini");
  // The parsed number is written back in canonical form, so "+08" is stored as 8.
  if (WritePrivateProfileString(s.Section, s.Key, std::to_string(value).c_str(), path)) return true;
  *error = "cannot write " + path;
  return false;
}
