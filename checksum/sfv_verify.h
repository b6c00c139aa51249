// Checking files against an SFV checksum file, one result line per listed file in a job log.
#pragma once
#include <atomic>
#include <string>

class JobLog;

struct SfvVerifyResult {
  bool Read = false;  // false: the SFV file could not be opened or read (error 20 was shown)
  int Entries = 0;    // entry lines met
  int Ok = 0;         // entries whose file checked Ok
};

// Reads the SFV file at sfvPath line by line ("\n" or "\r\n" ends; text behind a zero byte is
// ignored). Comment lines (";") and blank lines are skipped; an entry names a file relative to the
// SFV file's folder (a backslash is a folder level) before its last blank, and its CRC-32 in 1 to
// 8 hexadecimal digits after it. Per entry the log gets "Verifying %s..." (kLogInfo), then "File
// check Ok!" (kLogSuccess), "File is invalid!" (kLogError) for a mismatch or a malformed or
// overlong entry, or "Error opening file!" (kLogError). Runs to the end of the file; meant to run
// on a worker thread. A file without entries (empty, or comments only) gets the line "The SFV file
// holds no entries." (kLogError). Setting *cancel (may be null) from another thread ends the check
// after the file being checked; Read is then false and nothing more is shown.
SfvVerifyResult VerifySfvFile(const std::string& sfvPath, JobLog& log, const std::atomic<bool>* cancel = nullptr);

// True when the SFV file was read, listed at least one file, and every entry checked Ok.
inline bool AllFilesOk(const SfvVerifyResult& result) {
  return result.Read && result.Entries > 0 && result.Ok == result.Entries;
}
