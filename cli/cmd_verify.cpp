// The verify, verify-log and modules commands: SFV verification, the rip log's checksum and the
// registered output modules.
#include <cstdio>

#include "checksum/sfv_verify.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "output/modules/registry.h"
#include "joblog/job_log.h"
#include "platform/file_io.h"
#include "rip/rip_log.h"

std::string JobLogJson(const JobLog& log) {
  JsonArray lines;
  for (const JobLogLine& line : log.Snapshot().Lines)
    lines.AddRaw(JsonObject().Add("type", static_cast<int>(LogLineKind(line.Type))).Add("text", line.Text).Text());
  return lines.Text();
}

int RunVerify(CliContext& context) {
  if (context.Args.size() != 1) {
    std::fprintf(stderr, "Error: verify takes one SFV file\n");
    return kExitUsage;
  }
  JobLog log;
  if (!context.Json)
    log.SetObserver([](const JobLogLine* added) {
      if (added) std::printf("%s\n", TerminalText(added->Text).c_str());
    });
  const SfvVerifyResult result = VerifySfvFile(context.Args[0], log);
  if (context.Json)
    std::printf("%s\n", JsonObject().AddBool("ok", AllFilesOk(result)).AddRaw("log", JobLogJson(log)).Text().c_str());
  return AllFilesOk(result) ? kExitOk : kExitFailed;
}

int RunVerifyLog(CliContext& context) {
  if (context.Args.size() != 1) {
    std::fprintf(stderr, "Error: verify-log takes one rip log\n");
    return kExitUsage;
  }
  std::string text, why;
  if (ReadWholeFile(context.Args[0], &text, &why) != kReadFileOk) {
    if (why.empty()) why = context.Args[0] + ": no such file";
  } else if (VerifyRipLog(text, &why)) {
    why.clear();
  }
  if (context.Json)
    std::printf("%s\n", JsonObject().AddBool("ok", why.empty()).Add("detail", why).Text().c_str());
  else if (why.empty())
    std::printf("Log checksum Ok: the log is as it was written.\n");
  else
    std::fprintf(stderr, "Error: %s\n", TerminalText(why).c_str());
  return why.empty() ? kExitOk : kExitFailed;
}

int RunModules(CliContext& context) {
  if (!context.Args.empty()) {
    std::fprintf(stderr, "Error: modules takes no arguments\n");
    return kExitUsage;
  }
  JsonArray names;
  for (const ModuleSlot& slot : gModuleRegistry.Slots) {
    if (context.Json)
      names.AddRaw(JsonQuote(slot.Descriptor->DisplayName));
    else
      std::printf("%s\n", slot.Descriptor->DisplayName);
  }
  if (context.Json) std::printf("%s\n", JsonObject().AddRaw("modules", names.Text()).Text().c_str());
  return kExitOk;
}
