// freedb from the terminal: look the disc up, list the servers, submit the disc's texts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/settings_session.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "config/settings_store.h"
#include "disc/refresh.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "freedb/latin1.h"
#include "freedb/query.h"
#include "freedb/query_thread.h"
#include "freedb/sites.h"
#include "freedb/submission_texts.h"
#include "host/host.h"
#include "i18n/text.h"

namespace {

// The matches dialog answered from the command line: remembers the rows it was offered and takes
// row `pick` (counted from 1), or cancels when there is no such row. Messages go to the run's
// host, which keeps the first error for --json.
class PickingHost : public CliHost {
 public:
  PickingHost(int pick, CliHost& outer) : CliHost(false), pick_(pick), outer_(outer) {}
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
    outer_.ShowMessage(title, text, icon);
  }
  int ChooseRow(const std::string&, const std::vector<std::string>& rows, int) override {
    offered = rows;
    return pick_ <= static_cast<int>(rows.size()) ? pick_ - 1 : -1;
  }
  std::vector<std::string> offered;

 private:
  int pick_;
  CliHost& outer_;
};

std::vector<std::string> SplitTabs(const std::string& row) {
  std::vector<std::string> cells;
  size_t pos = 0;
  for (size_t tab; (tab = row.find('\t', pos)) != std::string::npos; pos = tab + 1)
    cells.push_back(row.substr(pos, tab - pos));
  cells.push_back(row.substr(pos));
  return cells;
}

std::string MatchesJson(const std::vector<std::string>& rows) {
  JsonArray matches;
  for (const std::string& row : rows) {
    std::vector<std::string> c = SplitTabs(row);
    c.resize(4);
    matches.AddRaw(
        JsonObject().Add("title", c[0]).Add("artist", c[1]).Add("category", c[2]).Add("discid", c[3]).Text());
  }
  return matches.Text();
}

bool ParsePick(const std::vector<std::string>& args, int* pick) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--pick" || i + 1 >= args.size()) return false;
    char* end = nullptr;
    long n = std::strtol(args[++i].c_str(), &end, 10);
    if (*end || n < 1 || n > 1000) return false;
    *pick = static_cast<int>(n);
  }
  return true;
}

// The current drive's TOC in MSF form; error 4 when it cannot be read.
bool ReadMsfToc(Toc* msfToc) {
  DriveAddress drive = gSettings;
  if (ReadToc(drive, msfToc->Bytes, 1, 0)) return true;
  ShowError(kErrorToc);
  return false;
}

}  // namespace

int RunFreedb(CliContext& context) {
  int pick = 1;
  if (!ParsePick(context.Args, &pick)) return CliFail(context, kExitUsage, "freedb takes only --pick N (N from 1)");
  // This command runs the query itself; the refresh must not start one of its own.
  const uint32_t queryMode = gSettings.CDDBQueryMode;
  gSettings.CDDBQueryMode = 0;
  const bool refreshed = RefreshDisc(context, kRefreshToc);
  gSettings.CDDBQueryMode = queryMode;
  if (!refreshed) return kExitFailed;

  PickingHost picker(pick, *context.Host);
  SetHost(&picker);
  const DriveAddress drive = gSettings;
  const int result = picker.RunWorker([drive] { return RunFreedbQuery(drive); });
  SetHost(context.Host);

  // The matches as the dialog lists them, the picked one marked.
  if (!context.Json)
    for (size_t i = 0; i < picker.offered.size(); ++i)
      std::printf("%c%2zu  %s\n", static_cast<int>(i) + 1 == pick ? '*' : ' ', i + 1, picker.offered[i].c_str());
  if (result == kQueryCancelled)
    return CliFail(
        context, kExitUsage,
        "--pick " + std::to_string(pick) + ": there are only " + std::to_string(picker.offered.size()) + " matches");
  if (result != kQueryFound && result != kQueryNoMatch) return kExitFailed;
  if (context.Json) {
    std::printf("%s\n", DiscJson()
                            .AddBool("found", result == kQueryFound)
                            .AddRaw("matches", MatchesJson(picker.offered))
                            .Add("picked", picker.offered.empty() ? 0 : pick)
                            .Text()
                            .c_str());
    return kExitOk;
  }
  if (result == kQueryNoMatch) {
    std::printf("%s\n", GetText(kTextNoInformation).c_str());
    return kExitOk;
  }
  PrintRows();
  return kExitOk;
}

int RunSites(CliContext& context) {
  if (!context.Args.empty()) return CliFail(context, kExitUsage, "sites takes no arguments");
  std::vector<FreedbSite> rows;
  const int result = FetchFreedbSites(&rows);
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
      ok = false;
  }
  bool known = false;
  for (const char* name : kFreedbCategories) known = known || category == name;
  if (!ok || !known) {
    std::string message = "submit needs --category with one of:";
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
  const int result = SendSubmission(submission);
  if (result != 1) {
    ShowError(result);
    return kExitFailed;
  }
  std::printf("%s\n", GetText(kTextSubmitComplete).c_str());
  SetTextField(gStoredSettings.CDDBEmail, email.c_str());
  return SaveStoredSettingsStatus();
}
