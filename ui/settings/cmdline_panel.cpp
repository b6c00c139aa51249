/*
 * Builds the command-line encoder panel and keeps its profile combo in step with the profile
 * store. ListProfiles reloads the names, and ShowProfile fills the encoder, parameter and
 * extension fields for one name. Save and Delete write through the store at once, then list the
 * profiles again; when either fails, the red failure label appears. Ok stores only the
 * intermediate-file switch and the combo's text, which may be a name that was typed but never
 * saved.
 */
#include "ui/settings/cmdline_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "output/modules/cmdline_profiles.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/link_button.h"
#include "ui/qt_text.h"

namespace {

// Upper limit on the length of the profile name typed into the combo's line edit.
constexpr int kNameChars = 63;
constexpr int kTextSelectEncoderFilter = 36, kTextSelectEncoderTitle = 37;

QPushButton* Button(int id, const char* text, QWidget* parent) {
  auto* button = WithId(new QPushButton(QString::fromLatin1(text), parent), id);
  // Without autoDefault, pressing Enter in one of the panel's fields does not press a profile
  // button.
  button->setAutoDefault(false);
  return button;
}

// The open-file filters of the text list of description/pattern pairs. Programs here have no
// extension, so "*.*" (which would need a dot) becomes "*".
QStringList FileFilters(const QStringList& pairs) {
  QStringList filters;
  // The list holds a description, then a pattern, then the next description, and so on; an odd
  // last item is dropped. For example, the pair "All files (*.*)", "*.*" gives "All files (*)".
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    QString description = pairs[i];
    const QString pattern = pairs[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : pairs[i + 1];
    // The description's own parenthesised pattern is cut off and replaced by the pattern actually
    // used. A '(' at position 0 is kept as text.
    if (const qsizetype open = description.lastIndexOf(QLatin1Char('(')); open > 0)
      description = description.left(open).trimmed();
    filters << QStringLiteral("%1 (%2)").arg(description, pattern);
  }
  return filters;
}

}  // namespace

CmdLinePanel::CmdLinePanel(const Settings& settings, QWidget* parent) : OptionsPanel(parent) {
  SetHelpTopic(this, "cmdline.htm");
  auto* grid = new QGridLayout(this);
  // The panel adds no margin of its own around its grid.
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  // The lambda captures row by reference, so each label goes on the row current when it is called.
  auto label = [&](int id, const char* text) {
    grid->addWidget(WithId(new QLabel(QString::fromLatin1(text), this), id), row, 0);
  };

  label(2007, "Profile:");
  profiles_ = WithId(new QComboBox(this), 2001);
  profiles_->setEditable(true);
  // NoInsert keeps a typed name out of the list. The name reaches SaveProfile only through
  // currentText, and appears as an item only once it is saved.
  profiles_->setInsertPolicy(QComboBox::NoInsert);
  profiles_->lineEdit()->setMaxLength(kNameChars);
  grid->addWidget(profiles_, row, 1);
  auto* profileButtons = new QHBoxLayout;
  QPushButton* save = Button(2005, "Save profile", this);
  QPushButton* make = Button(2014, "New profile", this);
  // deleteButton_ is kept so DeleteProfile can reuse the button's translated text in its question.
  QPushButton* remove = deleteButton_ = Button(2013, "Delete profile", this);
  for (QPushButton* button : {save, make, remove}) profileButtons->addWidget(button);
  profileButtons->addStretch();
  grid->addLayout(profileButtons, ++row, 1, 1, 2);

  ++row;
  label(2008, "Encoder:");
  program_ = WithId(new QLineEdit(this), 2002);
  grid->addWidget(program_, row, 1);
  QPushButton* browse = Button(202, "Browse", this);
  grid->addWidget(browse, row, 2);

  ++row;
  label(2009, "Parameters:");
  params_ = WithId(new QLineEdit(this), 2003);
  grid->addWidget(params_, row, 1, 1, 2);

  ++row;
  label(2010, "File extension:");
  auto* extRow = new QHBoxLayout;
  ext_ = WithId(new QLineEdit(this), 2004);
  ext_->setMaximumWidth(80);
  extRow->addWidget(ext_);
  extRow->addWidget(WithId(new QLabel(QStringLiteral("(like 'mp3', for example)"), this), 2011));
  extRow->addStretch();
  grid->addLayout(extRow, row, 1, 1, 2);

  deleteIntermediate_ = WithId(new QCheckBox(QStringLiteral("Delete intermediate files"), this), 2006);
  deleteIntermediate_->setChecked(settings.CmdDelete != 0);
  grid->addWidget(deleteIntermediate_, ++row, 0, 1, 3);
  auto* note = WithId(new QLabel(QStringLiteral("%1 input file, %2 output file, %3 track number - 1, %4 title, "
                                                "%5 artist, %6 album, %7 year, %8 genre, %9 comment"),
                                 this),
                      2012);
  note->setWordWrap(true);
  grid->addWidget(note, ++row, 0, 1, 3);
  failure_ = WithId(new QLabel(QStringLiteral("The profile file cannot be changed: the name must not be empty nor "
                                              "hold ']' or a line break, and the configuration folder must be "
                                              "writable."),
                               this),
                    2015);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  // Hidden until a save or delete fails; NewProfile hides it again.
  failure_->hide();
  grid->addWidget(failure_, ++row, 0, 1, 3);
  // Example profiles and the placeholders' rules are in the panel's help topic.
  auto* link = WithId(new LinkButton(QStringLiteral("Example profiles"), this), 302);
  grid->addWidget(link, ++row, 0, 1, 3, Qt::AlignHCenter);
  grid->setColumnStretch(1, 1);
  TranslateDialog(this, kCmdLinePanelTemplate);
  // The sheet's pages do not pass on a wrapped text's height for their width, so the note asks for
  // the height it needs at a width of its own.
  for (QLabel* wrapped : {note, failure_}) {
    // Sixty average characters give a width that does not depend on the font or the translation.
    // The minimum height is the one the wrapped text needs at that width.
    const int width = wrapped->fontMetrics().averageCharWidth() * 60;
    wrapped->setMinimumSize(width, wrapped->heightForWidth(width));
  }

  connect(profiles_, &QComboBox::activated, this, [this] { ShowProfile(profiles_->currentText()); });
  connect(save, &QPushButton::clicked, this, &CmdLinePanel::SaveProfile);
  connect(make, &QPushButton::clicked, this, &CmdLinePanel::NewProfile);
  connect(remove, &QPushButton::clicked, this, &CmdLinePanel::DeleteProfile);
  connect(browse, &QPushButton::clicked, this, &CmdLinePanel::Browse);
  connect(link, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("cmdline.htm")); });
  // Listing comes last, so the fields show the stored profile once every control exists.
  ListProfiles(QString::fromUtf8(settings.CmdProfile));
}

