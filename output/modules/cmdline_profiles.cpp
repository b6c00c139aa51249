#include "output/modules/cmdline_profiles.h"

#include <sys/stat.h>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

constexpr size_t kValueSize = 260;
constexpr size_t kNameSize = 64;
const char kEncoders[] = "encoders";

std::string UserFile() { return ConfigFilePath("cmdline.ini"); }

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The profile list of a loaded file.
std::vector<std::string> Names(const IniFile &ini) {
  std::vector<std::string> names;
  int count = IniInt(ini, kEncoders, "numEncoders", 0);
  for (int i = 1; i <= count && i <= 1000; ++i)
    names.push_back(IniString(ini, kEncoders, "enc" + std::to_string(i), "", kNameSize));
  return names;
}

// The user's file, or the shipped profiles when the user has none yet.
IniFile LoadForChange() {
  IniFile ini;
  LoadIniFile(CmdProfileFile(), &ini);
  return ini;
}

// True when text reads back from the file exactly as given: no zero byte (the line would end
// there), no blank at either end (reading trims them) and short enough for the reader.
bool Storable(const std::string &text, size_t size) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return text.size() < size && text.find('\0') == std::string::npos &&
         (text.empty() || (!blank(text.front()) && !blank(text.back())));
}

}  // namespace

std::string CmdProfileFile() {
  std::string user = UserFile();
  std::string shipped = ProgramFolder() + "/cmdline.ini";
  return !Exists(user) && Exists(shipped) ? shipped : user;
}

std::vector<std::string> ListCmdProfiles() { return Names(LoadForChange()); }

CmdProfileData ReadCmdProfile(const std::string &name) {
  IniFile ini = LoadForChange();
  return {IniString(ini, name, "filePath", "", kValueSize), IniString(ini, name, "params", "", kValueSize),
          IniString(ini, name, "ext", "", kValueSize)};
}

bool SaveCmdProfile(const std::string &name, const CmdProfileData &profile) {
  if (name.empty() || !Storable(name, kNameSize)) return false;
  for (const std::string *value : {&profile.FilePath, &profile.Params, &profile.Ext})
    if (!Storable(*value, kValueSize)) return false;
  IniFile ini = LoadForChange();
  bool ok = true;
  if (!FindIniValue(ini, name, "filePath")) {
    int count = IniInt(ini, kEncoders, "numEncoders", 0) + 1;
    ok = SetIniValue(&ini, kEncoders, "numEncoders", std::to_string(count).c_str()) &&
         SetIniValue(&ini, kEncoders, ("enc" + std::to_string(count)).c_str(), name.c_str());
  }
  ok = ok && SetIniValue(&ini, name, "filePath", profile.FilePath.c_str()) &&
       SetIniValue(&ini, name, "params", profile.Params.c_str()) && SetIniValue(&ini, name, "ext", profile.Ext.c_str());
  std::string error;
  return ok && SaveIniFile(ini, UserFile(), &error);
}

bool DeleteCmdProfile(const std::string &name) {
  IniFile ini = LoadForChange();
  std::vector<std::string> names = Names(ini);
  std::erase(names, name);
  if (names.size() == Names(ini).size()) return false;
  // The list is written anew, so the numbers stay without gaps.
  bool ok = SetIniValue(&ini, kEncoders, nullptr, nullptr) &&
            SetIniValue(&ini, kEncoders, "numEncoders", std::to_string(names.size()).c_str()) &&
            SetIniValue(&ini, name, nullptr, nullptr);
  for (size_t i = 0; ok && i < names.size(); ++i)
    ok = SetIniValue(&ini, kEncoders, ("enc" + std::to_string(i + 1)).c_str(), names[i].c_str());
  std::string error;
  return ok && SaveIniFile(ini, UserFile(), &error);
}
