#include "checksum/sfv_verify.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "checksum/crc32.h"
#include "host/host.h"
#include "i18n/format_text.h"
#include "i18n/text.h"
#include "joblog/job_log.h"
#include "platform/file_handles.h"

namespace {

// Longer lines are not split into several entries: each is one malformed entry.
constexpr size_t kMaxLine = 4096;

// Reads one line without its "\n"; false at the end of the file.
bool ReadLine(FILE* file, std::string& line, bool& overlong) {
  line.clear();
  overlong = false;
  int c;
  while ((c = std::getc(file)) != EOF && c != '\n') {
    if (line.size() < kMaxLine)
      line += static_cast<char>(c);
    else
      overlong = true;
  }
  return c != EOF || !line.empty();
}

// 1 to 8 hexadecimal digits, upper or lower case.
bool ParseCrc(std::string_view text, uint32_t* crc) {
  if (text.empty() || text.size() > 8) return false;
  uint32_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  *crc = value;
  return true;
}

// Checks one file; the text id of the result line.
int CheckFile(const std::string& path, uint32_t expected) {
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  uint32_t crc = 0;
  if (file.Fd < 0 || fstat(file.Fd, &info) != 0 || !S_ISREG(info.st_mode) || !FileCrc(file.Fd, &crc))
    return kTextOpenError;
  return crc == expected ? kTextCheckOk : kTextInvalid;
}

}  // namespace

SfvVerifyResult VerifySfvFile(const std::string& sfvPath, JobLog& log, const std::atomic<bool>* cancel) {
  SfvVerifyResult result;
  UniqueFile sfv(std::fopen(sfvPath.c_str(), "rb"));
  if (!sfv) {
    ShowErrorDetail(kErrorSfvOpen, sfvPath + ": " + std::strerror(errno));
    return result;
  }
  const std::string folder = sfvPath.substr(0, sfvPath.rfind('/') + 1);
  std::string raw;
  bool overlong = false;
  while (ReadLine(sfv.get(), raw, overlong)) {
    if (cancel && cancel->load()) return result;
    std::string_view line(raw.c_str());  // text after a zero byte is not part of the line
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    ++result.Entries;
    size_t blank = line.find_last_of(" \t");
    std::string_view name = line.substr(0, blank);
    uint32_t expected = 0;
    bool wellFormed =
        !overlong && blank != std::string_view::npos && blank > 0 && ParseCrc(line.substr(blank + 1), &expected);
    log.AddLogLine(FormatText(GetText(kTextVerifying), {std::string(name)}), kLogInfo);
    int outcome = kTextInvalid;
    if (wellFormed) {
      std::string relative(name);
      for (char& c : relative)
        if (c == '\\') c = '/';
      outcome = CheckFile(folder + relative, expected);
    }
    log.AddLogLine(GetText(outcome), outcome == kTextCheckOk ? kLogSuccess : kLogError);
    result.Ok += outcome == kTextCheckOk;
  }
  // A read error (a folder given as the SFV file, say) must not look like an empty list.
  result.Read = !std::ferror(sfv.get());
  if (!result.Read) ShowErrorDetail(kErrorSfvOpen, sfvPath + ": " + std::strerror(errno));
  // A file that lists nothing proves nothing; saying nothing would read as success.
  if (result.Read && result.Entries == 0) log.AddLogLine("The SFV file holds no entries.", kLogError);
  return result;
}
