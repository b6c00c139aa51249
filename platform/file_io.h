// Whole-file reading and atomic replacement, for the small text files the program keeps
// (settings, INI files): a reader never sees a half-written file, and a failed write leaves the
// old file as it was.
#pragma once
#include <string>

enum ReadFileResult { kReadFileOk = 1, kReadFileMissing = 0, kReadFileError = -1 };

// Reads the whole file into *contents. A path whose folder does not exist is missing too. On
// kReadFileError, *error says why.
ReadFileResult ReadWholeFile(const std::string& path, std::string* contents, std::string* error);

// Replaces the file with contents: a temporary file in the same folder, written and flushed to
// disk, renamed over the target, then the folder flushed. A new file gets mode 0644, an existing
// one keeps its mode. Returns false with *error naming the file and the reason.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error);
