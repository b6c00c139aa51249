// The settings of the shipped plug-ins, kept in plugins.ini in the config dir, as "settings"
// lists, reads and writes them under the names SECTION.KEY ("FLAC.CompressionLevel").
#pragma once
#include <span>
#include <string>

struct PlugInSetting {
  const char* Section;
  const char* Key;
  long Low, High, Default;
  const char* Meaning;
};

std::span<const PlugInSetting> PlugInSettings();
// The setting of that name (SECTION.KEY, without regard to case), or null.
const PlugInSetting* FindPlugInSetting(const std::string& name);
std::string PlugInSettingName(const PlugInSetting& setting);
// The value the plug-in uses: the file's, when it is a whole decimal number, else the default.
long PlugInSettingValue(const PlugInSetting& setting);
// "LOW to HIGH: meaning (plugins.ini [SECTION] KEY, default N)".
std::string DescribePlugInSetting(const PlugInSetting& setting);
// Writes a decimal value within the range into plugins.ini, keeping the rest of the file. False
// with *error for another value or a file that cannot be written.
bool SetPlugInSetting(const PlugInSetting& setting, const std::string& text, std::string* error);
