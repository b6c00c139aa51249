// The rip command: the job of the Rip command, run from a terminal with a live progress line.
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/rip_start.h"
#include "app/settings_session.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/rip_verdicts.h"
#include "disc/refresh.h"
#include "disc/toc.h"
#include "disc/tracks.h"
#include "rip/progress.h"
#include "rip/rip_job.h"

namespace {

// The job a signal cancels, set before the handlers are installed; KeptJob() holds it until the
// next rip and is never destroyed, so that a signal during the program's exit still finds it.
std::atomic<RipJobHandle*> gInterruptedJob{nullptr};
std::shared_ptr<RipJobHandle>& KeptJob() {
  static auto* kept = new std::shared_ptr<RipJobHandle>;
  return *kept;
}

// Ctrl-C asks the job to stop after its current chunk, as the dialog's Cancel does; a second one
// finds the job cancelled already and changes nothing.
void OnInterrupt(int) {
  if (RipJobHandle* job = gInterruptedJob.load()) job->Cancel();
}

// Rows from "1,3-5" (1-based track rows), or from "#5-6" (the disc's own track numbers, for discs
// that do not start at 1); false for anything else or a track the disc lacks.
bool ParseTrackList(std::string text, int rowCount, int firstTrack, std::vector<int>* rows) {
  const bool discNumbers = !text.empty() && text[0] == '#';
  if (discNumbers) text.erase(0, 1);
  const int base = discNumbers ? firstTrack : 1;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t comma = text.find(',', at);
    const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const size_t dash = part.find('-');
    char* end = nullptr;
    const long first = std::strtol(part.c_str(), &end, 10);
    if (end == part.c_str() || (dash == std::string::npos ? *end != 0 : end != part.c_str() + dash)) return false;
    long last = first;
    if (dash != std::string::npos) {
      const char* lastText = part.c_str() + dash + 1;
      last = std::strtol(lastText, &end, 10);
      if (end == lastText || *end) return false;
    }
    if (first < base || last < first || last - base >= rowCount) return false;
    for (long row = first; row <= last; ++row) rows->push_back(static_cast<int>(row - base));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return !rows->empty();
}

// The terminal's width in columns (80 when it does not say).
int TerminalWidth() {
  winsize size{};
  return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

// Clears the live progress line, so that a log line does not run into it.
void ClearProgress() { std::fprintf(stderr, "\r%*s\r", TerminalWidth() - 1, ""); }

// One line of the job's output, in place of the live progress line on a terminal.
void PrintLine(const std::string& text, bool terminal) {
  if (terminal) ClearProgress();
  std::printf("%s\n", TerminalText(text).c_str());
  std::fflush(stdout);
}

// The live progress line on a terminal: track and job percentages, speed, remaining job time, cut
// to the terminal's width so that it never wraps onto a second line.
void PrintProgress(const RipCounters& c) {
  const uint32_t now = TickCount();
  const ProgressEstimate track = EstimateProgress(c.TrackStart, c.TrackLength, c.TrackPosition, now);
  const ProgressEstimate job = EstimateProgress(c.JobStart, c.JobTotal, c.JobDone, now);
  char line[128];
  std::snprintf(line, sizeof line, "  track %3u%%  job %3u%%  %u.%02ux  remaining %u:%02u:%02u ",
                Percent(c.TrackPosition, c.TrackLength), Percent(c.JobDone, c.JobTotal), track.SpeedHundredths / 100,
                track.SpeedHundredths % 100, job.Hours, job.Minutes, job.Seconds);
  std::fprintf(stderr, "\r%.*s", TerminalWidth() - 1, line);
  std::fflush(stderr);
}

}  // namespace

int RunRip(CliContext& context) {
  if (!context.DiscRead && IsBatchRip(context.Args)) return RunBatchRip(context);
  std::string trackList, outDir;
  for (size_t i = 0; i < context.Args.size(); ++i) {
    const std::string& arg = context.Args[i];
    if ((arg == "--tracks" || arg == "--out") && i + 1 < context.Args.size()) {
      (arg == "--tracks" ? trackList : outDir) = context.Args[++i];
    } else {
      return CliFail(context, kExitUsage, "rip takes --tracks LIST and --out DIR, not \"" + arg + "\"");
    }
  }

  if (!context.DiscRead && !RefreshDisc(context, kRefreshToc)) return kExitFailed;
  if (IsNoDisc()) {
    ShowError(kErrorNoAudioTracks);
    return kExitFailed;
  }
  std::vector<int> rows;
  if (trackList.empty()) {
    for (int row = 0; row < gTrackList.RowCount(); ++row) rows.push_back(row);
  } else if (!ParseTrackList(trackList, gTrackList.RowCount(), gToc.FirstTrack(), &rows)) {
    const std::string first = std::to_string(gToc.FirstTrack());
    return CliFail(context, kExitUsage,
                   "--tracks takes rows 1 to " + std::to_string(gTrackList.RowCount()) +
                       " such as 1,3-5, or the disc's track numbers " + first + " to " +
                       std::to_string(gToc.LastTrack()) + " such as '#" + first + "', not \"" + trackList + "\"");
  }
  gTrackList.SelectAll(false);
  for (int row : rows) gTrackList.SetSelected(row, true);

  const auto job = std::make_shared<RipJobHandle>();
  JobLog& log = job->Log;
  const bool terminal = isatty(STDERR_FILENO);
  if (!context.Json)
    log.SetObserver([terminal](const JobLogLine* added) {
      // The live status line is redrawn from the counters and the graph line has no text.
      const uint32_t kind = added ? LogLineKind(added->Type) : 0;
      if (!added || kind == kLogLiveStatus || kind == kLogParanoiaGraph) return;
      PrintLine(added->Text, terminal);
    });
  // The job's end wakes the wait at once rather than at the next refresh.
  std::mutex endMutex;
  std::condition_variable endWake;
  bool ended = false;
  RipFrontEnd frontEnd;
  frontEnd.JobEnded = [&] {
    {
      std::lock_guard<std::mutex> lock(endMutex);
      ended = true;
    }
    endWake.notify_one();
  };

  // Installed for the rest of the run: a Ctrl-C that comes while the job winds up is ignored too.
  // A terminal closed (SIGHUP) or a polite kill (SIGTERM) cancel the same way, so the job removes
  // its unfinished file; a reader of stdout that goes away (rip | head -1) must not end the rip.
  gInterruptedJob = job.get();
  KeptJob() = job;
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  std::thread thread;
  const auto started = std::chrono::steady_clock::now();
  // The output folder as the Directory page sets it: the base folder (the current folder when
  // none is set) with the expanded folder template.
  std::string folder;
  if (StartRip(outDir, frontEnd, job, &thread, &folder) != 0) return kExitFailed;
  const auto period = std::chrono::milliseconds(gSettings.RipDlgRefresh ? gSettings.RipDlgRefresh : 100);
  {
    std::unique_lock<std::mutex> lock(endMutex);
    while (!endWake.wait_for(lock, period, [&] { return ended; }))
      if (terminal) PrintProgress(job->Counters);
  }
  thread.join();
  job->Cancel();
  const RipOutcome outcome = job->Outcome();
  context.RipCancelled = outcome.Cancelled;
  if (terminal) ClearProgress();
  int ripped = 0;
  for (const RipTrackResult& track : outcome.Tracks) ripped += track.Verdict != TrackVerdict::Failed;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

  const bool ok = outcome.Finished && ripped > 0;
  if (context.Json) {
    JsonArray files, accurate;
    for (const std::string& file : outcome.Files) files.AddRaw(JsonQuote(file));
    for (const RipTrackResult& track : outcome.Tracks)
      if (track.AccurateRip != "not asked")
        accurate.AddRaw(JsonObject().Add("track", track.Number).Add("result", track.AccurateRip).Text());
    JsonObject result;
    result.AddBool("ok", ok).AddRaw("log", JobLogJson(log)).AddRaw("files", files.Text());
    result.AddRaw("accuraterip", accurate.Text()).Add("ripped", ripped).AddRaw("tracks", VerdictsJson(outcome.Tracks));
    if (!ok) result.AddRaw("error", CliErrorJson(context, "no track was ripped"));
    std::printf("%s\n", result.Text().c_str());
    context.JsonPrinted = true;
  }
  if (!context.Json && !outcome.Tracks.empty()) std::printf("%s\n", VerdictSummary(outcome.Tracks).c_str());
  if (!context.Json)
    std::printf("Ripped %d of %d selected tracks to %s in %lld:%02lld.\n", ripped, static_cast<int>(rows.size()),
                TerminalText(folder).c_str(), static_cast<long long>(seconds.count() / 60),
                static_cast<long long>(seconds.count() % 60));
  // Only what the job itself changed is kept: a read method found by detection.
  if (!KeepRipOutcome(outcome)) return kExitFailed;
  // A job that ripped nothing (a selection of data tracks only) did not do what was asked; a
  // suspicious track is no failure, but a script must be able to tell.
  return ok ? VerdictExit(outcome.Tracks) : kExitFailed;
}
