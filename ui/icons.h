// The program's pictures (ui/resources/icons.qrc) by the resource numbers the dialogs use.
#pragma once
#include <QIcon>

enum AppIconId {
  kIconProgram = 100,
  kIconAudioTrack = 101,
  kIconDataTrack = 102,
  kIconRefresh = 114,
  kIconRip = 115,
  kIconTag = 113,
  kIconFreedb = 107,
  kIconPlay = 1090,
  kIconPause = 1091,
  kIconStop = 1092,
  kIconLogSuccess = 112,
  kIconLogError = 116,
  kIconReminder = 105,
  kIconAboutPicture = 1050,
  kIconSplashPicture = 1080,
  // The two images of the CD Drives page's features list.
  kIconFeatureUnsupported = 1110,
  kIconFeatureSupported = 1111,
  kIconWizardPicture = 1060,  // the side picture of the submission wizard's first and last page
  // A track's verdict, best to worst, in the verdicts' order.
  kIconVerdictAccurate = 1120,
  kIconVerdictConsistent = 1121,
  kIconVerdictUnverified = 1122,
  kIconVerdictSuspicious = 1123,
  kIconVerdictFailed = 1124,
};

QIcon AppIcon(AppIconId id);
