// Text lookup: every visible text has a text id (1 to 74) and a built-in English form.
#pragma once
#include <string>

// Text ids used by the engine.
enum TextId {
  kTextError = 3,
  kTextNoCd = 4,
  kTextDataTrack = 5,
  kTextTrackN = 6,
  kTextAskFreedb = 7,
  kTextNeedAudioCd = 27,
  kTextNoReadMethod = 28,
  kTextDriveIdentity = 29,
  kTextDriveAddress = 30,
  kTextPassThroughError = 55,
  kTextPassThroughErrorTitle = 56,
};

// The text with the given id in the active language (i18n/language.h), else the built-in English
// text; may contain embedded zero bytes; empty for an unknown id.
std::string GetText(int id);
// The built-in English text with the given id; empty for an unknown id.
std::string BuiltInText(int id);
