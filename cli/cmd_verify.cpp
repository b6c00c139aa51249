// The verify and modules commands: SFV verification and the registered output modules.
#include <cstdio>

#include "checksum/sfv_verify.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "output/modules/registry.h"
#include "joblog/job_log.h"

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
      if (added) std::printf("%s\n", added->Text.c_str());
    });
  const SfvVerifyResult result = VerifySfvFile(context.Args[0], log);
  if (context.Json)
    std::printf("%s\n", JsonObject().AddBool("ok", AllFilesOk(result)).AddRaw("log", JobLogJson(log)).Text().c_str());
  return AllFilesOk(result) ? kExitOk : kExitFailed;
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
