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

// Control characters (a zero byte, a newline, ESC...) are refused too: a text can bring them, and
// a name holding one would break the lines of a playlist or an SFV file.
bool IsIllegal(char c) {
  return (c != 0 && std::strchr("/:*?\"<>|", c) != nullptr) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

std::string CleanName(const Settings& settings, std::string name) {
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

// Room kept in a file name's levels for the extension the output module or the job appends; a
// folder gets none.
constexpr size_t kExtensionRoom = 16;

// Cuts every level longer than longest bytes at a character boundary; false when a level is "."
// or "..", which would leave the folder the name is joined to.
bool FitLevels(std::string* name, size_t longest, bool* shortened) {
  std::string fitted;
  size_t start = 0;
  while (start <= name->size()) {
    size_t end = name->find('/', start);
    if (end == std::string::npos) end = name->size();
    std::string_view level = std::string_view(*name).substr(start, end - start);
    if (level == "." || level == "..") return false;
    if (level.size() > longest) {
      level = CutUtf8(level, longest);
      *shortened = true;
    }
    fitted.append(level);
    if (end < name->size()) fitted += '/';
    start = end + 1;
  }
  *name = fitted;
  return true;
}

// Cuts the last level so that the name and an extension of extensionRoom bytes fit into outSize
// bytes; false when nothing of it would be left.
bool FitBuffer(std::string* name, size_t outSize, size_t extensionRoom, bool* shortened) {
  if (name->size() < outSize) return true;
  const size_t lastLevel = name->rfind('/') + 1;  // 0 when there is no folder level
  if (lastLevel + extensionRoom + 1 >= outSize) return false;
  std::string_view cut = CutUtf8(std::string_view(*name).substr(lastLevel), outSize - 1 - extensionRoom - lastLevel);
  if (cut.empty() || cut == "." || cut == "..") return false;
  *name = name->substr(0, lastLevel) + std::string(cut);
  *shortened = true;
  return true;
}

TemplateValues EmptyValues() {
  TemplateValues values;
  for (std::optional<std::string>& value : values) value = std::string();
  return values;
}

std::string NumberText(int number) { return number > 0 ? std::to_string(number) : std::string(); }

// BuildName and BuildFolderName: a name with room for an extension of extensionRoom bytes.
int BuildNameWithRoom(const TrackList& list, const Settings& settings, int row, const char* tmpl, size_t extensionRoom,
                      char* out, size_t outSize, bool* shortened) {
  bool cut = false;
  if (shortened) *shortened = false;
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
  // The disc's record is the same for every row and for the whole job.
  const DiscRecord& record = list.Record();
  values[7] = std::string(CutUtf8(record.AlbumArtist, kNameTextLimit));
  values[8] = NumberText(record.DiscNumber);
  values[9] = NumberText(record.DiscTotal);
  // A text of a sheet or disc that is not UTF-8 must not make a file name that is not UTF-8.
  std::string name = CleanName(settings, Utf8OrLatin1(ExpandTemplate(tmpl, values)));
  if (!FitLevels(&name, NAME_MAX - extensionRoom, &cut) || !FitBuffer(&name, outSize, extensionRoom, &cut)) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  if (shortened) *shortened = cut;
  return 1;
}

}  // namespace

int BuildName(const TrackList& list, const Settings& settings, int row, const char* tmpl, char* out, size_t outSize,
              bool* shortened) {
  return BuildNameWithRoom(list, settings, row, tmpl, kExtensionRoom, out, outSize, shortened);
}

int BuildFolderName(const TrackList& list, const Settings& settings, char* out, size_t outSize, bool* shortened) {
  return BuildNameWithRoom(list, settings, kWholeJob, settings.DirFmt, 0, out, outSize, shortened);
}

bool IsEmptyName(const Settings& settings, const char* tmpl, const char* name) {
  return CleanName(settings, ExpandTemplate(tmpl, EmptyValues())) == name;
}
