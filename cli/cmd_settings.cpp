/*
 * Handles the settings command: list, get, set and reset over the stored settings and the plug-in
 * settings. Built-in settings change gStoredSettings and are saved through
 * SaveStoredSettingsStatus. Plug-in settings are looked up by name first and written through
 * SetPlugInSetting. RunSettings picks the subcommand from the exact argument count and words, and
 * anything else ends in Usage.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "app/settings_session.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/plugin_settings.h"
#include "cli/setting_text.h"
#include "config/setting_help.h"
#include "config/settings_store.h"
#include "output/modules/registry.h"

namespace {

// Reports the message through CliFail, then adds the usage line on stderr and returns the usage
// code whatever CliFail returned.
int Usage(CliContext& context, const std::string& message) {
  CliFail(context, kExitUsage, message);
  std::fprintf(stderr, "Usage: brindleworth-cli settings list [--describe] | get NAME | set NAME=VALUE | reset\n");
  return kExitUsage;
}

// --describe prints help text even with --json; otherwise the values come from the stored
// settings, not the working ones.
int List(const CliContext& context, bool describe) {
  if (describe) {
    for (const SettingValue& value : kSettingValues)
      std::printf("%-22s %s\n", value.Name, DescribeSetting(value).c_str());
    for (const PlugInSetting& setting : PlugInSettings())
      std::printf("%-22s %s\n", PlugInSettingName(setting).c_str(), DescribePlugInSetting(setting).c_str());
    return kExitOk;
  }
  if (context.Json) {
    JsonObject object;
    for (const SettingValue& value : kSettingValues) object.AddRaw(value.Name, SettingJson(gStoredSettings, value));
    for (const PlugInSetting& setting : PlugInSettings())
      object.AddRaw(PlugInSettingName(setting), std::to_string(PlugInSettingValue(setting)));
    std::printf("%s\n", object.Text().c_str());
  } else {
    for (const SettingValue& value : kSettingValues)
      std::printf("%s=%s\n", value.Name, SettingText(gStoredSettings, value).c_str());
    for (const PlugInSetting& setting : PlugInSettings())
      std::printf("%s=%ld\n", PlugInSettingName(setting).c_str(), PlugInSettingValue(setting));
  }
  return kExitOk;
}

// The plug-ins' values live in plugins.ini, written at once.
int SetPlugIn(CliContext& context, const PlugInSetting& setting, const std::string& text) {
  std::string error;
  return SetPlugInSetting(setting, text, &error) ? kExitOk : CliFail(context, kExitUsage, error);
}

int Get(CliContext& context, const std::string& name) {
  // A plug-in setting takes precedence over a built-in setting of the same name.
  if (const PlugInSetting* setting = FindPlugInSetting(name)) {
    const std::string text = std::to_string(PlugInSettingValue(*setting));
    std::printf("%s\n", context.Json ? JsonObject().AddRaw(name, text).Text().c_str() : text.c_str());
    return kExitOk;
  }
  const SettingValue* value = FindSettingValue(name);
  if (!value) return Usage(context, "no setting is named \"" + name + "\"");
  if (context.Json)
    std::printf("%s\n", JsonObject().AddRaw(value->Name, SettingJson(gStoredSettings, *value)).Text().c_str());
  else
    std::printf("%s\n", SettingText(gStoredSettings, *value).c_str());
  return kExitOk;
}

}  // namespace

int RunSettings(CliContext& context) {
  const std::vector<std::string>& args = context.Args;
  if (args.size() == 1 && args[0] == "list") return List(context, false);
  if (args.size() == 2 && args[0] == "list" && args[1] == "--describe") return List(context, true);
  if (args.size() == 2 && args[0] == "get") return Get(context, args[1]);
  if (args.size() == 2 && args[0] == "set") {
    const size_t equals = args[1].find('=');
    // The name is the text before the first "="; with no "=", substr takes the whole argument, and
    // a matching plug-in setting falls through to ApplySettingAssignment.
    if (const PlugInSetting* setting = FindPlugInSetting(args[1].substr(0, equals));
        setting && equals != std::string::npos)
      return SetPlugIn(context, *setting, args[1].substr(equals + 1));
    std::string error;
    if (!ApplySettingAssignment(gStoredSettings, args[1], &error)) return Usage(context, error);
    // An unknown output module stops before the save, so the file keeps its old value, although
    // gStoredSettings in memory already holds the new one.
    if (!KnownOutputModule(gStoredSettings.OutModule, &error)) return Usage(context, error);
    return SaveStoredSettingsStatus();
  }
  if (args.size() == 1 && args[0] == "reset") {
    // Only the built-in settings go back to their defaults; plug-in values are not touched here.
    RestoreProgramDefaults(gStoredSettings);
    return SaveStoredSettingsStatus();
  }
  return Usage(context, "settings needs list, get NAME, set NAME=VALUE or reset");
}
