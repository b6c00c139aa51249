/*
 * Builds and sends the submission at the end of the wizard. ReadyPage rebuilds the text from the
 * current pages and the drive's TOC each time it is entered, stores it in the wizard's submission
 * field and only then enables Next. SubmittingPage takes that string and sends it off the UI
 * thread shortly after it is shown. On success it marks itself complete and moves on; any other
 * result shows the error and closes the wizard as cancelled. Both are commit pages, so Back is not
 * offered past them.
 */
#include "ui/freedb/submit_pages.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "config/settings.h"
#include "freedb/latin1.h"
#include "freedb/lookup.h"
#include "host/host.h"
#include "i18n/language.h"
#include "i18n/text.h"
#include "ui/dialog_text.h"
#include "ui/freedb/submission_wizard.h"
#include "ui/qt_text.h"

ReadyPage::ReadyPage() : WizardPage(2600, kTextWizardReady, false) {
  auto* layout = new QVBoxLayout(this);
  auto* note = WithId(new QLabel(QStringLiteral("This is what will be sent. Click Next to submit it."), this), 2602);
  note->setWordWrap(true);
  layout->addWidget(note);
  text_ = WithId(new QPlainTextEdit(this), 2601);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(text_);
  // Once sent, the submission cannot be taken back: the sending page offers no way back here.
  setCommitPage(true);
  Translate();
}

// The previous submission is cleared first, so any failure below leaves the page incomplete; every
// path ends with completeChanged so Next follows the new state.
void ReadyPage::initializePage() {
  SubmissionWizard* wizard = Wizard();
  wizard->submission.clear();
  text_->clear();
  Toc msfToc;
  std::string submission, badText;
  // Without a TOC nothing can be built; the error is shown and the page stays incomplete.
  if (!ReadCurrentMsfToc(&msfToc)) {
    ShowError(kErrorToc);
  } else if (!BuildSubmission(msfToc, wizard->Collect(), &submission, &badText)) {
    // The box shows the translated note (control 2603) or the English default, followed on a new
    // line by the text that did not fit.
    const auto note = DialogText(TemplateId(), 2603);
    QMessageBox::critical(this, ::Text(kTextError),
                          (note ? Q(*note)
                                : QStringLiteral("freedb takes ISO-8859-1 texts only, and this one does "
                                                 "not fit:")) +
                              QStringLiteral("\n") + Q(badText));
  } else {
    // The wizard keeps the built bytes unchanged for sending; only the displayed copy goes through
    // Latin1ToUtf8.
    wizard->submission = submission;
    text_->setPlainText(Q(Latin1ToUtf8(submission)));
  }
  emit completeChanged();
}

// Next is enabled only once initializePage has stored a non-empty submission.
bool ReadyPage::isComplete() const { return !Wizard()->submission.empty(); }

SubmittingPage::SubmittingPage() : WizardPage(2700, kTextSubmitting, false) {
  auto* layout = new QVBoxLayout(this);
  auto* note = WithId(new QLabel(QStringLiteral("Sending the disc information to the freedb server..."), this), 2702);
  note->setWordWrap(true);
  layout->addWidget(note);
  progress_ = WithId(new QProgressBar(this), 2701);
  progress_->setRange(0, 100);
  layout->addWidget(progress_);
  layout->addStretch();
  // Only the closing page follows; there is no way back past a sent submission.
  setCommitPage(true);
  Translate();
}

SubmittingPage::~SubmittingPage() { Cancel(); }

void SubmittingPage::Cancel() { worker_.Cancel(); }

void SubmittingPage::initializePage() {
  done_ = false;
  progress_->setValue(0);
  // Sending starts from the event loop 250 ms later, after the page has been shown.
  QTimer::singleShot(250, this, &SubmittingPage::Send);
}

void SubmittingPage::Send() {
  // A second timer while an exchange runs, or a cancelled wizard, starts nothing.
  if (sending_ || worker_.Cancelled()) return;
  sending_ = true;
  using Answer = std::pair<int, std::string>;  // the result and the server's refusal
  const bool started = RunOffUiThread<Answer>(
      this, worker_,
      [submission = Wizard()->submission, settings = Settings(gSettings)](const std::atomic<bool>* cancel) {
        Answer answer;
        answer.first = SendSubmission(settings, submission, &answer.second, cancel);
        return answer;
      },
      [this](const Answer& answer) { Finished(answer.first, answer.second); });
  // When no thread could be started, Finished reports kErrorThread like any failed exchange.
  if (!started) Finished(kErrorThread, {});
}

void SubmittingPage::Finished(int result, const std::string& refusal) {
  sending_ = false;
  // A connection failure leaves the bar at 0; any other outcome, accepted or refused, fills it.
  progress_->setValue(result == kErrorFreedbConnect ? 0 : 100);
  // Only result 1 counts as accepted; anything else shows the error with the server's refusal text
  // and rejects the wizard, whose reject also calls Cancel.
  if (result != 1) {
    ShowFreedbError(result, refusal);
    wizard()->reject();
    return;
  }
  // done_ makes isComplete true so the page counts as finished; the wizard then moves on to the
  // closing page by itself.
  done_ = true;
  emit completeChanged();
  wizard()->next();
}
