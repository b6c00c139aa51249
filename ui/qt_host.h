// The desktop program's Host: message boxes, questions and the matches choice as Qt dialogs owned
// by the main window. On the UI thread every call runs directly; from a worker thread it becomes a
// blocking queued call into the UI thread, so workers never touch a widget.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "host/host.h"

class QtHost : public QObject, public Host {
 public:
  // The status text and selection refreshes go to these; the owner of message boxes is owner().
  struct Views {
    std::function<void(const QString&)> SetStatusText;
    std::function<void()> UpdateSelectionInfo;
  };
  QtHost();
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void SetViews(Views views) { views_ = std::move(views); }

  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
  bool AskYesNo(const std::string& title, const std::string& question) override;
  void SetStatusText(const std::string& text) override;
  void UpdateSelectionInfo() override;
  void RunOnUiThread(const std::function<void()>& fn) override;
  int ChooseRow(RowChoice kind, const std::string& title, const std::vector<std::string>& rows,
                int preselected) override;

 private:
  QPointer<QWidget> owner_;
  Views views_;
};
