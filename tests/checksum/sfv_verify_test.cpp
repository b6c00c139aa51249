/*
 * These tests run VerifySfvFile on corpus lists and on lists built in the test, checking the entry
 * and success counts. Each entry gives exactly two log lines: a "Verifying" line and an outcome. A
 * cancel flag stops the run between files. An unreadable list goes to the host as error 20,
 * leaving the log empty, and a list without entries counts as a failure.
 */
#include "checksum/sfv_verify.h"

#include <atomic>
#include <vector>

#include "checksum_fixture.h"
#include "host/host.h"
#include "joblog/job_log.h"

namespace {

// Renders each log line as its LogLineKind number followed by the text. The expectations show 1
// for a "Verifying" line, 4 for a passed check and 5 for an error.
std::vector<std::string> Lines(const JobLog& log) {
  std::vector<std::string> lines;
  for (const JobLogLine& line : log.Snapshot().Lines)
    lines.push_back(std::to_string(LogLineKind(line.Type)) + " " + line.Text);
  return lines;
}

// This host records only the message text. It declines every question and choice, and it runs
// UI-thread work directly on the caller.
class RecordingHost : public Host {
 public:
  void ShowMessage(const std::string&, const std::string& text, MessageIcon) override { Messages.push_back(text); }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void SetStatusText(const std::string&) override {}
  void UpdateSelectionInfo() override {}
  void RunOnUiThread(const std::function<void()>& fn) override { fn(); }
  int ChooseRow(RowChoice, const std::string&, const std::vector<std::string>&, int) override { return -1; }
  std::vector<std::string> Messages;
};

}  // namespace

TEST(SfvVerify, CorpusCases) {
  struct Case {
    const char* sfv;
    int entries, ok;
  } cases[] = {
      {"c1.sfv", 3, 3},       {"c2.sfv", 3, 2},  // c's CRC is wrong
      {"c3.sfv", 3, 2},                          // names are case-sensitive: 'B' is missing
      {"c4.sfv", 3, 1},       {"c5.sfv", 3, 2},  // CRC fields with a bad digit, too short
      {"c6.sfv", 3, 1},                          // CRC fields one digit too long
      {"c7.sfv", 1, 1},                          // a backslash is a folder level
      {"nullbyte.sfv", 3, 3}, {"nullbyte2.sfv", 3, 3}, {"dir1/subdir1/c1.sfv", 3, 3},
  };
  for (const Case& c : cases) {
    JobLog log;
    SfvVerifyResult result = VerifySfvFile(std::string(kCorpus) + "/" + c.sfv, log);
    EXPECT_TRUE(result.Read) << c.sfv;
    EXPECT_EQ(result.Entries, c.entries) << c.sfv;
    EXPECT_EQ(result.Ok, c.ok) << c.sfv;
    // Every entry adds exactly two log lines: its "Verifying" line and its outcome.
    EXPECT_EQ(log.LineCount(), 2 * c.entries) << c.sfv;
  }
  JobLog log;
  // On c3.sfv, the entry B has no matching file, and its outcome is "Error opening file!" instead
  // of an invalid CRC.
  VerifySfvFile(std::string(kCorpus) + "/c3.sfv", log);
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"1 Verifying a...", "4 File check Ok!", "1 Verifying B...",
                                                  "5 Error opening file!", "1 Verifying c...", "4 File check Ok!"}));
}

TEST(SfvVerify, ACancelStopsBeforeTheNextFileAndIsNoSuccess) {
  // The check's own log line tells the observer when the first file is done.
  std::atomic<bool> cancel{false};
  JobLog log;
  int added = 0;
  // The observer is called once per added line. The second line is the first file's outcome, so
  // the flag is set before B is opened.
  log.SetObserver([&](const JobLogLine*) {
    if (++added == 2) cancel = true;
  });
  const SfvVerifyResult result = VerifySfvFile(std::string(kCorpus) + "/c3.sfv", log, &cancel);
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"1 Verifying a...", "4 File check Ok!"}));
  EXPECT_FALSE(AllFilesOk(result));
  EXPECT_FALSE(result.Read);
}

