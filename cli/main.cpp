// brindleworth-cli: the engine from a terminal. Global options, then one command.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/drive_select.h"
#include "app/startup.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/setting_text.h"
#include "output/modules/registry.h"
#include "vdrive/vdrive.h"

namespace {

struct Options {
  std::string ConfigDir;
  std::vector<std::string> Images;  // the first goes into a virtual drive; rip --batch takes the rest
  char DriveLetter = 0;
  std::vector<std::string> Sets;
  bool Json = false;
  bool Yes = false;
  std::string Command;
  std::vector<std::string> Args;
};

void PrintUsage(FILE* out) {
  std::fprintf(out,
               "Usage: brindleworth-cli [options] COMMAND [arguments]\n"
               "Options:\n"
               "  --config-dir DIR   keep settings and caches in DIR\n"
               "  --image FILE.cue   insert a disc image into a virtual drive and use that drive (more than\n"
               "                     once for rip --batch: the discs, one after another)\n"
               "  --drive LETTER     use the drive with this letter\n"
               "  --set NAME=VALUE   change a setting for this run only\n"
               "  --json             print results as JSON\n"
               "  --yes, --no        the answer to questions (default: no)\n"
               "  --version, --help  the program's version, this text ('help COMMAND' or 'COMMAND --help'\n"
               "                     for one command)\n"
               "Commands:\n%s",
               CliCommandUsage().c_str());
}

int UsageError(CliContext& context, const std::string& message) {
  CliFail(context, kExitUsage, message);
  PrintUsage(stderr);
  return kExitUsage;
}

// Every failure in --json mode ends in one object on stdout, unless the command printed its own.
int Finish(CliContext& context, int status) {
  if (status != kExitOk && context.Json && !context.JsonPrinted)
    std::printf("%s\n",
                JsonObject().AddBool("ok", false).AddRaw("error", CliErrorJson(context, "failed")).Text().c_str());
  std::fflush(stdout);
  return status;
}

// Global options may stand anywhere; the first other word is the command, the rest its arguments.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *into = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--config-dir") {
      if (!value(&options->ConfigDir)) return false;
    } else if (arg == "--image") {
      if (!value(&text)) return false;
      options->Images.push_back(text);
    } else if (arg == "--drive") {
      if (!value(&text)) return false;
      if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        *error = "--drive takes a drive letter, not \"" + text + "\"";
        return false;
      }
      options->DriveLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    } else if (arg == "--set") {
      if (!value(&text)) return false;
      options->Sets.push_back(text);
    } else if (arg == "--json") {
      options->Json = true;
    } else if (arg == "--yes" || arg == "--no") {
      options->Yes = arg == "--yes";
    } else if (options->Command.empty() && arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option \"" + arg + "\"";
      return false;
    } else if (options->Command.empty()) {
      options->Command = arg;
    } else {
      options->Args.push_back(arg);
    }
  }
  if (options->Command.empty()) {
    *error = "no command given";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  CliContext context;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("brindleworth-cli 1.4\n");
      return kExitOk;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      // "COMMAND --help" helps with that command; the option alone with the program.
      const CliCommand* about = i > 1 ? FindCliCommand(argv[i - 1]) : nullptr;
      if (about)
        std::printf("%s", CliCommandHelp(*about).c_str());
      else
        PrintUsage(stdout);
      return kExitOk;
    }
    // Known before the options are parsed, so that a usage error is JSON too.
    context.Json = context.Json || std::strcmp(argv[i], "--json") == 0;
  }
  // The host shows the parse's errors; the answer to its questions comes from the parse.
  CliHost host(false);
  context.Host = &host;
  if (!ParseOptions(argc, argv, &options, &error)) return Finish(context, UsageError(context, error));
  host.SetAnswerYes(options.Yes);
  if (options.Command == "help") {
    const CliCommand* about = options.Args.size() == 1 ? FindCliCommand(options.Args[0]) : nullptr;
    if (!options.Args.empty() && !about)
      return Finish(context, UsageError(context, "unknown command \"" + options.Args[0] + "\""));
    if (about)
      std::printf("%s", CliCommandHelp(*about).c_str());
    else
      PrintUsage(stdout);
    return kExitOk;
  }
  const CliCommand* command = FindCliCommand(options.Command);
  if (!command) return Finish(context, UsageError(context, "unknown command \"" + options.Command + "\""));

  StartOptions start;
  start.ConfigDir = options.ConfigDir;
  if (options.Images.size() > 1 && !(options.Command == "rip" && IsBatchRip(options.Args)))
    return Finish(context, UsageError(context, "--image is given once, except for rip --batch"));
  if (!options.Images.empty()) start.Images.push_back(options.Images[0]);
  // "No supported CD drives were found" concerns only the commands that use a drive.
  start.TellNoDrive = command->NeedsDrive;
  std::vector<int> images;
  const int started = StartUp(host, start, &images, &error);
  if (started < 0) CliFail(context, kExitFailed, error);
  if (started != 0) return Finish(context, kExitFailed);
  const int image = images.empty() ? -1 : images[0];
  const std::string savedModule = gSettings.OutModule;
  for (const std::string& assignment : options.Sets)
    if (!ApplySettingAssignment(gSettings, assignment, &error))
      return Finish(context, UsageError(context, "--set: " + error));
  // A module the user names now must exist; only a saved one that went missing falls back to RAW.
  if (savedModule != gSettings.OutModule && !KnownOutputModule(gSettings.OutModule, &error))
    return Finish(context, UsageError(context, "--set: " + error));
  if (image >= 0 && !SelectVirtualDrive(image))
    return Finish(context, CliFail(context, kExitFailed, "the image's virtual drive answers no command"));
  if (options.DriveLetter && !SelectDriveLetter(options.DriveLetter))
    return Finish(context,
                  CliFail(context, kExitFailed, std::string("no CD drive has the letter ") + options.DriveLetter));

  context.Args = options.Args;
  if (image >= 0) {
    context.ImageDrive = VDriveAt(image);
    context.MoreImages.assign(options.Images.begin() + 1, options.Images.end());
  }
  const int status = Finish(context, command->Run(context));
  ShutDown();
  return status;
}
