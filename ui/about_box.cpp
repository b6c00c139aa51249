/*
 * Builds the About dialog: a header band, then a picture beside a column of wrapped labels and
 * link buttons, then an OK button. Each control is tagged with a control id through WithId, so
 * that TranslateDialog, called last, can replace its text from the active language's section for
 * template 1200. The translator's name is the one text that comes from the language file's General
 * section instead, and Translator() hands out that label.
 */
#include "ui/about_box.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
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
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new DialogHeader(QStringLiteral("Brindleworth 1.4"), kIconProgram, this));
  auto* body = new QHBoxLayout;
  auto* picture = WithId(new QLabel(this), 105);
  picture->setPixmap(AppIcon(kIconAboutPicture).pixmap(QSize(120, 240)));
  picture->setAlignment(Qt::AlignTop);
  body->addWidget(picture);
  auto* layout = new QVBoxLayout;
  body->addLayout(layout, 1);
  outer->addLayout(body);
  // Creates a word-wrapped label tagged with id, appends it to the right-hand column and returns
  // it, so a caller can keep the label for later changes.
  auto add = [&](const QString& text, int id) {
    auto* label = WithId(new QLabel(text, this), id);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  add(QStringLiteral("Version 1.4\nCopyright \u00a9 The Brindleworth developers."), 65535);
  add(QStringLiteral("Parts of this program are based on cdparanoia, whose source code is available under the GNU "
                     "General Public License version 2."),
      1206);
  // The translator's credit, only while a language file is active.
  QLabel* translation = add(QStringLiteral("Translation:"), 1207);
  translator_ = add(QString(), 1204);
  // An empty result hides both the "Translation:" heading and the name label; both stay in the
  // dialog, just invisible.
  const auto translator = LanguageValue("General", "Translator", 128);
  if (translator) translator_->setText(Q(*translator));
  translation->setVisible(translator.has_value());
  translator_->setVisible(translator.has_value());
  const struct {
    int Id;
    const char* Text;
    const char* Url;
  } links[] = {{1201, "Web site", "https://brindleworth.example.org/"},
               {1202, "Information", "mailto:info@brindleworth.example.org"},
               {1203, "Bug reports", "mailto:bugs@brindleworth.example.org"},
               {1205, "cdparanoia web site", "https://www.xiph.org/paranoia/"}};
  for (const auto& link : links) {
    auto* button = WithId(new LinkButton(QString::fromLatin1(link.Text), this), link.Id);
    const QUrl url(QString::fromLatin1(link.Url));
    // The lambda captures its own copy of the url, so each button opens its own address after the
    // loop and the local array are gone.
    connect(button, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    layout->addWidget(button, 0, Qt::AlignRight);
  }
  layout->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  WithId(buttons->button(QDialogButtonBox::Ok), 1);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  outer->addWidget(buttons);
  // Must follow the building of every control: it reaches only the children that exist when it is
  // called.
  TranslateDialog(this, kAboutTemplate);
  setMinimumWidth(520);
}
