/*
 * Shows check boxes for the playlist, the SFV report, the rip log and the cue sheet made after a
 * job, one box per setting. The constructor builds the boxes, applies the dialog text, and then
 * checks each box from its setting. Apply copies each box's state back, with no checks between
 * them.
 */
#include "ui/settings/post_process_page.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/help.h"

PostProcessPage::PostProcessPage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "postprocess.htm");
  QVBoxLayout* layout = PageLayout(this, "Post-Processing");
  playlist_ = WithId(new QCheckBox(QStringLiteral("Generate WinAmp playlist (*.m3u)"), this), 501);
  sfv_ = WithId(new QCheckBox(QStringLiteral("Generate Win-Sfv check sum report (*.sfv)"), this), 502);
  ripLog_ = WithId(new QCheckBox(QStringLiteral("Write a rip log with each track's verdict (*.log)"), this), 503);
  cueSheet_ = WithId(new QCheckBox(QStringLiteral("Write a cue sheet (*.cue)"), this), 504);
  // The initializer list fixes the order in which the boxes stack in the layout, above the
  // stretch.
  for (QCheckBox* box : {playlist_, sfv_, ripLog_, cueSheet_}) layout->addWidget(box);
  layout->addStretch();
  TranslateDialog(this, 500);
  playlist_->setChecked(settings.Playlist);
  sfv_->setChecked(settings.SFV);
  ripLog_->setChecked(settings.RipLog);
  cueSheet_->setChecked(settings.CueSheet);
}

void PostProcessPage::Apply(Settings& settings) {
  settings.Playlist = playlist_->isChecked();
  settings.SFV = sfv_->isChecked();
  settings.RipLog = ripLog_->isChecked();
  settings.CueSheet = cueSheet_->isChecked();
}
