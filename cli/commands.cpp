/*
 * A fixed table of the CLI's commands, searched by name to dispatch one and walked in order to
 * build the help text, plus small helpers the commands share. Each row carries its handler, usage,
 * one-line summary, example and whether a missing drive should be reported. Failures go through
 * the host's message box, and CliErrorJson later reads back the first error the host kept, so one
 * failure serves both the terminal and --json.
 */
#include "cli/commands.h"

#include "app/settings_session.h"
#include "cli/cli_host.h"
#include "i18n/text.h"

namespace {

// Row order is the order the usage text lists the commands; because lookup stops at the first
// match, a second row with the same name would never run.
const CliCommand kCommands[] = {
    {"drives", "", RunDrives, "lists the drives found, one line per access method", "brindleworth-cli drives", true},
    {"toc", "[--full]", RunToc, "reads the disc's TOC (the full TOC with --full) and its texts and prints the rows",
     "brindleworth-cli --image build/demo/demo.cue toc", true},
    {"cdtext", "", RunCdText, "reads the disc's CD-Text into the rows and prints them", "brindleworth-cli cdtext",
     true},
    {"detect", "", RunDetect, "finds a working audio read method and stores it in ReadMethod",
     "brindleworth-cli detect", true},
    {"settings", "list [--describe] | get NAME | set NAME=VALUE | reset", RunSettings,
     "shows or changes the stored settings; list --describe gives each one's meaning and range",
     "brindleworth-cli settings set RipMode=3", false},
    {"rip", "[--tracks LIST] [--out DIR] [--batch [--count N] [--require-names]]", RunRip,
     "rips tracks (rows 1,3-5, or the disc's numbers #5-6) into DIR and prints a summary; with --batch every disc "
     "put into the drive, ejecting each",
     "brindleworth-cli --set SFV=1 rip --tracks 1-3 --out ~/Music", true},
    {"verify", "FILE.sfv", RunVerify, "checks the files an SFV file lists", "brindleworth-cli verify 'Album.sfv'",
     false},
    {"verify-log", "FILE.log", RunVerifyLog, "checks that a rip log is as it was written",
     "brindleworth-cli verify-log 'Artist - Album.log'", false},
    {"modules", "", RunModules, "lists the output modules", "brindleworth-cli modules", false},
    {"freedb", "[--pick N]", RunFreedb, "looks the disc up in freedb", "brindleworth-cli freedb --pick 1", true},
    {"sites", "", RunSites, "lists freedb's server sites", "brindleworth-cli sites", false},
    {"musicbrainz", "[--pick N]", RunMusicBrainz, "looks the disc up in MusicBrainz",
     "brindleworth-cli musicbrainz --pick 1", true},
    {"submit", "--category C [--pick N] [--email E] [--test] [--dry-run]", RunSubmit,
     "submits the disc's texts to freedb", "brindleworth-cli submit --category rock --pick 1 --dry-run", true},
};

}  // namespace

const CliCommand* FindCliCommand(const std::string& name) {
  // Linear search with an exact, case-sensitive comparison, so "Rip" or "rip " finds nothing and
  // the caller gets nullptr.
  for (const CliCommand& command : kCommands)
    if (name == command.Name) return &command;
  return nullptr;
}

std::string CliCommandUsage() {
  std::string text;
  for (const CliCommand& command : kCommands) {
    text += "  ";
    text += command.Name;
    // Usage is an empty string rather than null for commands without arguments, so "drives" stays
    // bare instead of ending in a space.
    if (*command.Usage) text += std::string(" ") + command.Usage;
    text += "\n";
  }
  return text;
}

std::string CliCommandHelp(const CliCommand& command) {
  // For toc this gives "Usage: brindleworth-cli [options] toc [--full]", the summary with a period
  // appended, then the example line; summaries therefore carry no final period of their own.
  return std::string("Usage: brindleworth-cli [options] ") + command.Name + (*command.Usage ? " " : "") +
         command.Usage + "\n" + command.Summary + ".\nExample: " + command.Example + "\n";
}

// Turns the save's success into the exit status a command can return directly.
int SaveStoredSettingsStatus() { return SaveStoredSettings() ? kExitOk : kExitFailed; }

int CliFail(CliContext& context, int status, const std::string& message) {
  // The title is the localized word for an error; the host is the one that keeps the message so
  // CliErrorJson can report it later.
  context.Host->ShowMessage(GetText(kTextError), message, MessageIcon::Error);
  return status;
}

std::string CliErrorJson(CliContext& context, const std::string& fallback) {
  CliHost::Error error;
  // When the host kept no error, only the text is replaced; number and detail stay at the Error
  // defaults.
  if (!context.Host->FirstError(&error)) error.Text = fallback;
  return JsonObject().Add("number", error.Number).Add("text", error.Text).Add("detail", error.Detail).Text();
}
