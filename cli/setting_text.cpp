/*
 * Converts settings between their text form and their stored fields, guided by each SettingValue.
 * String fields are length-checked and filtered; numeric fields accept decimal, 0x hexadecimal, or
 * a single character for two settings. Numbers are range-checked by field width before the
 * setting's own check. ApplySettingAssignment is the NAME=VALUE entry point used by --set, and it
 * keeps SectorsPerRead in step with MaxRip afterward.
 */
#include "cli/setting_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cli/json.h"
#include "config/setting_help.h"

namespace {

bool TakesCharacter(const SettingValue& value) {
  // These two settings may be given as a single character instead of a number.
  return std::strcmp(value.Name, "DriveLetter") == 0 || std::strcmp(value.Name, "RepChar") == 0;
}

bool ParseNumber(const std::string& text, long long* number) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  // Hexadecimal needs at least one digit after "0x"; a bare "0x" goes the decimal way and fails at
  // the 'x'.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  *number =
      hex ? static_cast<long long>(std::strtoull(text.c_str() + 2, &end, 16)) : std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end && *end == 0 && !(hex && text.size() == 2);
}

}  // namespace

std::string SettingText(const Settings& settings, const SettingValue& value) {
  if (value.Kind == kSettingString) return GetStringSetting(settings, value);
  // Numbers print as signed 32-bit values, so a stored 0xFFFFFFFF shows as -1.
  return std::to_string(static_cast<int32_t>(GetDwordSetting(settings, value)));
}

std::string SettingJson(const Settings& settings, const SettingValue& value) {
  if (value.Kind == kSettingString) return JsonQuote(GetStringSetting(settings, value));
  return SettingText(settings, value);
}

bool ParseSettingText(Settings& settings, const SettingValue& value, const std::string& text, std::string* error) {
  if (value.Kind == kSettingString) {
    // Size counts the terminating NUL: a field of Size 64 takes at most 63 bytes.
    if (text.size() >= static_cast<size_t>(value.Size)) {
      *error = std::string(value.Name) + " takes at most " + std::to_string(value.Size - 1) + " bytes";
      return false;
    }
    if (!SettingTextAllowed(value, text, error)) return false;
    SetTextField(static_cast<char*>(value.Field(settings)), value.Size, text.c_str());
    return true;
  }
  long long number = 0;
  // A single non-digit is taken as its character code, so 'C' is 67; a single digit stays a
  // number, so "5" is 5.
  if (TakesCharacter(value) && text.size() == 1 && (text[0] < '0' || text[0] > '9')) {
    number = static_cast<unsigned char>(text[0]);
  } else if (!ParseNumber(text, &number)) {
    *error = std::string(value.Name) + " takes a number, not \"" + text + "\"";
    return false;
  }
  // Bounds follow the field width. A 4-byte field takes INT32_MIN to UINT32_MAX, so both -1 and
  // 4294967295 fit; narrower fields take 0 to 255 or 0 to 65535, with -128 as the low bound when
  // the field is sign-extended.
  const long long low = value.Size == 4 ? INT32_MIN : (value.SignExtend ? -128 : 0);
  const long long high = value.Size == 4 ? UINT32_MAX : (value.Size == 2 ? UINT16_MAX : UINT8_MAX);
  if (number < low || number > high) {
    *error = std::string(value.Name) + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  if (!SettingInRange(value, number, error)) return false;
  // The cast wraps negatives, so -1 is stored as 0xFFFFFFFF.
  SetDwordSetting(settings, value, static_cast<uint32_t>(number));
  return true;
}

bool ApplySettingAssignment(Settings& settings, const std::string& assignment, std::string* error) {
  // The text is split at the first '=', so a value may itself contain '=', and "Name=" gives an
  // empty value.
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos) {
    *error = "expected NAME=VALUE, not \"" + assignment + "\"";
    return false;
  }
  const std::string name = assignment.substr(0, equals);
  const SettingValue* value = FindSettingValue(name);
  if (!value) {
    *error = "no setting is named \"" + name + "\"";
    return false;
  }
  if (!ParseSettingText(settings, *value, assignment.substr(equals + 1), error)) return false;
  // Runs after every successful assignment, not only one to MaxRip, so SectorsPerRead always ends
  // equal to MaxRip.
  settings.Drive.SectorsPerRead = settings.MaxRip;
  return true;
}