TEST(SfvVerify, MalformedLinesAreReportedAndTheRunGoesOn) {
  fs::path folder = ScratchFolder("bw_sfv_verify");
  WriteFile(folder / "a", "a\n");
  WriteFile(folder / "two words", "two words");
  WriteFile(folder / "empty", "");
  std::string sfv =
      "; comment\r\n"
      "\r\n"
      "a ddeaa107\r\n"             // lower case, CRLF
      "two words 20DECE55   \r\n"  // blanks in the name, trailing blanks
      "a 0DDEAA107\n"              // nine digits
      "empty 0\n"                  // the CRC of an empty file is 0
      "empty x\n"                  // not a number, must not read as 0
      "a\n"                        // no CRC at all
      " DDEAA107\n"                // no name
      "a DDEAA1G7\n"               // bad hex
      "a\xff\x01\x80 DDEAA107\n"   // binary bytes in the name: no such file
      "gone 12345678\n"            // missing file
      + std::string(6000, 'n') +
      " 12345678\n"     // overlong: one entry, not several
      "a 00DDEAA107\n"  // ten digits
      "a\tDDEAA107";    // tab separator, no final line end
  WriteFile(folder / "test.sfv", sfv);
  JobLog log;
  SfvVerifyResult result = VerifySfvFile((folder / "test.sfv").string(), log);
  EXPECT_TRUE(result.Read);
  // The comment and blank lines count as no entries, leaving 13. Only the lower-case line, the
  // blank-named file, "empty 0" and the tab-separated last line pass.
  EXPECT_EQ(result.Entries, 13);
  EXPECT_EQ(result.Ok, 4);
  std::vector<std::string> lines = Lines(log);
  ASSERT_EQ(lines.size(), 26u);
  std::vector<std::string> outcomes;
  for (size_t i = 1; i < lines.size(); i += 2) outcomes.push_back(lines[i]);
  const std::string ok = "4 File check Ok!", bad = "5 File is invalid!", missing = "5 Error opening file!";
  EXPECT_EQ(outcomes, (std::vector<std::string>{ok, ok, bad, ok, bad, bad, bad, bad, missing, missing, bad, bad, ok}))
      << "one outcome per entry";
  // The second entry's name keeps its inner blank.
  EXPECT_EQ(lines[2], "1 Verifying two words...");
  fs::remove_all(folder);
}

TEST(SfvVerify, UnreadableSfvFileShowsErrorTwentyWithTheFileAndTheReason) {
  struct Case {
    std::string path, reason;
  };
  // One case is a missing path and one is a directory. Each gives one host message made of
  // ErrorText(20), the path and the system's reason.
  for (const Case& c :
       {Case{"/nonexistent/file.sfv", "No such file or directory"}, Case{kCorpus "/dir1", "Is a directory"}}) {
    const std::string& path = c.path;
    RecordingHost host;
    // The host lives inside the loop, so it is detached again before it goes out of scope.
    SetHost(&host);
    JobLog log;
    SfvVerifyResult result = VerifySfvFile(path, log);
    SetHost(nullptr);
    EXPECT_FALSE(result.Read) << path;
    EXPECT_FALSE(AllFilesOk(result)) << path;
    EXPECT_EQ(log.LineCount(), 0);
    EXPECT_EQ(host.Messages, std::vector<std::string>{ErrorText(20) + ": " + path + ": " + c.reason});
  }
}

TEST(SfvVerify, AFileWithoutEntriesIsNotASuccess) {
  fs::path folder = ScratchFolder("bw_sfv_empty");
  // Both an empty list and one with only comments and blank lines read successfully with 0
  // entries, log one error line, and do not count as success.
  for (const char* text : {"", "; only a comment\r\n\r\n;another\n"}) {
    WriteFile(folder / "e.sfv", text);
    JobLog log;
    SfvVerifyResult result = VerifySfvFile((folder / "e.sfv").string(), log);
    EXPECT_TRUE(result.Read);
    EXPECT_EQ(result.Entries, 0);
    EXPECT_FALSE(AllFilesOk(result)) << '"' << text << '"';
    EXPECT_EQ(Lines(log), std::vector<std::string>{"5 The SFV file holds no entries."});
  }
  fs::remove_all(folder);
}
