#include "cli/commands.h"

#include "app/settings_session.h"

namespace {

const CliCommand kCommands[] = {
    {"drives", "", RunDrives},
    {"toc", "[--full]", RunToc},
    {"cdtext", "", RunCdText},
    {"detect", "", RunDetect},
    {"settings", "list | get NAME | set NAME=VALUE | reset", RunSettings},
    {"rip", "[--tracks LIST] [--out DIR]", RunRip},
    {"verify", "FILE.sfv", RunVerify},
    {"modules", "", RunModules},
    {"freedb", "[--pick N]", RunFreedb},
    {"sites", "", RunSites},
    {"musicbrainz", "[--pick N]", RunMusicBrainz},
    {"submit", "--category C [--pick N] [--email E] [--test] [--dry-run]", RunSubmit},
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

int SaveStoredSettingsStatus() { return SaveStoredSettings() ? kExitOk : kExitFailed; }
