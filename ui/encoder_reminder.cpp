/*
 * Builds the welcome dialog shown when no MP3 encoder loads. Yes opens the encoder download
 * address and accepts, and No rejects. The check box writes its state into both gSettings and
 * gStoredSettings on every toggle, so the choice holds however the dialog is then closed.
 * NoMp3EncoderFound decides whether the dialog is wanted at all.
 */
#include "ui/encoder_reminder.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/settings_session.h"
#include "config/settings.h"
#include "platform/library_loader.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/links.h"

namespace {
constexpr int kReminderTemplate = 1300;
}

bool NoMp3EncoderFound() {
  std::string error;
  // The && stops at the first library that loads, so lame_enc is tried only after bladeenc fails.
  // The result is true only when both fail, and the error text is filled but not read here.
  return !LoadLibraryFile("bladeenc.dll", &error) && !LoadLibraryFile("lame_enc.dll", &error);
}

EncoderReminder::EncoderReminder(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Welcome to Brindleworth!"));
  SetHelpTopic(this, "");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = WithId(new QLabel(this), 105);
  icon->setPixmap(AppIcon(kIconReminder).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  top->addWidget(icon);
  auto* texts = new QVBoxLayout;
  // Each pair gives a label's control id and its English text, which TranslateDialog may replace
  // later.
  for (const auto& [id, text] :
       {std::pair{1301,
                  "In order to unleash the full power of Brindleworth, you should download an MP3 encoder "
                  "if you want to make MP3s with Brindleworth."},
        std::pair{1302,
                  "Due to patent restrictions, MP3 encoders can not be distributed together with "
                  "Brindleworth. They are freely available on the Internet however.\nDo you want to go to a "
                  "site where you can download an MP3 encoder now?"}}) {
    auto* label = WithId(new QLabel(QString::fromLatin1(text), this), id);
    label->setWordWrap(true);
    texts->addWidget(label);
  }
  top->addLayout(texts, 1);
  layout->addLayout(top);
  dontAsk_ = WithId(new QCheckBox(QStringLiteral("Don't ask me again"), this), 1303);
  // The box starts checked when NoEncoderRemind is already nonzero.
  dontAsk_->setChecked(gSettings.NoEncoderRemind != 0);
  connect(dontAsk_, &QCheckBox::toggled, this,
          [](bool on) { gSettings.NoEncoderRemind = gStoredSettings.NoEncoderRemind = on ? 1 : 0; });
  layout->addWidget(dontAsk_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
  // Ids 1 and 2 let the language file translate the Yes and No buttons.
  WithId(buttons->button(QDialogButtonBox::Yes), 1);
  WithId(buttons->button(QDialogButtonBox::No), 2);
  connect(buttons->button(QDialogButtonBox::Yes), &QPushButton::clicked, this, [this] {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kEncoderDownloadUrl)));
    accept();
  });
  connect(buttons->button(QDialogButtonBox::No), &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  TranslateDialog(this, kReminderTemplate);
  setMinimumWidth(440);
}
