#include "ui/freedb/submission_wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include "app/settings_session.h"
#include "config/settings.h"
#include "drive/mmc.h"
#include "freedb/lookup.h"
#include "freedb/submission_texts.h"
#include "i18n/language.h"
#include "i18n/text.h"
#include "ui/freedb/submit_pages.h"
#include "ui/freedb/track_titles_page.h"
#include "ui/freedb/wizard_pages.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace {

constexpr int kWizardTemplate = 2100;

// The wizard's own buttons by the ids a language file gives them in the welcome page's section.
void TranslateButtons(QWizard* wizard) {
  const struct {
    QWizard::WizardButton Button;
    int ControlId;
    const char* English;
  } buttons[] = {{QWizard::BackButton, 12323, "< &Back"},
                 {QWizard::NextButton, 12324, "&Next >"},
                 {QWizard::FinishButton, 12325, "Finish"},
                 {QWizard::CancelButton, 2, "Cancel"},
                 {QWizard::HelpButton, 9, "Help"}};
  for (const auto& b : buttons) {
    const auto text = DialogText(kWizardTemplate, b.ControlId);
    wizard->setButtonText(b.Button, text ? Q(*text) : QString::fromUtf8(b.English));
  }
  // Pages that cannot be left backwards still go on with "Next".
  wizard->setButtonText(QWizard::CommitButton, wizard->buttonText(QWizard::NextButton));
}

}  // namespace

bool ReadCurrentMsfToc(Toc* msfToc) {
  // ReadToc records its buffer in the address it gets: it works on a copy.
  DriveAddress drive = gSettings.Drive;
  return ReadToc(drive, msfToc->Bytes, 1, 0) != 0 && msfToc->TrackCount() > 0;
}

void RefuseOnPage(QWidget* page, int textId) { QMessageBox::critical(page, Text(kTextError), Text(textId)); }

SubmissionWizard::SubmissionWizard(QWidget* owner) : QWizard(owner) {
  Toc msfToc;
  ReadCurrentMsfToc(&msfToc);  // without a TOC the entry counts as new; the ready page reports it
  start_ = SubmissionTextsFromTrackList(msfToc);
  if (start_.revision != -1) start_.category = gFreedbDisc.category;

  setWindowTitle(Text(kTextWizardWelcome));
  setWizardStyle(QWizard::ModernStyle);
  setOption(QWizard::NoCancelButtonOnLastPage);
  setOption(QWizard::NoBackButtonOnStartPage);
  setPixmap(QWizard::LogoPixmap, AppIcon(kIconFreedb).pixmap(40, 40));
  SetHelpTopic(this, "freedb.htm");
  setPage(kWelcome, new WelcomePage);
  setPage(kEmail, email_ = new EmailPage);
  setPage(kDisc, disc_ = new DiscPage(this));
  setPage(kCategory, category_ = new CategoryPage(this));
  setPage(kTracks, tracks_ = new TrackTitlesPage(this));
  setPage(kReady, ready_ = new ReadyPage);
  setPage(kSubmitting, submitting_ = new SubmittingPage);
  setPage(kComplete, new CompletePage);
  TranslateButtons(this);
}

SubmissionTexts SubmissionWizard::Collect() const {
  SubmissionTexts t = start_;
  t.email = S(email_->Address()->text());
  t.test = email_->TestOnly()->isChecked();
  t.title = S(disc_->Title()->text());
  t.artist = S(disc_->Artist()->text());
  t.year = S(disc_->Year()->text());
  t.genre = S(disc_->Genre()->text());
  t.comment = S(disc_->Comment()->text());
  t.compilation = disc_->Compilation()->isChecked();
  t.category = S(category_->List()->currentText());
  t.trackTitles = tracks_->Titles();
  t.trackComments = tracks_->Comments();
  return t;
}

void SubmissionWizard::accept() {
  // Finish keeps the address that worked for the next submission and the lookups' hello.
  const std::string email = S(email_->Address()->text());
  SetTextField(gSettings.CDDBEmail, email.c_str());
  SetTextField(gStoredSettings.CDDBEmail, email.c_str());
  QWizard::accept();
}

void SubmissionWizard::reject() {
  submitting_->Cancel();
  QWizard::reject();
}