void CmdLinePanel::ListProfiles(const QString& selected) {
  profiles_->clear();
  for (const std::string& name : ListCmdProfiles()) profiles_->addItem(Q(name));
  const int index = profiles_->findText(selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // findText gives -1 for an unlisted name, which clears the selection.
  profiles_->setCurrentIndex(index);
  // A name that is not listed stays in the field, with the keys its section may still have.
  if (index < 0) profiles_->setEditText(selected);
  ShowProfile(selected);
}

void CmdLinePanel::ShowProfile(const QString& name) {
  // The fields show whatever the store returns for the name, even a name that is not listed.
  const CmdProfileData profile = ReadCmdProfile(S(name));
  program_->setText(Q(profile.FilePath));
  params_->setText(Q(profile.Params));
  ext_->setText(Q(profile.Ext));
  // Long templates show from their start.
  for (QLineEdit* field : {program_, params_, ext_}) field->setCursorPosition(0);
}

void CmdLinePanel::NewProfile() {
  profiles_->setCurrentIndex(-1);
  profiles_->clearEditText();
  for (QLineEdit* field : {program_, params_, ext_}) field->clear();
  ShowFailure(false);
  profiles_->setFocus();
}

void CmdLinePanel::SaveProfile() {
  const QString name = profiles_->currentText();
  // The profile name and the three field texts are written together as one profile under that
  // name.
  const bool saved = SaveCmdProfile(S(name), {S(program_->text()), S(params_->text()), S(ext_->text())});
  ShowFailure(!saved);
  // The saved profile is selected by its exact name, so a longer name that begins the same is not
  // shown in its place.
  if (saved) ListProfiles(name);
}

void CmdLinePanel::DeleteProfile() {
  const QString name = profiles_->currentText();
  // A typed name that is not listed asks nothing and deletes nothing.
  if (profiles_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) return;
  // The '&' mnemonic marker is removed from the button text, so the question reads, for example,
  // Delete profile: "mp3"?
  const QString question = QStringLiteral("%1: \"%2\"?").arg(deleteButton_->text().remove(QLatin1Char('&')), name);
  if (QMessageBox::question(this, windowTitle(), question) != QMessageBox::Yes) return;
  const bool deleted = DeleteCmdProfile(S(name));
  ShowFailure(!deleted);
  // The count is taken before listing again, so it still includes the deleted profile. More than
  // one means others remain, and the first of them is shown; otherwise the field is left empty.
  if (deleted) ListProfiles(profiles_->count() > 1 ? Q(ListCmdProfiles().front()) : QString());
}

void CmdLinePanel::Browse() {
  const QStringList filters = FileFilters(TextList(kTextSelectEncoderFilter));
  QFileDialog dialog(this, Text(kTextSelectEncoderTitle));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // The last filter is preselected.
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.back());
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    program_->setText(dialog.selectedFiles().front());
}

void CmdLinePanel::ShowFailure(bool failed) { failure_->setVisible(failed); }

void CmdLinePanel::Ok(Settings& settings) {
  settings.CmdDelete = deleteIntermediate_->isChecked();
  // The profile files have already been written by Save and Delete. Only the name is kept here,
  // together with the switch.
  SetTextField(settings.CmdProfile, S(profiles_->currentText()).c_str());
}
