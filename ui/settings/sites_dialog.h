// The freedb Sites dialog: asks the freedb server for the servers it knows and lets the user pick
// one. The exchange runs on a worker thread, so the window stays responsive while a server stalls;
// Cancel ends the dialog at once, and the exchange with it.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "config/settings.h"
#include "freedb/sites.h"
#include "ui/worker_thread.h"

class QPushButton;
class QTreeWidget;

class SitesDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks the server of settings (a copy is taken), then fallbackHost when that server cannot be
  // reached.
  SitesDialog(QWidget* owner, const Settings& settings, const std::string& fallbackHost);
  QTreeWidget* List() const { return list_; }
  // The host name of the row chosen with OK; empty before.
  QString ChosenSite() const { return chosen_; }
  // True until the server's answer (or the failure) has arrived.
  bool Fetching() const { return fetching_; }

  ~SitesDialog() override;
  void accept() override;

 private:
  void Fetched(int result, const std::vector<FreedbSite>& rows);
  QTreeWidget* list_;
  QPushButton* ok_;
  QString chosen_;
  bool fetching_ = true;
  WorkerToken worker_;
};
