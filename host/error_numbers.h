// The error numbers: one name for every text of the error box (ShowError), in number order. A
// number never changes meaning; operations return one and the level that knows the context shows it.
#pragma once

enum ErrorNumber {
  kErrorMainWindow = 1,
  kErrorAspi = 2,
  kErrorConfig = 3,
  kErrorToc = 4,
  kErrorNoDrive = 5,
  kErrorNoAudioTracks = 6,
  kErrorThread = 7,
  kErrorBuffers = 8,
  kErrorOutputModule = 9,
  kErrorRead = 10,
  kErrorEncode = 11,
  kErrorClose = 12,
  kErrorFreedbConnect = 13,
  kErrorFreedbRequest = 14,
  kErrorSockets = 15,
  kErrorPlaylist = 16,
  kErrorCreateDirectory = 17,
  kErrorNoDirectory = 18,
  kErrorSfvCreate = 19,
  kErrorSfvOpen = 20,
  kErrorSaveSettings = 21,
  kErrorSubmission = 22,
  kErrorNoDriveAccess = 23,
  kErrorCount = 23,
};
