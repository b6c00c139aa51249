// The freedb submission wizard: eight pages that collect the submitter's address, the disc texts,
// the category and the track titles, show the submission, send it and report the outcome.
#pragma once
#include <QWizard>
#include <string>

#include "disc/toc.h"
#include "freedb/submission.h"

class EmailPage;
class DiscPage;
class CategoryPage;
class TrackTitlesPage;
class ReadyPage;
class SubmittingPage;

class SubmissionWizard : public QWizard {
  Q_OBJECT
 public:
  enum PageId { kWelcome, kEmail, kDisc, kCategory, kTracks, kReady, kSubmitting, kComplete };

  // Starts from the texts of the track table (every row selected by the caller).
  explicit SubmissionWizard(QWidget* owner);

  // The texts as the pages hold them now.
  SubmissionTexts Collect() const;
  // The texts the wizard started from (revision, track artists, ...).
  const SubmissionTexts& Start() const { return start_; }
  // The submission the ready page built last; the submitting page sends it.
  std::string submission;

  EmailPage* Email() const { return email_; }
  DiscPage* Disc() const { return disc_; }
  CategoryPage* Category() const { return category_; }
  TrackTitlesPage* Tracks() const { return tracks_; }
  ReadyPage* Ready() const { return ready_; }
  SubmittingPage* Submitting() const { return submitting_; }

  void accept() override;
  void reject() override;

 private:
  SubmissionTexts start_;
  EmailPage* email_;
  DiscPage* disc_;
  CategoryPage* category_;
  TrackTitlesPage* tracks_;
  ReadyPage* ready_;
  SubmittingPage* submitting_;
};

// Reads the current drive's TOC in MSF form; false when it cannot be read.
bool ReadCurrentMsfToc(Toc* msfToc);
// Refuses to leave a page: the error box of the wizard's checks (text id), on the page.
void RefuseOnPage(QWidget* page, int textId);
