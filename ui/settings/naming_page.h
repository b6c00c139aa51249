// The Naming page of the Configuration sheet: the name templates of files, playlists, SFV files and
// folders, and how illegal characters and spaces are replaced.
#pragma once
#include <QString>

#include "ui/settings/settings_page.h"

class QCheckBox;
class QLineEdit;

class NamingPage : public SettingsPage {
 public:
  NamingPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  QLineEdit* files_;
  QLineEdit* playlists_;
  QLineEdit* sfv_;
  QLineEdit* folders_;
  QLineEdit* repChar_;
  QString shownRepChar_;
  QCheckBox* repSpaces_;
};
