// Line-oriented reading of the small text files beside an image (CUE sheet, drive profile).
#pragma once
#include <string>
#include <vector>

// Reads the whole file as lines without their CR/LF ends (a UTF-8 byte-order mark at the start is
// dropped). Fails with "<path>: <reason>" in *error when the file cannot be read or holds a NUL
// byte (a binary file given where text is expected).
bool ReadTextLines(const std::string& path, std::vector<std::string>* lines, std::string* error);

// Splits a line into words; a word in double quotes may hold blanks (the quotes are dropped).
// Fails (returns false) on an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words);

// "<path>:<line>: <message>", the one form every loader error takes.
std::string LineError(const std::string& path, int line, const std::string& message);

// The folder part of a path ("." when there is none), for resolving names beside a file.
std::string FolderOf(const std::string& path);
