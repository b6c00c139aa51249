#include "ui/icons.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

namespace {

struct IconEntry {
  AppIconId Id;
  const char* Name;
  QStyle::StandardPixmap Fallback;
};

const IconEntry kIcons[] = {
    {kIconProgram, "program", QStyle::SP_DriveCDIcon},
    {kIconAudioTrack, "track-audio", QStyle::SP_MediaVolume},
    {kIconDataTrack, "track-data", QStyle::SP_FileIcon},
    {kIconRefresh, "refresh", QStyle::SP_BrowserReload},
    {kIconRip, "rip", QStyle::SP_DialogSaveButton},
    {kIconTag, "tag", QStyle::SP_FileDialogDetailedView},
    {kIconFreedb, "freedb", QStyle::SP_DriveNetIcon},
    {kIconPlay, "play", QStyle::SP_MediaPlay},
    {kIconPause, "pause", QStyle::SP_MediaPause},
    {kIconStop, "stop", QStyle::SP_MediaStop},
    {kIconLogSuccess, "log-success", QStyle::SP_DialogApplyButton},
    {kIconLogError, "log-error", QStyle::SP_MessageBoxCritical},
    {kIconReminder, "reminder", QStyle::SP_MessageBoxQuestion},
};

}  // namespace

QIcon AppIcon(AppIconId id) {
  for (const IconEntry& entry : kIcons) {
    if (entry.Id != id) continue;
    const QString path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry.Name));
    if (QFile::exists(path)) return QIcon(path);
    return QApplication::style()->standardIcon(entry.Fallback);
  }
  return {};
}
