// Whole-file reading and atomic replacement, for the small text files the program keeps
// (settings, INI files): a reader never sees a half-written file, and a failed write leaves the
// old file as it was.
#pragma once
#include <cstdio>
#include <string>

enum ReadFileResult { kReadFileOk = 1, kReadFileMissing = 0, kReadFileError = -1 };

// Reads the whole file into *contents. A path whose folder does not exist is missing too. On
// kReadFileError, *error says why.
ReadFileResult ReadWholeFile(const std::string& path, std::string* contents, std::string* error);

// Replaces the file with contents: a temporary file in the same folder (a partial name,
// platform/partial_files.h), written and flushed to
// disk, renamed over the target, then the folder flushed. A new file gets mode 0644, an existing
// one keeps its mode. Returns false with *error naming the file and the reason.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error);

// A file that appears under its final name only once it is complete, so that a job that fails
// leaves an earlier file of that name as it was: written at a partial name beside the final one
// (platform/partial_files.h).
struct PendingFile {
  std::string FinalPath;
  std::string TempPath;
  std::FILE* File = nullptr;  // open for writing (text) until CommitPendingFile or DropPendingFile
};

// Creates the temporary file beside finalPath. False (nothing created) when it cannot be made.
bool CreatePendingFile(const std::string& finalPath, PendingFile* pending);
// Closes the file and renames it over FinalPath. False, with the temporary file removed, when a
// write failed or the rename is refused.
bool CommitPendingFile(PendingFile* pending);
// Closes and removes the temporary file; FinalPath is left as it was.
void DropPendingFile(PendingFile* pending);
