/*
 * Turns the small text files beside an image into lines and words and formats loader errors.
 * ReadTextLines loads the whole file at once, drops a leading UTF-8 byte-order mark and CR ends,
 * and rejects NUL bytes with a LineError message. SplitWords then tokenizes each line, treating a
 * double-quoted run as one word. FolderOf gives the directory against which names read from a file
 * are resolved.
 */
#include "vdrive/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

bool ReadTextLines(const std::string& path, std::vector<std::string>* lines, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot open (" + std::strerror(errno) + ")";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (in.bad()) {
    *error = path + ": read error";
    return false;
  }
  // compare with a count of 3 also works on files shorter than three bytes.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  lines->clear();
  size_t start = 0;
  // A final newline adds no empty line: "a\nb\n" gives "a" and "b", "a\n\nb" gives "a", "" and
  // "b", and an empty file gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) {
      *error = LineError(path, int(lines->size()) + 1, "binary data where text was expected");
      return false;
    }
    lines->push_back(line);
    start = end + 1;
  }
  return true;
}

bool SplitWords(const std::string& line, std::vector<std::string>* words) {
  words->clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    // Quotes count only at a word's start, with no escapes; `"x y"z` yields "x y" and then "z",
    // and `""` yields an empty word.
    if (line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      word = line.substr(i, end - i);
      i = end;
    }
    words->push_back(word);
  }
  return true;
}

std::string LineError(const std::string& path, int line, const std::string& message) {
  std::string text = message;
  for (char& c : text)  // echoed input must not break the message's single line
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return path + ":" + std::to_string(line) + ": " + text;
}

// "dir/a.cue" gives "dir", "/a.cue" gives "/" and "a.cue" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
