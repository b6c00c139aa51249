// How the desktop program shows a track's verdict: an icon of its own for each, its word in the
// active language, and the line of the job log that names the track, the verdict and the reasons.
#pragma once
#include <QIcon>
#include <QString>

#include "rip/track_verdict.h"

QIcon VerdictIcon(TrackVerdict verdict);
// "accurate", "consistent", "unverified", "suspicious" or "failed", or the language file's word.
QString VerdictName(TrackVerdict verdict);
// "Track 3: suspicious — 3 sectors unreadable at 1:14.20-1:14.23; ..." (the reasons as the engine
// wrote them).
QString VerdictRowText(const RipTrackResult& track);
// A text of the progress dialog's section of the language file, else the built-in English one.
QString ProgressText(int controlId, const char* english);
