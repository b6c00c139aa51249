// "Multiple freedb matches": lets the user pick one of the entries a freedb query listed, or one
// of the releases MusicBrainz knows for the disc, in the order the server gave them.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "host/host.h"

class QTreeWidget;

class MatchesDialog : public QDialog {
  Q_OBJECT
 public:
  // rows: one per match, its cells separated by tabs in the column order of kind.
  MatchesDialog(QWidget* owner, RowChoice kind, const std::vector<std::string>& rows, int preselected);
  QTreeWidget* List() const { return list_; }
  // The index of the selected row, or -1 when none is selected.
  int Chosen() const;

 private:
  QTreeWidget* list_;
};

// Runs the dialog modally; the chosen row's index after OK, -1 after Cancel.
int ChooseMatch(QWidget* owner, RowChoice kind, const std::vector<std::string>& rows, int preselected);
