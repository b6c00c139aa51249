// The main window's menu bar: every entry carries its command id, captions come from the built-in
// English and are overwritten in place by the active language (section "3"), and the Language
// popup lists English and up to twenty language files.
#pragma once
#include <QMenuBar>
#include <functional>
#include <map>
#include <vector>

#include "i18n/language.h"

class QActionGroup;

enum CommandId {
  kCmdVerify = 100,
  kCmdExit = 101,
  kCmdTagEditor = 102,
  kCmdRename = 103,
  kCmdSelectAll = 104,
  kCmdInvert = 105,
  kCmdCopy = 106,
  kCmdRip = 107,
  kCmdRefresh = 108,
  kCmdFreedb = 109,
  kCmdConfiguration = 110,
  kCmdAbout = 111,
  kCmdHomepage = 112,
  kCmdSaveTracklist = 113,
  kCmdFullToc = 114,
  kCmdEject = 115,
  kCmdHelpTopics = 116,
  kCmdLoad = 117,
  kCmdPlay = 118,
  kCmdStop = 119,
  kCmdPause = 123,
  kCmdSubmit = 124,
  kCmdSwap = 125,
  kCmdCdText = 127,
  kCmdEnglish = 1200,
};

class MainMenu {
 public:
  // Builds the English menu into bar; every entry sends its id to run.
  MainMenu(QMenuBar* bar, std::function<void(int)> run);
  // Replaces the language entries (one per file, ids 1201 onwards) and checks entry `checked`
  // (0 English, i + 1 for files[i]).
  void SetLanguages(const std::vector<LanguageEntry>& files, int checked);
  // Overwrites the captions the active language has; others keep the caption they show.
  void Translate();
  // Back to the built-in English captions, the language entries named again from their files.
  void ResetToEnglish();
  QAction* Action(int id) const;

 private:
  void Build();
  QMenuBar* bar_;
  std::function<void(int)> run_;
  std::map<int, QAction*> actions_;
  std::vector<QMenu*> popups_;
  QMenu* language_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  std::vector<LanguageEntry> files_;
};
