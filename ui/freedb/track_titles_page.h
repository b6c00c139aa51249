// The submission wizard's "Track Titles" page: one row per track with its title (edited in place,
// Enter goes on to the next row) and its comment (edited below the list).
#pragma once
#include <string>
#include <vector>

#include "ui/freedb/wizard_pages.h"

class QTreeWidget;

class TrackTitlesPage : public WizardPage {
 public:
  explicit TrackTitlesPage(SubmissionWizard* wizard);
  QTreeWidget* List() const { return list_; }
  QLineEdit* Comment() const { return comment_; }
  std::vector<std::string> Titles() const;
  std::vector<std::string> Comments() const;
  bool validatePage() override;

 private:
  QTreeWidget* list_;
  QLineEdit* comment_;
};
