/*
 * Checks JobLog's line list: adding lines moves the selection, appending does not, deletions
 * notify the observer, and each line type packs a kind with a track number. A second test has a
 * worker thread add and delete lines while this thread takes snapshots, and every snapshot must be
 * consistent.
 */
#include "joblog/job_log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(JobLog, SelectionFollowsAddedLinesOnly) {
  JobLog log;
  std::vector<std::string> seen;
  // The observer gets the added line, or null for a deletion. For the first writes, seen holds the
  // add, the two appends, and then "<deleted>" at index 3.
  log.SetObserver([&](const JobLogLine* added) { seen.push_back(added ? added->Text : "<deleted>"); });
  log.AddLogLine("Ripping track 1 as '01 X.wav'...", kLogTrackHeading);
  log.AppendLogLine("", GraphLogType(3));
  log.AppendLogLine("0 KB read/0 KB written 0.00x (0 KB/s)", kLogLiveStatus);
  EXPECT_EQ(log.Snapshot().Selected, 0);
  EXPECT_EQ(LogLineKind(log.LineType(1)), kLogParanoiaGraph);
  EXPECT_EQ(LogLineTrack(log.LineType(1)), 3);
  EXPECT_EQ(log.LineType(2), kLogLiveStatus);
  // A line index past the end has type 0.
  EXPECT_EQ(log.LineType(3), 0u);

  log.DeleteLastLine();
  log.AddLogLine("Track 1 ripped successfully.", kLogSuccess);
  JobLogSnapshot shot = log.Snapshot();
  ASSERT_EQ(shot.Lines.size(), 3u);
  EXPECT_EQ(shot.Selected, 2);
  EXPECT_EQ(shot.Lines[2].Text, "Track 1 ripped successfully.");
  EXPECT_EQ(seen.back(), "Track 1 ripped successfully.");
  EXPECT_EQ(seen[3], "<deleted>");

  log.DeleteLastLine();
  log.DeleteLastLine();
  log.DeleteLastLine();
  log.DeleteLastLine();  // on an empty log: nothing happens
  EXPECT_EQ(log.LineCount(), 0);
  // An empty log selects nothing, which is -1.
  EXPECT_EQ(log.Snapshot().Selected, -1);
}

// A worker writes while the user-interface side reads; run under ThreadSanitizer as well.
TEST(JobLog, WriterAndReaderOnDifferentThreads) {
  JobLog log;
  constexpr int kLines = 2000;
  std::thread writer([&] {
    for (int i = 0; i < kLines; ++i) {
      log.AppendLogLine("status", kLogLiveStatus);
      log.DeleteLastLine();
      log.AddLogLine("line " + std::to_string(i), kLogStatus);
    }
  });
  int lastCount = 0;
  // Every writer round removes only the live status line it just appended, so the number of
  // kLogStatus lines in a snapshot can never fall.
  while (lastCount < kLines) {
    JobLogSnapshot shot = log.Snapshot();
    int count = 0;
    for (const JobLogLine& line : shot.Lines) count += line.Type == kLogStatus;
    EXPECT_GE(count, lastCount);
    lastCount = count;
  }
  writer.join();
  JobLogSnapshot shot = log.Snapshot();
  // All live status lines have been deleted, so exactly one line per round remains, and the last
  // added line is selected.
  ASSERT_EQ(shot.Lines.size(), static_cast<size_t>(kLines));
  EXPECT_EQ(shot.Lines.back().Text, "line 1999");
  EXPECT_EQ(shot.Selected, kLines - 1);
}
