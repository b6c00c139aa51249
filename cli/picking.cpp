/*
 * Lets a command answer a lookup's row-choice dialog from --pick by swapping in a host that
 * answers it. RunWithPick installs PickingHost as the global host around a worker run and restores
 * the previous host afterward. RunLookupCommand parses --pick, refreshes the TOC, runs the lookup
 * through the caller's function, and prints the offered rows and the outcome as text or JSON.
 */
#include "cli/picking.h"

#include <cstdio>
#include <cstdlib>

#include "cli/cli_host.h"
#include "cli/commands.h"
#include "disc/refresh.h"
#include "host/host.h"
#include "i18n/text.h"

namespace {

// Remembers the rows it was offered and takes row `pick`, or cancels when there is no such row.
// Messages go on to the run's host, which keeps the first error for --json.
class PickingHost : public CliHost {
 public:
  PickingHost(int pick, Host& outer) : CliHost(false), pick_(pick), outer_(outer) {}
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
    // Forwarding keeps every message in the outer host, where CliErrorJson later finds the first
    // error.
    outer_.ShowMessage(title, text, icon);
  }
  int ChooseRow(RowChoice, const std::string&, const std::vector<std::string>& rows, int) override {
    // The rows are copied each time a choice is shown, so after several choices offered holds the
    // last one. With 3 rows, pick 2 returns index 1 and pick 4 returns -1, which cancels.
    offered = rows;
    return pick_ >= 1 && pick_ <= static_cast<int>(rows.size()) ? pick_ - 1 : -1;
  }
  std::vector<std::string> offered;

 private:
  int pick_;
  Host& outer_;
};

}  // namespace

bool ParsePick(const std::vector<std::string>& args, size_t* i, int* pick) {
  // Fails unless the word is "--pick" with a value after it, so a trailing "--pick" alone is
  // refused.
  if (args[*i] != "--pick" || *i + 1 >= args.size()) return false;
  char* end = nullptr;
  // The index moves onto the value; the caller's loop increment then steps past it.
  long n = std::strtol(args[++*i].c_str(), &end, 10);
  // Trailing characters and values outside 1 to 1000 are refused: "3x" and "0" both fail.
  if (*end || n < 1 || n > 1000) return false;
  *pick = static_cast<int>(n);
  return true;
}

int RunWithPick(int pick, const std::function<int()>& work, std::vector<std::string>* offered) {
  Host& previous = GetHost();
  PickingHost picker(pick, previous);
  SetHost(&picker);
  const int result = picker.RunWorker(work);
  // The outer host is made global again before the offered rows are read out.
  SetHost(&previous);
  *offered = picker.offered;
  return result;
}

void PrintChoices(const std::vector<std::string>& rows, int pick) {
  for (size_t i = 0; i < rows.size(); ++i)
    std::printf("%c%2zu  %s\n", static_cast<int>(i) + 1 == pick ? '*' : ' ', i + 1, rows[i].c_str());
}

std::vector<std::string> SplitTabs(const std::string& row) {
  std::vector<std::string> cells;
  size_t pos = 0;
  // Splits at every tab, so n tabs always give n+1 cells, and a trailing tab gives an empty last
  // cell.
  for (size_t tab; (tab = row.find('\t', pos)) != std::string::npos; pos = tab + 1)
    cells.push_back(row.substr(pos, tab - pos));
  cells.push_back(row.substr(pos));
  return cells;
}

int RunLookupCommand(CliContext& context, const char* name, const char* rowsKey,
                     const std::function<int(int pick, std::vector<std::string>* offered)>& lookup,
                     const std::function<std::string(const std::vector<std::string>& cells)>& rowJson) {
  // Without --pick the first row is taken.
  int pick = 1;
  for (size_t i = 0; i < context.Args.size(); ++i) {
    if (!ParsePick(context.Args, &i, &pick))
      return CliFail(context, kExitUsage, std::string(name) + " takes only --pick N (N from 1)");
  }
  // This command runs the lookup itself; the refresh must not start one of its own.
  if (!RefreshDisc(context, kRefreshToc, OnlineTexts::kNone)) return kExitFailed;

  std::vector<std::string> offered;
  const int result = lookup(pick, &offered);
  // In text mode the choice is listed even when the lookup then fails or is cancelled.
  if (!context.Json) PrintChoices(offered, pick);
  // Since pick is at least 1, a cancelled choice here means the pick was past the last offered
  // row.
  if (result == -1)
    return CliFail(
        context, kExitUsage,
        "--pick " + std::to_string(pick) + ": there are only " + std::to_string(offered.size()) + " " + rowsKey);
  // Any code other than found or no match is a failure the lookup has already shown.
  if (result != 1 && result != 202) return kExitFailed;
  if (context.Json) {
    JsonArray rows;
    for (const std::string& row : offered) rows.AddRaw(rowJson(SplitTabs(row)));
    // "picked" is 0 when no choice was offered, so scripts can tell that nothing was chosen.
    std::printf("%s\n", DiscJson()
                            .AddBool("found", result == 1)
                            .AddRaw(rowsKey, rows.Text())
                            .Add("picked", offered.empty() ? 0 : pick)
                            .Text()
                            .c_str());
    return kExitOk;
  }
  // 202 means no match; the rows are not printed.
  if (result == 202) {
    std::printf("%s\n", GetText(kTextNoInformation).c_str());
    return kExitOk;
  }
  PrintRows();
  return kExitOk;
}
