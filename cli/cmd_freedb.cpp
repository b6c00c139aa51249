// freedb from the terminal: look the disc up, list the servers, submit the disc's texts.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/online_lookup.h"
#include "app/settings_session.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/picking.h"
#include "config/settings_store.h"
#include "disc/refresh.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "freedb/disc_id.h"
#include "freedb/latin1.h"
#include "freedb/lookup.h"
#include "freedb/query.h"
#include "freedb/sites.h"
#include "freedb/submission_texts.h"
#include "host/host.h"
#include "i18n/text.h"

namespace {

// Runs the freedb query and read for the current drive on a worker, the matches dialog answered by
// pick (0: cancel it). Returns the lookup's code; *offered gets the matches listed.
int LookupWithPick(int pick, const FreedbLookupPlan& plan, std::vector<std::string>* offered) {
  const DriveAddress drive = gSettings.Drive;
  return RunWithPick(
      pick, [&] { return RunFreedbLookup(drive, plan); }, offered);
}

// The current drive's TOC in MSF form; error 4 when it cannot be read.
bool ReadMsfToc(Toc* msfToc) {
  DriveAddress drive = gSettings.Drive;
  if (ReadToc(drive, msfToc->Bytes, 1, 0)) return true;
  ShowError(kErrorToc);
  return false;
}

}  // namespace

int RunFreedb(CliContext& context) {
  const auto lookup = [](int pick, std::vector<std::string>* offered) {
    return LookupWithPick(pick, MakeFreedbLookupPlan(), offered);
  };
  return RunLookupCommand(context, "freedb", "matches", lookup, [](std::vector<std::string> c) {
    c.resize(4);
    return JsonObject().Add("title", c[0]).Add("artist", c[1]).Add("category", c[2]).Add("discid", c[3]).Text();
  });
}

int RunSites(CliContext& context) {
  if (!context.Args.empty()) return CliFail(context, kExitUsage, "sites takes no arguments");
  std::vector<FreedbSite> rows;
  const int result = FetchFreedbSites(gSettings, &rows);
  if (result != 1) {
    ShowError(result);
    return kExitFailed;
  }
  JsonArray json;
  for (const FreedbSite& s : rows) {
    if (context.Json)
      json.AddRaw(JsonObject()
                      .Add("site", s.site)
                      .Add("port", s.port)
                      .Add("latitude", s.latitude)
                      .Add("longitude", s.longitude)
                      .Add("description", s.description)
                      .Text());
    else
      std::printf("%s\t%s\t%s\t%s\t%s\n", s.site.c_str(), s.port.c_str(), s.latitude.c_str(), s.longitude.c_str(),
                  s.description.c_str());
  }
  if (context.Json) std::printf("%s\n", json.Text().c_str());
  return kExitOk;
}

int RunSubmit(CliContext& context) {
  std::string category, email;
  bool test = false, dryRun = false, ok = true;
  int pick = 0;
  const std::vector<std::string>& args = context.Args;
  for (size_t i = 0; i < args.size() && ok; ++i) {
    if (args[i] == "--test")
      test = true;
    else if (args[i] == "--dry-run")
      dryRun = true;
    else if (args[i] == "--category" && i + 1 < args.size())
      category = args[++i];
    else if (args[i] == "--email" && i + 1 < args.size())
      email = args[++i];
    else
      ok = ParsePick(args, &i, &pick);
  }
  bool known = false;
  for (const char* name : kFreedbCategories) known = known || category == name;
  if (!ok || !known) {
    std::string message = "submit takes --pick N, --test, --dry-run, --email ADDRESS and --category, one of:";
    for (const char* name : kFreedbCategories) message += std::string(" ") + name;
    return CliFail(context, kExitUsage, message);
  }
  // As the wizard, the configured address stands in unless it is still the placeholder.
  if (email.empty() && std::strcmp(gSettings.CDDBEmail, kDefaultCDDBEmail) != 0) email = gSettings.CDDBEmail;

  if (!RefreshDisc(context, kRefreshToc)) return kExitFailed;
  if (IsNoDisc()) {
    ShowError(kErrorToc);
    return kExitFailed;
  }
  Toc msfToc;
  if (!ReadMsfToc(&msfToc)) return kExitFailed;
  // A correction must carry the stored entry's revision (the server refuses a lower one) and what
  // the track table cannot show, so without a lookup in this run the command makes its own.
  if (gFreedbDisc.discId != FreedbDiscIdText(FreedbDiscId(msfToc))) {
    FreedbLookupPlan plan = MakeFreedbLookupPlan();
    plan.Silent = true;  // no entry yet is no news for a submission
    std::vector<std::string> offered;
    const int result = LookupWithPick(pick, plan, &offered);
    if (result == kQueryCancelled) {
      PrintChoices(offered, pick);
      const std::string count = std::to_string(offered.size());
      return CliFail(context, kExitUsage,
                     pick == 0 ? "freedb lists " + count + " matches for this disc: choose one with --pick N"
                               : "--pick " + std::to_string(pick) + ": there are only " + count + " matches");
    }
    if (result != kQueryFound && result != kQueryNoMatch) return kExitFailed;
  }
  gTrackList.SelectAll(true);
  SubmissionTexts texts = SubmissionTextsFromTrackList(msfToc);
  texts.email = email;
  texts.category = category;
  texts.test = test;
  if (const int problem = CheckSubmissionTexts(texts)) {
    GetHost().ShowMessage(GetText(kTextError), GetText(problem), MessageIcon::Error);
    return kExitFailed;
  }
  std::string submission, badText;
  if (!BuildSubmission(msfToc, texts, &submission, &badText))
    return CliFail(context, kExitFailed, "freedb takes ISO-8859-1 texts only, and this one does not fit: " + badText);
  if (dryRun) {
    std::fputs(Latin1ToUtf8(submission).c_str(), stdout);
    return kExitOk;
  }
  std::string refusal;
  const int result = SendSubmission(gSettings, submission, &refusal);
  if (result != 1) {
    ShowFreedbError(result, refusal);
    return kExitFailed;
  }
  std::printf("%s\n", GetText(kTextSubmitComplete).c_str());
  SetTextField(gStoredSettings.CDDBEmail, email.c_str());
  return SaveStoredSettingsStatus();
}
