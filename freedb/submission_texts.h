// What a submission starts from: the disc's texts as the track table holds them, and the checks
// they must pass before they may be sent.
#pragma once
#include "freedb/submission.h"

// The texts of every row of gTrackList, selected rows deciding the disc texts: artist, title,
// year, genre and comment are the text every selected row shares (empty when they differ); an
// empty artist makes a compilation. Track comments are the rows' comments, unless all selected
// rows share one non-empty comment, which is then the disc comment alone. When the entry last read
// was read for this disc (msfToc), its revision, its EXTD (the disc comment, which tracks with EXTT
// lines never show) and a compilation's disc artist are kept; otherwise the revision is -1.
SubmissionTexts SubmissionTextsFromTrackList(const Toc& msfToc);

// 0 when the texts may be sent; otherwise the text id of the first problem: 52 (no e-mail
// address, or the settings' placeholder address), 53 (no disc title) or 54 (a track still holds its default title
// "Track %d" of its own position).
int CheckSubmissionTexts(const SubmissionTexts& texts);

// The category a genre suggests: the category named like the genre's first 10 characters in any
// case, "newage" for "new age", otherwise "misc".
std::string CategoryForGenre(const std::string& genre);
