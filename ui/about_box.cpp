#include "ui/about_box.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "i18n/language.h"
#include "platform/text_util.h"
#include "ui/dialog_header.h"
#include "ui/dialog_text.h"
#include "ui/link_button.h"
#include "ui/qt_text.h"

namespace {
constexpr int kAboutTemplate = 1200;
}

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("About..."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new DialogHeader(QStringLiteral("Brindleworth 1.4"), kIconProgram, this));
  auto add = [&](const QString& text, int id) {
    auto* label = WithId(new QLabel(text, this), id);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  add(QStringLiteral("Version 1.4\nCopyright \u00a9 The Brindleworth developers."), 65535);
  add(QStringLiteral("A desktop audio-CD ripper: fast or error-correcting reads, names from freedb, CD-Text and "
                     "a local cache, and many output formats."),
      1206);
  add(QStringLiteral("Parts of this program are based on cdparanoia, whose source code is available under the GNU "
                     "General Public License version 2."),
      1207);
  translator_ = add(QString(), 1204);
  if (auto translator = LanguageValue("General", "Translator", 128)) translator_->setText(Q(*translator));
  const struct {
    int Id;
    const char* Text;
    const char* Url;
  } links[] = {{1201, "brindleworth.example.org", "https://brindleworth.example.org/"},
               {1202, "info@brindleworth.example.org", "mailto:info@brindleworth.example.org"},
               {1203, "bugs@brindleworth.example.org", "mailto:bugs@brindleworth.example.org"},
               {1205, "cdparanoia on the web", "https://www.xiph.org/paranoia/"}};
  for (const auto& link : links) {
    auto* button = WithId(new LinkButton(QString::fromLatin1(link.Text), this), link.Id);
    const QUrl url(QString::fromLatin1(link.Url));
    connect(button, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    layout->addWidget(button, 0, Qt::AlignRight);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  WithId(buttons->button(QDialogButtonBox::Ok), 1);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  TranslateDialog(this, kAboutTemplate);
  setMinimumWidth(420);
}
