/*
 * Builds the simple wizard pages and their shared base. WizardPage sets a page's title and either
 * its side picture or its header band, and keeps the dialog template id that Translate uses to
 * replace the texts of controls created with ids. The email and disc pages refuse to be left only
 * when the whole-texts check returns their own error, and the disc page skips the category page
 * when a known entry is being revised. Each page reads its starting values from the wizard's Start
 * texts or from the settings in its constructor, so the wizard must set its start texts before it
 * creates the pages.
 */
#include "ui/freedb/wizard_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstring>

#include "config/settings.h"
#include "config/settings_store.h"
#include "freedb/submission_texts.h"
#include "i18n/text.h"
#include "ui/dialog_text.h"
#include "ui/freedb/submission_wizard.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace {

// A word-wrapped label carrying a control id, so Translate can replace its English text.
QLabel* Note(QWidget* page, int controlId, const char* text) {
  auto* label = WithId(new QLabel(QString::fromUtf8(text), page), controlId);
  label->setWordWrap(true);
  return label;
}

// A line edit carrying a control id, limited to 255 characters; callers may set a lower limit
// afterwards.
QLineEdit* Edit(QWidget* page, int controlId, const std::string& text) {
  auto* edit = WithId(new QLineEdit(Q(text), page), controlId);
  edit->setMaxLength(255);
  return edit;
}

}  // namespace

// Pages with the side picture get no subtitle; all others get a one-space subtitle.
WizardPage::WizardPage(int templateId, int titleId, bool sidePicture) : templateId_(templateId) {
  setTitle(Text(titleId));
  if (sidePicture)
    setPixmap(QWizard::WatermarkPixmap, AppIcon(kIconWizardPicture).pixmap(164, 296));
  else
    setSubTitle(QStringLiteral(" "));  // the wizard draws the white header band with the icon only for a subtitle
}

// Valid only once the page belongs to a SubmissionWizard; before that wizard() is null and so is
// the result.
SubmissionWizard* WizardPage::Wizard() const { return static_cast<SubmissionWizard*>(wizard()); }

// Each constructor calls this as its last step, after every control with an id exists.
void WizardPage::Translate() { TranslateDialog(this, templateId_); }

WelcomePage::WelcomePage() : WizardPage(2100, kTextWizardWelcome, true) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Note(this, 2101,
                         "This wizard sends the texts of the disc in the drive to the freedb, so that other users get "
                         "them when they insert the same disc.\n\nClick Next to continue."));
  layout->addStretch();
  Translate();
}

EmailPage::EmailPage() : WizardPage(2200, kTextWizardEmail, false) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The settings' placeholder is nobody's address: the page starts empty then.
  const bool placeholder = std::strcmp(gSettings.CDDBEmail, kDefaultCDDBEmail) == 0;
  address_ = Edit(this, 602, placeholder ? std::string() : std::string(gSettings.CDDBEmail));
  // The address is limited to 39 characters, lower than the 255 that Edit sets.
  address_->setMaxLength(39);
  form->addRow(WithId(new QLabel(QStringLiteral("Email address:"), this), 2202), address_);
  layout->addLayout(form);
  test_ = WithId(new QCheckBox(QStringLiteral("Test submission only"), this), 2201);
  layout->addWidget(test_);
  layout->addWidget(Note(this, 2203, "The freedb server sends its answer to this address."));
  layout->addStretch();
  Translate();
}

bool EmailPage::validatePage() {
  // Collect reads every page, so the check sees all current fields; only kTextNeedEmail stops this
  // page.
  if (CheckSubmissionTexts(Wizard()->Collect()) != kTextNeedEmail) return true;
  RefuseOnPage(this, kTextNeedEmail);
  return false;
}

DiscPage::DiscPage(SubmissionWizard* wizard) : WizardPage(2300, kTextWizardDisc, false) {
  const SubmissionTexts& start = wizard->Start();
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  title_ = Edit(this, 4, start.title);
  artist_ = Edit(this, 3, start.artist);
  year_ = Edit(this, 5, start.year);
  genre_ = Edit(this, 6, start.genre);
  comment_ = Edit(this, 7, start.comment);
  const struct {
    int LabelId;
    const char* Label;
    QLineEdit* Field;
  } rows[] = {{2301, "Disc title:", title_},
              {2302, "Artist name:", artist_},
              {2303, "Year:", year_},
              {2304, "Genre:", genre_},
              {2305, "Comment:", comment_}};
  for (const auto& row : rows)
    form->addRow(WithId(new QLabel(QString::fromUtf8(row.Label), this), row.LabelId), row.Field);
  layout->addLayout(form);
  compilation_ = WithId(new QCheckBox(QStringLiteral("This CD is a compilation"), this), 607);
  layout->addWidget(compilation_);
  layout->addStretch();
  connect(compilation_, &QCheckBox::toggled, artist_, [this](bool on) { artist_->setEnabled(!on); });
  // setChecked emits toggled only on a change, so the next line sets the artist field's state for
  // an unchecked start as well.
  compilation_->setChecked(start.compilation);
  artist_->setEnabled(!start.compilation);
  Translate();
}

bool DiscPage::validatePage() {
  // Only kTextNeedTitle stops this page; other results are checked where they belong.
  if (CheckSubmissionTexts(Wizard()->Collect()) != kTextNeedTitle) return true;
  RefuseOnPage(this, kTextNeedTitle);
  return false;
}

int DiscPage::nextId() const {
  // A correction of a known entry keeps its category.
  return Wizard()->Start().revision != -1 ? SubmissionWizard::kTracks : SubmissionWizard::kCategory;
}

CategoryPage::CategoryPage(SubmissionWizard* wizard) : WizardPage(2400, kTextWizardCategory, false) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  list_ = WithId(new QComboBox(this), 2401);
  for (const char* name : kFreedbCategories) list_->addItem(QString::fromLatin1(name));
  const SubmissionTexts& start = wizard->Start();
  // Starts at the stored category, else at the one CategoryForGenre picks for the genre; a name
  // not in the list changes nothing and leaves the first category selected.
  list_->setCurrentText(Q(start.category.empty() ? CategoryForGenre(start.genre) : start.category));
  form->addRow(WithId(new QLabel(QStringLiteral("Category:"), this), 2402), list_);
  layout->addLayout(form);
  layout->addWidget(Note(this, 2403, "Choose the freedb category that fits this disc best."));
  layout->addStretch();
  Translate();
}

CompletePage::CompletePage() : WizardPage(2800, kTextSubmitComplete, true) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Note(this, 2801,
                         "The disc information has been sent. The freedb server will mail its answer to your email "
                         "address.\n\nClick Finish to close the wizard."));
  layout->addStretch();
  Translate();
}
