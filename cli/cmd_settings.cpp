#include <cstdio>

#include "app/settings_session.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/setting_text.h"
#include "config/settings_store.h"

namespace {

int Usage(const char* message) {
  std::fprintf(stderr, "Error: %s\nUsage: brindleworth-cli settings list | get NAME | set NAME=VALUE | reset\n",
               message);
  return kExitUsage;
}

int List(const CliContext& context) {
  if (context.Json) {
    JsonObject object;
    for (const SettingValue& value : kSettingValues) object.AddRaw(value.Name, SettingJson(gStoredSettings, value));
    std::printf("%s\n", object.Text().c_str());
  } else {
    for (const SettingValue& value : kSettingValues)
      std::printf("%s=%s\n", value.Name, SettingText(gStoredSettings, value).c_str());
  }
  return kExitOk;
}

int Get(const CliContext& context, const std::string& name) {
  const SettingValue* value = FindSettingValue(name);
  if (!value) return Usage(("no setting is named \"" + name + "\"").c_str());
  if (context.Json)
    std::printf("%s\n", JsonObject().AddRaw(value->Name, SettingJson(gStoredSettings, *value)).Text().c_str());
  else
    std::printf("%s\n", SettingText(gStoredSettings, *value).c_str());
  return kExitOk;
}

}  // namespace

int RunSettings(CliContext& context) {
  const std::vector<std::string>& args = context.Args;
  if (args.size() == 1 && args[0] == "list") return List(context);
  if (args.size() == 2 && args[0] == "get") return Get(context, args[1]);
  if (args.size() == 2 && args[0] == "set") {
    std::string error;
    if (!ApplySettingAssignment(gStoredSettings, args[1], &error)) return Usage(error.c_str());
    return SaveStoredSettingsStatus();
  }
  if (args.size() == 1 && args[0] == "reset") {
    RestoreProgramDefaults(gStoredSettings);
    return SaveStoredSettingsStatus();
  }
  return Usage("settings needs list, get NAME, set NAME=VALUE or reset");
}
