/*
 * Gathers a submission's texts from the shared track table and the record of the last read entry,
 * checks them before sending, and maps a genre to a freedb category. The read record is used only
 * when its disc ID text matches the one computed from the TOC passed in.
 */
#include "freedb/submission_texts.h"

#include <cctype>

#include "config/settings_store.h"
#include "disc/tracks.h"
#include "freedb/disc_id.h"
#include "freedb/lookup.h"
#include "i18n/format_text.h"
#include "i18n/text.h"

SubmissionTexts SubmissionTextsFromTrackList(const Toc& msfToc) {
  SubmissionTexts t;
  t.artist = CommonSelectedText(gTrackList, kColArtist);
  t.title = CommonSelectedText(gTrackList, kColAlbum);
  t.year = CommonSelectedText(gTrackList, kColYear);
  t.genre = CommonSelectedText(gTrackList, kColGenre);
  t.comment = CommonSelectedText(gTrackList, kColComment);
  // A text that differs between the selected rows also comes back empty, so a selection with mixed
  // artists becomes a compilation.
  t.compilation = t.artist.empty();
  const FreedbDiscRecord& read = gFreedbDisc;
  const bool sameDisc = read.discId == FreedbDiscIdText(FreedbDiscId(msfToc));
  const bool keptComment = sameDisc && read.discComment.has_value();
  for (int row = 0; row < gTrackList.RowCount(); ++row) {
    t.trackTitles.push_back(gTrackList.GetCell(row, kColTitle));
    std::string comment = gTrackList.GetCell(row, kColComment);
    if (keptComment) {
      // A track without an EXTT line shows the disc comment, which is not its own to submit.
      const bool own = row < static_cast<int>(read.trackCommentRead.size()) && read.trackCommentRead[row];
      // A track whose EXTT line was not read is cleared when it equals the disc comment, so that
      // comment goes out only once, as EXTD.
      if (!own && comment == *read.discComment) comment.clear();
    } else if (!t.comment.empty()) {
      // With no kept disc comment, a shared selected comment becomes EXTD alone and every track
      // comment is cleared.
      comment.clear();
    }
    t.trackComments.push_back(comment);
    t.trackArtists.push_back(gTrackList.GetCell(row, kColArtist));
  }
  if (keptComment) t.comment = *read.discComment;
  t.revision = sameDisc ? read.revision : -1;
  if (sameDisc) t.compilationArtist = read.compilationArtist;
  return t;
}

int CheckSubmissionTexts(const SubmissionTexts& texts) {
  if (texts.email.empty() || texts.email == kDefaultCDDBEmail) return kTextNeedEmail;
  if (texts.title.empty()) return kTextNeedTitle;
  // Each title is compared with the default of its own position: the third row against kTextTrackN
  // formatted with 3.
  for (size_t i = 0; i < texts.trackTitles.size(); ++i)
    if (texts.trackTitles[i] == FormatText(GetText(kTextTrackN), {static_cast<int>(i + 1)})) return kTextDefaultTitle;
  return 0;
}

std::string CategoryForGenre(const std::string& genre) {
  // Only the first 10 characters are compared, which is the length of "soundtrack", the longest
  // category.
  std::string lower = genre.substr(0, 10);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : kFreedbCategories)
    if (lower == name) return name;
  return lower == "new age" ? "newage" : "misc";
}
