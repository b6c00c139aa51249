// Text lookup: every visible text has a text id (1 to 74 as language files know them, 75 on for the MusicBrainz client) and a built-in English form.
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
  kTextNoInformation = 40,
  kTextMusicBrainzQuerying = 75,
  kTextMusicBrainzRequest = 76,
  kTextMusicBrainzNoConnection = 77,
  kTextMusicBrainzBadResponse = 78,
  kTextMusicBrainzReleases = 79,
};

// The text with the given id (may contain embedded zero bytes); empty for an unknown id.
std::string GetText(int id);
