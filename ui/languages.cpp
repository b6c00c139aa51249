/*
 * Holds the language files found at start-up and the menu entry checked for the active one.
 * ActivateStoredLanguage must run first, since FillLanguageMenu and SwitchLanguage index
 * gLanguageFiles; StoreLanguageSetting writes the active file's name into both the live and the
 * stored settings.
 */
#include "ui/languages.h"

#include <QAction>

#include "app/settings_session.h"
#include "config/settings.h"
#include "i18n/language.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"

namespace {
std::vector<LanguageEntry> gLanguageFiles;
int gChecked = 0;  // the menu entry of the active language at start-up
}  // namespace

void ActivateStoredLanguage() {
  gLanguageFiles = ScanLanguageFiles(ProgramFolder());
  gChecked = 0;
  // The first file that matches and loads wins; otherwise gChecked stays 0, the English entry.
  for (size_t i = 0; i < gLanguageFiles.size() && !gChecked; ++i)
    if (gLanguageFiles[i].File == gSettings.Language &&
        SetActiveLanguage(ProgramFolder() + "/" + gLanguageFiles[i].File))
      gChecked = static_cast<int>(i) + 1;
}

void FillLanguageMenu(MainWindow& window) {
  window.Menu().SetLanguages(gLanguageFiles, gChecked);
  window.Menu().Translate();
}

void SwitchLanguage(MainWindow& window, int k) {
  if (k > static_cast<int>(gLanguageFiles.size())) return;
  if (k > 0) {
    SetActiveLanguage(ProgramFolder() + "/" + gLanguageFiles[k - 1].File);
    window.Menu().Translate();
  } else {
    SetActiveLanguage("");
    window.Menu().ResetToEnglish();
  }
  // Looked up after ResetToEnglish, which rebuilds the menu's actions.
  if (QAction* entry = window.Menu().Action(kCmdEnglish + k)) entry->setChecked(true);
}

void StoreLanguageSetting() {
  const std::string path = ActiveLanguagePath();
  // With no '/' in the path, find_last_of gives npos and npos + 1 wraps to 0, keeping the whole
  // path.
  const std::string file(CutUtf8(path.substr(path.find_last_of('/') + 1), sizeof gSettings.Language - 1));
  SetTextField(gSettings.Language, file.c_str());
  SetTextField(gStoredSettings.Language, file.c_str());
}
