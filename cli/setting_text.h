// Settings values as the CLI reads and prints them: DWORDs as (signed) decimal numbers, strings
// as they are.
#pragma once
#include <string>

#include "config/settings_store.h"

std::string SettingText(const Settings& settings, const SettingValue& value);
// The value as JSON: a number or a string.
std::string SettingJson(const Settings& settings, const SettingValue& value);

// Sets the field from text: a decimal or 0x-hexadecimal number that fits the field (DriveLetter
// and RepChar also take a single character), or a string that fits its buffer. False with *error
// saying why, leaving the field unchanged.
bool ParseSettingText(Settings& settings, const SettingValue& value, const std::string& text, std::string* error);

// "NAME=VALUE" applied to settings; false with *error for an unknown name or a bad value.
bool ApplySettingAssignment(Settings& settings, const std::string& assignment, std::string* error);
