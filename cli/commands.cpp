#include "cli/commands.h"

#include "config/settings_store.h"
#include "host/host.h"

namespace {

const CliCommand kCommands[] = {
    {"drives", "", RunDrives},
    {"toc", "[--full]", RunToc},
    {"cdtext", "", RunCdText},
    {"detect", "", RunDetect},
    {"settings", "list | get NAME | set NAME=VALUE | reset", RunSettings},
    {"rip", "[--tracks LIST] [--out DIR]", RunRip},
    {"verify", "FILE.sfv", RunVerify},
    {"verify-log", "FILE.log", RunVerifyLog},
    {"modules", "", RunModules},
    {"freedb", "[--pick N]", RunFreedb},
    {"sites", "", RunSites},
    {"submit", "--category C [--email E] [--test] [--dry-run]", RunSubmit},
};

}  // namespace

const CliCommand* FindCliCommand(const std::string& name) {
  for (const CliCommand& command : kCommands)
    if (name == command.Name) return &command;
  return nullptr;
}

std::string CliCommandUsage() {
  std::string text;
  for (const CliCommand& command : kCommands) {
    text += "  ";
    text += command.Name;
    if (*command.Usage) text += std::string(" ") + command.Usage;
    text += "\n";
  }
  return text;
}

int SaveStoredSettings(CliContext& context) {
  if (SaveSettings(*context.Stored)) return kExitOk;
  ShowError(21);
  return kExitFailed;
}
