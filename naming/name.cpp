#include "naming/name.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "disc/tracks.h"
#include "naming/row_text.h"
#include "naming/template.h"
#include "platform/text_util.h"

namespace {

constexpr int kTextColumns[] = {kColTitle, kColArtist, kColAlbum, kColYear, kColGenre, kColComment};

bool IsIllegal(char c) { return std::strchr("/:*?\"<>|", c) != nullptr && c != 0; }

std::string CleanName(const Settings& settings, std::string name) {
  name.resize(std::strlen(name.c_str()));  // a name ends at a zero byte: check what will be used
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsIllegal(name[i])) {
      if (settings.RepChar == 0) {
        name.resize(i);
        break;
      }
      name[i] = settings.RepChar;
    }
  }
  std::string cleaned;
  for (char c : name) {
    if (c == ' ' && settings.RepSpaces) c = '_';
    if (c == '\\') c = '/';
    // An empty folder level adds nothing on disk, but a leading or doubled separator would make
    // the name read as an absolute path in a playlist or an SFV file.
    if (c == '/' && (cleaned.empty() || cleaned.back() == '/')) continue;
    cleaned += c;
  }
  return cleaned;
}

// Every folder level stays below the folder the name is joined to, and fits a file name.
bool StaysInFolder(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view level = name.substr(start, end - start);
    if (level == "." || level == ".." || level.size() > NAME_MAX) return false;
    start = end + 1;
  }
  return true;
}

TemplateValues EmptyValues() {
  TemplateValues values;
  for (int i = 0; i < 7; ++i) values[i] = std::string();
  return values;
}

}  // namespace

int BuildName(const TrackList& list, const Settings& settings, int row, const char* tmpl, char* out, size_t outSize) {
  if (outSize == 0) return 0;
  out[0] = 0;
  TemplateValues values;
  if (row == kWholeJob) {
    values[0] = "00";
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", row + 1);
    values[0] = number;
  }
  for (int i = 0; i < 6; ++i)
    values[i + 1] = row == kWholeJob ? std::string(CutUtf8(CommonSelectedText(list, kTextColumns[i]), kNameTextLimit))
                                     : RowText(list, row, kTextColumns[i], kNameTextLimit);
  std::string name = CleanName(settings, ExpandTemplate(tmpl, values));
  if (name.size() >= outSize || !StaysInFolder(name)) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return 1;
}

bool IsEmptyName(const Settings& settings, const char* tmpl, const char* name) {
  return CleanName(settings, ExpandTemplate(tmpl, EmptyValues())) == name;
}
