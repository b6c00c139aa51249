// The freedb page of the Configuration sheet: server (with the sites dialog), proxy, e-mail
// address, when to ask freedb, and three switches.
#pragma once
#include "ui/settings/settings_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FreedbPage : public SettingsPage {
 public:
  FreedbPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

  QLineEdit* Server() const { return server_; }
  QPushButton* SitesButton() const { return sites_; }

 private:
  void ChooseSite();
  QLineEdit* server_;
  QPushButton* sites_;
  QCheckBox* useProxy_;
  QLineEdit* proxy_;
  QLineEdit* proxyPort_;
  QLineEdit* email_;
  QRadioButton* always_;
  QRadioButton* ask_;
  QRadioButton* never_;
  QCheckBox* silent_;
  QCheckBox* compilations_;
  QCheckBox* cache_;
};
