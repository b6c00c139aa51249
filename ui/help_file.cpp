/*
 * Wraps a chmlib handle. Topic resolves a name and reads the whole object into a string;
 * DefaultTopic scans the #SYSTEM object for its record 2.
 */
#include "ui/help_file.h"

#include <chm_lib.h>

void HelpFile::Closer::operator()(chmFile* file) const { chm_close(file); }

HelpFile::HelpFile(const std::string& path) : file_(chm_open(path.c_str())) {}

std::optional<std::string> HelpFile::Topic(const std::string& name) const {
  if (!file_) return std::nullopt;
  // Example: "mainwnd.htm" is looked up as "/mainwnd.htm", while "/a.htm" stays as it is.
  const std::string path = name.empty() || name[0] != '/' ? "/" + name : name;
  chmUnitInfo unit = {};
  if (chm_resolve_object(file_.get(), path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  std::string bytes(static_cast<size_t>(unit.length), '\0');
  const auto got = chm_retrieve_object(file_.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                       static_cast<LONGINT64>(unit.length));
  if (got < 0) return std::nullopt;
  // A short read trims the buffer to the bytes actually got.
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}

std::string HelpFile::DefaultTopic() const {
  // #SYSTEM: a 4-byte version, then records of a 2-byte code, a 2-byte length and the data.
  if (const auto system = Topic("#SYSTEM")) {
    const std::string& s = *system;
    // Each record needs its 4 header bytes; a record running past the end stops the scan.
    for (size_t at = 4; at + 4 <= s.size();) {
      const unsigned code = static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
      const size_t length = static_cast<unsigned char>(s[at + 2]) | static_cast<unsigned char>(s[at + 3]) << 8;
      if (at + 4 + length > s.size()) break;
      // Record 2's data is read up to its first NUL; lengths of 0 or 1 are skipped as empty.
      if (code == 2 && length > 1) return std::string(s.c_str() + at + 4);
      at += 4 + length;
    }
  }
  return "index.htm";
}
