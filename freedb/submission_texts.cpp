#include "freedb/submission_texts.h"

#include "disc/tracks.h"
#include "freedb/disc_id.h"
#include "freedb/lookup.h"
#include "i18n/format_text.h"
#include "i18n/text.h"

SubmissionTexts SubmissionTextsFromTrackList(const Toc& msfToc) {
  SubmissionTexts t;
  t.artist = CommonSelectedText(kColArtist);
  t.title = CommonSelectedText(kColAlbum);
  t.year = CommonSelectedText(kColYear);
  t.genre = CommonSelectedText(kColGenre);
  t.comment = CommonSelectedText(kColComment);
  t.compilation = t.artist.empty();
  for (int row = 0; row < gTrackList.RowCount(); ++row) {
    t.trackTitles.push_back(gTrackList.GetCell(row, kColTitle));
    t.trackComments.push_back(t.comment.empty() ? gTrackList.GetCell(row, kColComment) : std::string());
    t.trackArtists.push_back(gTrackList.GetCell(row, kColArtist));
  }
  t.revision = gFreedbDisc.discId == FreedbDiscIdText(FreedbDiscId(msfToc)) ? gFreedbDisc.revision : -1;
  return t;
}

int CheckSubmissionTexts(const SubmissionTexts& texts) {
  if (texts.email.empty()) return kTextNeedEmail;
  if (texts.title.empty()) return kTextNeedTitle;
  for (size_t i = 0; i < texts.trackTitles.size(); ++i)
    if (texts.trackTitles[i] == FormatText(GetText(kTextTrackN), {static_cast<int>(i + 1)})) return kTextDefaultTitle;
  return 0;
}
