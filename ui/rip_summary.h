// The end of a rip job in its progress dialog: how many tracks ended with each verdict, with the
// verdicts' icons, the folder the files went to, and a button that opens that folder.
#pragma once
#include <QGroupBox>
#include <vector>

#include "rip/track_verdict.h"

class ElidedLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;

class RipSummary : public QGroupBox {
 public:
  explicit RipSummary(QWidget* parent);
  // Shows the job's results and its folder; the button opens the folder while it exists.
  void Show(const std::vector<RipTrackResult>& tracks, const QString& folder);
  // What the summary says, as one line: "4 tracks: 2 accurate, 1 consistent, 1 suspicious".
  QString CountsText() const;
  QString Folder() const;
  QPushButton* OpenFolderButton() const { return open_; }

 private:
  QHBoxLayout* counts_;
  QLabel* total_;
  ElidedLabel* folder_;
  QPushButton* open_;
};
