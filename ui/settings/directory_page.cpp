/*
 * Builds the Directory page. Its path field always shows a base folder run through the folder
 * template, both at load and after Browse. Apply stores the field's text as it stands, edits
 * included.
 */
#include "ui/settings/directory_page.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "i18n/text.h"
#include "naming/folders.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"

namespace {

constexpr int kTemplate = 200;

// The base folder with the folder template expanded; an empty base means the user's music folder,
// since a desktop program has no meaningful current folder.
QString Composed(const QString& base) {
  // The composed text goes through a buffer the size of OutputDir, so the result fits the field it
  // is stored in. When ComposeOutputFolder fails, the base folder is shown unexpanded.
  const QString folder = base.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MusicLocation) : base;
  char out[sizeof Settings::OutputDir];
  return ComposeOutputFolder(gSettings, gTrackList, S(folder).c_str(), out, sizeof out) ? QString::fromUtf8(out)
                                                                                        : folder;
}

}  // namespace

DirectoryPage::DirectoryPage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "directory.htm");
  QVBoxLayout* layout = PageLayout(this, "Output Directory");
  auto* row = new QHBoxLayout;
  row->addWidget(WithId(new QLabel(QStringLiteral("Path:"), this), 203));
  path_ = WithId(new QLineEdit(Composed(Q(settings.BaseOutDir)), this), 201);
  // One character is left for the terminating zero of OutputDir.
  path_->setMaxLength(static_cast<int>(sizeof Settings::OutputDir) - 1);
  row->addWidget(path_, 1);
  auto* browse = WithId(new QPushButton(QStringLiteral("Browse"), this), 202);
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  row->addWidget(browse);
  layout->addLayout(row);
  layout->addStretch();
  TranslateDialog(this, kTemplate);
}

void DirectoryPage::Browse() {
  const QString folder = QFileDialog::getExistingDirectory(this, Text(kTextSelectFolder), path_->text());
  // A cancelled dialog returns an empty string and changes nothing. A chosen folder is composed
  // with the template again.
  if (!folder.isEmpty()) path_->setText(Composed(folder));
}

// The text is stored into OutputDir, not BaseOutDir.
void DirectoryPage::Apply(Settings& settings) { SetTextField(settings.OutputDir, S(path_->text()).c_str()); }
