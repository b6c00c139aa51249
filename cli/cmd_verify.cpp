// The verify, verify-log and modules commands: SFV verification, the rip log's checksum and the
// registered output modules.
#include <cstdio>

#include "checksum/sfv_verify.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "joblog/job_log.h"
#include "output/modules/registry.h"
#include "platform/file_io.h"
#include "rip/rip_log.h"

// Turns each log line into an object holding its kind as a number and its text. Both verify and
// the rip command use it.
std::string JobLogJson(const JobLog& log) {
  JsonArray lines;
  for (const JobLogLine& line : log.Snapshot().Lines)
    lines.AddRaw(JsonObject().Add("type", static_cast<int>(LogLineKind(line.Type))).Add("text", line.Text).Text());
  return lines.Text();
}

int RunVerify(CliContext& context) {
  if (context.Args.size() != 1) return CliFail(context, kExitUsage, "verify takes one SFV file");
  JobLog log;
  // In text mode each line prints as the verifier logs it; in JSON mode the lines are only
  // gathered and printed in the final object.
  if (!context.Json)
    log.SetObserver([](const JobLogLine* added) {
      if (added) std::printf("%s\n", TerminalText(added->Text).c_str());
    });
  const SfvVerifyResult result = VerifySfvFile(context.Args[0], log);
  const bool ok = AllFilesOk(result);
  if (context.Json) {
    JsonObject object;
    object.AddBool("ok", ok).AddRaw("log", JobLogJson(log));
    if (!ok) object.AddRaw("error", CliErrorJson(context, "not every file checked out"));
    std::printf("%s\n", object.Text().c_str());
    context.JsonPrinted = true;
  }
  return ok ? kExitOk : kExitFailed;
}

int RunVerifyLog(CliContext& context) {
  if (context.Args.size() != 1) return CliFail(context, kExitUsage, "verify-log takes one rip log");
  std::string text, why;
  // A read failure without a reason gets a generic one, and a log that verifies clears why, so a
  // non-empty why afterwards means failure either way.
  if (ReadWholeFile(context.Args[0], &text, &why) != kReadFileOk) {
    if (why.empty()) why = context.Args[0] + ": no such file";
  } else if (VerifyRipLog(text, &why)) {
    why.clear();
  }
  if (!why.empty()) return CliFail(context, kExitFailed, why);
  if (context.Json)
    std::printf("%s\n", JsonObject().AddBool("ok", true).Text().c_str());
  else
    std::printf("Log checksum Ok: the log is as it was written.\n");
  return kExitOk;
}

int RunModules(CliContext& context) {
  if (!context.Args.empty()) return CliFail(context, kExitUsage, "modules takes no arguments");
  JsonArray names;
  // Gives one entry per registered module slot, by display name, in registry order.
  for (const ModuleSlot& slot : gModuleRegistry.Slots) {
    if (context.Json)
      names.AddRaw(JsonQuote(slot.Descriptor->DisplayName));
    else
      std::printf("%s\n", slot.Descriptor->DisplayName);
  }
  if (context.Json) std::printf("%s\n", JsonObject().AddRaw("modules", names.Text()).Text().c_str());
  return kExitOk;
}
