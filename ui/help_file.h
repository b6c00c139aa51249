// Reading topics from a compiled help file (CHM) with chmlib.
#pragma once
#include <memory>
#include <optional>
#include <string>

struct chmFile;

class HelpFile {
 public:
  // Opens the file; Open() is false when it is missing or not a help file.
  explicit HelpFile(const std::string& path);
  bool Open() const { return file_ != nullptr; }
  // The bytes of a topic ("mainwnd.htm", "images/x.png"); nullopt when the file has none.
  std::optional<std::string> Topic(const std::string& name) const;
  // The start page the file names (its #SYSTEM record 2), else "index.htm".
  std::string DefaultTopic() const;

 private:
  struct Closer {
    void operator()(chmFile* file) const;
  };
  std::unique_ptr<chmFile, Closer> file_;
};
