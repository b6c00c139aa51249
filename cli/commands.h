// The CLI's commands: one table row each. A command gets the arguments that follow its name and
// returns the exit status (0 success, 1 the operation failed, 2 a usage error).
#pragma once
#include <string>
#include <vector>

#include "app/disc_texts.h"
#include "cli/json.h"
#include "config/settings.h"

class CliHost;
class JobLog;
struct VirtualDrive;

enum CliExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitSuspicious = 3 };

struct CliContext {
  std::vector<std::string> Args;
  bool Json = false;
  CliHost* Host = nullptr;
  // Set by a command whose own JSON object says that it failed; otherwise a failure in --json
  // mode prints the error object.
  bool JsonPrinted = false;
  // Set while rip --batch has read the disc already, so that rip does not read it again.
  bool DiscRead = false;
  // Set by rip: whether its job was cancelled (Ctrl-C), which ends a batch too.
  bool RipCancelled = false;
  // The virtual drive of --image, and the images after the first: the stack of discs of rip --batch.
  VirtualDrive* ImageDrive = nullptr;
  std::vector<std::string> MoreImages;
  // Commands that keep a change write it into gStoredSettings and save it; gSettings is what the
  // run uses, with its --set, --image and --drive.
};

struct CliCommand {
  const char* Name;
  const char* Usage;  // arguments after the name, for the help text
  int (*Run)(CliContext& context);
  const char* Summary;  // what it does, one line
  const char* Example;  // a whole command line
  bool NeedsDrive;      // whether to say so when no drive is found
};

// Shows the CLI's own error ("Error: <message>" on stderr, kept for --json) and returns status.
int CliFail(CliContext& context, int status, const std::string& message);
// The first error shown as a JSON object {"number", "text", "detail"}; the fallback text when
// none was shown (a check that failed without an error box).
std::string CliErrorJson(CliContext& context, const std::string& fallback);

// The command of that name, or nullptr.
const CliCommand* FindCliCommand(const std::string& name);
// Every command's usage line, for the help text.
std::string CliCommandUsage();
// One command's help: usage, what it does, an example.
std::string CliCommandHelp(const CliCommand& command);

// Refreshes the disc (the app layer's RefreshDisc) and waits for the online lookup it started;
// false (after error 4) when the track list could not be filled.
bool RefreshDisc(CliContext& context, int mode, OnlineTexts online = OnlineTexts::kAsSettingsSay);

// The disc and its rows as toc prints them: a JSON object, or lines of text.
JsonObject DiscJson();
void PrintRows();

// Saves gStoredSettings; on failure shows error 21 and returns kExitFailed.
int SaveStoredSettingsStatus();

int RunDrives(CliContext& context);
int RunToc(CliContext& context);
int RunCdText(CliContext& context);
int RunDetect(CliContext& context);
int RunSettings(CliContext& context);
// The lines of a job log as a JSON array of {"type": kind, "text": text}.
std::string JobLogJson(const JobLog& log);
int RunRip(CliContext& context);
// rip --batch [--count N] [--require-names] and rip's own options: every disc put into the drive.
bool IsBatchRip(const std::vector<std::string>& args);
int RunBatchRip(CliContext& context);
int RunVerify(CliContext& context);
int RunVerifyLog(CliContext& context);
int RunModules(CliContext& context);
int RunFreedb(CliContext& context);
int RunSites(CliContext& context);
int RunMusicBrainz(CliContext& context);
int RunSubmit(CliContext& context);
