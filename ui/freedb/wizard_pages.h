// The submission wizard's pages that only collect texts: welcome, e-mail, disc information,
// category and the closing page.
#pragma once
#include <QWizardPage>

class QCheckBox;
class QComboBox;
class QLineEdit;
class SubmissionWizard;

// A page with its dialog template id (the language file's section), title (a text id) and, on
// the first and last page, the side picture instead of the header band.
class WizardPage : public QWizardPage {
 public:
  WizardPage(int templateId, int titleId, bool sidePicture);
  int TemplateId() const { return templateId_; }

 protected:
  SubmissionWizard* Wizard() const;
  // Translates the page's controls; called once the page is built.
  void Translate();

 private:
  int templateId_;
};

class WelcomePage : public WizardPage {
 public:
  WelcomePage();
};

class EmailPage : public WizardPage {
 public:
  EmailPage();
  QLineEdit* Address() const { return address_; }
  QCheckBox* TestOnly() const { return test_; }
  bool validatePage() override;

 private:
  QLineEdit* address_;
  QCheckBox* test_;
};

class DiscPage : public WizardPage {
 public:
  explicit DiscPage(SubmissionWizard* wizard);
  QLineEdit* Title() const { return title_; }
  QLineEdit* Artist() const { return artist_; }
  QLineEdit* Year() const { return year_; }
  QLineEdit* Genre() const { return genre_; }
  QLineEdit* Comment() const { return comment_; }
  QCheckBox* Compilation() const { return compilation_; }
  bool validatePage() override;
  int nextId() const override;

 private:
  QLineEdit *title_, *artist_, *year_, *genre_, *comment_;
  QCheckBox* compilation_;
};

class CategoryPage : public WizardPage {
 public:
  explicit CategoryPage(SubmissionWizard* wizard);
  QComboBox* List() const { return list_; }

 private:
  QComboBox* list_;
};

class CompletePage : public WizardPage {
 public:
  CompletePage();
};
