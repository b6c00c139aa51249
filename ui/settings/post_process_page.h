// The Post-Process page: the playlist, the SFV check sum report, the rip log and the cue sheet
// made after a job.
#pragma once
#include "ui/settings/settings_page.h"

class QCheckBox;

class PostProcessPage : public SettingsPage {
 public:
  PostProcessPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  QCheckBox* playlist_;
  QCheckBox* sfv_;
  QCheckBox* ripLog_;
  QCheckBox* cueSheet_;
};
