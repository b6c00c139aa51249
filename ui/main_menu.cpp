/*
 * Builds the menu bar from the kPopups table and keeps every command's action in actions_ keyed by
 * its id, each one calling run_ with that id when triggered. Translate looks captions up in
 * language section "3" by popup position, by 2001 for the Language popup and by command id,
 * leaving entries the language lacks as they are. ResetToEnglish rebuilds everything from the
 * table, then re-adds the language entries saved by SetLanguages.
 */
#include "ui/main_menu.h"

#include <QActionGroup>

#include "ui/qt_text.h"

namespace {

// Id 0 is a separator; -1 stands for the Language popup.
struct Entry {
  int Id;
  const char* Text;
};
struct Popup {
  const char* Text;
  std::vector<Entry> Entries;
};

// The order of this table fixes the popup positions 0 to 4 that Translate uses as caption keys.
const Popup kPopups[] = {
    {"&File",
     {{kCmdVerify, "&Verify Files..."},
      {0, nullptr},
      {kCmdSaveTracklist, "&Save Tracklist"},
      {0, nullptr},
      {kCmdExit, "&Exit"}}},
    {"&Edit",
     {{kCmdTagEditor, "&Edit ID3 Tag..."},
      {kCmdRename, "&Rename"},
      {0, nullptr},
      {kCmdSelectAll, "Select &All"},
      {kCmdInvert, "&Invert Selection"},
      {0, nullptr},
      {kCmdSwap, "&Swap Title/Artist"},
      {0, nullptr},
      {kCmdCopy, "&Copy Tracklist to Clipboard"}}},
    {"&CD",
     {{kCmdRip, "&Rip..."},
      {0, nullptr},
      {kCmdPlay, "&Play"},
      {kCmdPause, "P&ause"},
      {kCmdStop, "&Stop"},
      {0, nullptr},
      {kCmdLoad, "&Load"},
      {kCmdEject, "&Eject"},
      {0, nullptr},
      {kCmdRefresh, "Refresh &TOC"},
      {kCmdFullToc, "Read full TOC"},
      {0, nullptr},
      {kCmdFreedb, "&Get freedb Info"},
      {kCmdSubmit, "Su&bmit to freedb..."},
      {0, nullptr},
      {kCmdCdText, "Read CD-Text"}}},
    {"&Settings", {{kCmdConfiguration, "&Configuration..."}, {-1, "&Language"}}},
    {"&Help",
     {{kCmdHelpTopics, "&Help Topics"},
      {kCmdAbout, "&About Brindleworth..."},
      {0, nullptr},
      {kCmdHomepage, "&Visit The Tolvane Homepage"}}},
};

}  // namespace

MainMenu::MainMenu(QMenuBar* bar, std::function<void(int)> run) : bar_(bar), run_(std::move(run)) { Build(); }

// Everything is cleared first so that ResetToEnglish can call this again.
void MainMenu::Build() {
  bar_->clear();
  actions_.clear();
  popups_.clear();
  for (const Popup& popup : kPopups) {
    QMenu* menu = bar_->addMenu(QString::fromLatin1(popup.Text));
    popups_.push_back(menu);
    for (const Entry& entry : popup.Entries) {
      if (entry.Id == 0) {
        menu->addSeparator();
      } else if (entry.Id == -1) {
        language_ = menu->addMenu(QString::fromLatin1(entry.Text));
        // The group, owned by the Language popup, makes its checkable entries exclusive.
        languageGroup_ = new QActionGroup(language_);
      } else {
        QAction* action = menu->addAction(QString::fromLatin1(entry.Text));
        const int id = entry.Id;
        QObject::connect(action, &QAction::triggered, bar_, [this, id] { run_(id); });
        actions_[id] = action;
      }
    }
  }
}

void MainMenu::SetLanguages(const std::vector<LanguageEntry>& files, int checked) {
  files_ = files;
  language_->clear();
  // One entry more than there are files: with two files the ids are 1200, 1201 and 1202, and
  // checked 2 marks files[1].
  for (int i = 0; i <= static_cast<int>(files.size()); ++i) {
    const int id = kCmdEnglish + i;
    QAction* action = language_->addAction(i == 0 ? QStringLiteral("&English (default)") : Q(files[i - 1].Name));
    action->setCheckable(true);
    action->setChecked(i == checked);
    languageGroup_->addAction(action);
    // Connections use the bar as context, so they end when the bar is destroyed.
    QObject::connect(action, &QAction::triggered, bar_, [this, id] { run_(id); });
    actions_[id] = action;
  }
}

void MainMenu::Translate() {
  for (int position = 0; position < static_cast<int>(popups_.size()); ++position)
    if (auto caption = LanguageValue("3", std::to_string(position))) popups_[position]->setTitle(Q(*caption));
  if (auto caption = LanguageValue("3", "2001")) language_->setTitle(Q(*caption));
  for (const auto& [id, action] : actions_)
    if (auto caption = LanguageValue("3", std::to_string(id))) action->setText(Q(*caption));
}

void MainMenu::ResetToEnglish() {
  const std::vector<LanguageEntry> files = files_;
  Build();
  SetLanguages(files, 0);
}

// Null for an id with no entry.
QAction* MainMenu::Action(int id) const {
  const auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}
