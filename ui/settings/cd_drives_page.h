// The CD Drives page of the Configuration sheet: the drives found, the chosen one's identity,
// address and capabilities, and the read method (chosen, or found with "Auto-detect now"). Every
// action enumerates the drives afresh; the page first talks to the drives when it is first shown.
#pragma once
#include <functional>

#include "drive/drive_address.h"
#include "ui/settings/settings_page.h"
#include "ui/worker_thread.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class CdDrivesPage : public SettingsPage {
 public:
  // busy(true) while a detection runs on its worker thread: the sheet must stay open until it ends,
  // so that no rip reads the drive while its block length is being switched.
  CdDrivesPage(const Settings& settings, std::function<void(bool)> busy, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;
  // Set by Apply: another drive became current, so its TOC must be read once the settings are kept.
  bool DriveChanged() const { return driveChanged_; }

  QComboBox* Drives() const { return drives_; }
  QComboBox* Methods() const { return methods_; }
  QListWidget* Features() const { return features_; }
  QLabel* Identity() const { return identity_; }
  QLabel* Address() const { return address_; }
  QPushButton* DetectButton() const { return detect_; }

 protected:
  void FirstShown() override;

 private:
  // The entry the drive combo shows, from a fresh enumeration; false when it is gone.
  bool SelectedEntry(DriveAddress* entry) const;
  void ShowDetails();
  void AutoDetect();
  DriveAddress current_;
  std::function<void(bool)> busy_;
  QComboBox* drives_;
  QLabel* identity_;
  QLabel* address_;
  QComboBox* methods_;
  QPushButton* detect_;
  QListWidget* features_;
  bool driveChanged_ = false;
  // Never cancelled: the sheet stays open while a detection runs (see busy_).
  WorkerToken detection_;
};
