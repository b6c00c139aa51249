/*
 * Maps the icon ids to paths in the compiled-in resources through a linear search of a table, and
 * registers the resources once, the first time any icon is asked for.
 */
#include "ui/icons.h"

#include <QString>

namespace {

struct IconEntry {
  AppIconId Id;
  const char* Path;  // in ui/resources/icons.qrc
};

// Order does not matter; each id should appear once, since the search returns the first match.
const IconEntry kIcons[] = {
    {kIconProgram, ":/app/brindleworth.svg"},
    {kIconAudioTrack, ":/tracks/audio.svg"},
    {kIconDataTrack, ":/tracks/data.svg"},
    {kIconRefresh, ":/toolbar/refresh.svg"},
    {kIconRip, ":/toolbar/rip.svg"},
    {kIconTag, ":/toolbar/id3-tag.svg"},
    {kIconFreedb, ":/toolbar/freedb.svg"},
    {kIconPlay, ":/player/play.svg"},
    {kIconPause, ":/player/pause.svg"},
    {kIconStop, ":/player/stop.svg"},
    {kIconLogSuccess, ":/joblog/ok.svg"},
    {kIconLogError, ":/joblog/error.svg"},
    {kIconReminder, ":/links/download.svg"},
    {kIconAboutPicture, ":/pictures/about.svg"},
    {kIconSplashPicture, ":/pictures/splash.svg"},
    {kIconFeatureUnsupported, ":/features/unsupported.svg"},
    {kIconFeatureSupported, ":/features/supported.svg"},
    {kIconWizardPicture, ":/pictures/wizard.svg"},
    {kIconVerdictAccurate, ":/verdicts/accurate.svg"},
    {kIconVerdictConsistent, ":/verdicts/consistent.svg"},
    {kIconVerdictUnverified, ":/verdicts/unverified.svg"},
    {kIconVerdictSuspicious, ":/verdicts/suspicious.svg"},
    {kIconVerdictFailed, ":/verdicts/failed.svg"},
};

}  // namespace

QIcon AppIcon(AppIconId id) {
  // The resources live in a static library: nothing else would make the linker keep them.
  static const bool loaded = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)loaded;
  for (const IconEntry& entry : kIcons)
    if (entry.Id == id) return QIcon(QString::fromLatin1(entry.Path));
  // An id missing from the table gives an empty icon.
  return {};
}
