// The Configuration sheet: Naming, freedb, CD Drives, Paranoia and Misc over a copy of the
// settings. OK keeps what the shown pages stored; Cancel keeps nothing; a confirmed reset to
// defaults closes the sheet like Cancel and leaves the reset to the caller.
#pragma once
#include "ui/settings/settings_sheet.h"

class CdDrivesPage;

enum class ConfigOutcome {
  Cancelled,
  Kept,          // OK
  DriveChanged,  // OK, and another drive is current: its TOC must be read
  Reset,         // "Reset to default settings" was confirmed
};

class ConfigSheet : public SettingsSheet {
  Q_OBJECT

 public:
  explicit ConfigSheet(QWidget* owner);
  ConfigOutcome Outcome() const { return outcome_; }
  CdDrivesPage* Drives() const { return drives_; }

  void accept() override;
  void reject() override;

 protected:
  void Keep(const Settings& edited) override;

 private:
  void SetBusy(bool busy);
  CdDrivesPage* drives_;
  ConfigOutcome outcome_ = ConfigOutcome::Cancelled;
  bool busy_ = false;
};

// Shows the sheet and tells how it ended.
ConfigOutcome ShowConfigSheet(QWidget* owner);
