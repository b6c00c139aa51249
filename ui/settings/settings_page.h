// A page of a settings sheet: fills its controls from the sheet's copy of the settings and, when the
// sheet is closed with OK, stores them back into that copy, but only once it has been shown.
#pragma once
#include <QWidget>

#include "config/settings.h"

class QVBoxLayout;

class SettingsPage : public QWidget {
 public:
  using QWidget::QWidget;
  bool WasShown() const { return shown_; }
  // The sheet was closed with OK.
  virtual void Apply(Settings& settings) = 0;
  // The sheet was cancelled.
  virtual void Reset() {}

 protected:
  void showEvent(QShowEvent* event) override;
  // Called the first time the page is shown.
  virtual void FirstShown() {}

 private:
  bool shown_ = false;
};

// The page's layout, opened by the header band with the page's title (control id 10).
QVBoxLayout* PageLayout(QWidget* page, const char* title);
