// What each stored setting means and which values it takes, for "settings list --describe" and
// for refusing values the program cannot use, whether typed or found in the settings file.
#pragma once
#include <string>

#include "config/settings_store.h"

// One line: the meaning, and the range where one applies ("1 to 3: 1 fast, 2 Paranoia, 3 verified").
std::string DescribeSetting(const SettingValue& value);

// The values a DWORD setting takes, from *low to *high; false for a setting without a narrower
// range than its field.
bool SettingRange(const SettingValue& value, long long* low, long long* high);

// False, with *error naming the setting and the reason, when a string setting cannot hold text:
// a blank in CDDBEmail would break every freedb command, whose greeting the server splits at blanks.
bool SettingTextAllowed(const SettingValue& value, const std::string& text, std::string* error);

// False, with *error naming the setting and its range, when a DWORD value lies outside the values
// the setting takes; true for values without a narrower range than their field.
bool SettingInRange(const SettingValue& value, long long number, std::string* error);
