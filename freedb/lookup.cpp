#include "freedb/lookup.h"

#include "config/settings.h"
#include "disc/cdplayer_ini.h"
#include "disc/track_list.h"
#include "freedb/entry.h"
#include "freedb/query.h"
#include "freedb/read.h"
#include "host/host.h"
#include "i18n/text.h"

FreedbDiscRecord gFreedbDisc;

namespace {

std::string Text(const std::optional<std::string>& field) { return field.value_or(std::string()); }

// Writes an entry's texts into every row of the track table; the category stands in for a
// missing genre.
void FillTrackList(const FreedbEntry& entry, const std::string& category) {
  for (int r = 0; r < gTrackList.RowCount() && r < kEntryMaxTracks; ++r) {
    gTrackList.SetCell(r, kColTitle, Text(entry.title[r]));
    gTrackList.SetCell(r, kColArtist, entry.compilation ? Text(entry.trackArtist[r]) : Text(entry.artist));
    gTrackList.SetCell(r, kColAlbum, Text(entry.album));
    gTrackList.SetCell(r, kColYear, Text(entry.year));
    gTrackList.SetCell(r, kColGenre, entry.genre && !entry.genre->empty() ? *entry.genre : category);
    gTrackList.SetCell(r, kColComment, entry.trackComment[r] ? *entry.trackComment[r] : Text(entry.discComment));
  }
}

FreedbDiscRecord RecordOf(const FreedbDisc& disc, const FreedbEntry& entry) {
  FreedbDiscRecord record{disc.category, disc.discId, entry.revision < 0 ? 0 : entry.revision, {}, {}, {}};
  if (entry.compilation) record.compilationArtist = entry.artist.value_or("");
  record.discComment = entry.discComment;
  for (const auto& comment : entry.trackComment) record.trackCommentRead.push_back(comment.has_value());
  return record;
}

}  // namespace

void ShowFreedbError(int number, const std::string& serverLine) {
  if (serverLine.empty())
    ShowError(number);
  else
    GetHost().ShowMessage(GetText(kTextError), ErrorText(number) + "\n" + serverLine, MessageIcon::Error);
}

int FreedbLookup(const Toc* msfToc) {
  Host& host = GetHost();
  host.SetStatusText(GetText(kTextQuerying));
  FreedbDisc disc;
  int result = msfToc ? FreedbQuery(*msfToc, &disc) : kQueryNoToc;
  switch (result) {
    case kQueryFound: break;
    case kQueryNoMatch:
      if (!gSettings.CDDBSilent)
        host.ShowMessage(GetText(kTextFreedbRequest), GetText(kTextNoInformation), MessageIcon::Information);
      host.UpdateSelectionInfo();
      return result;
    case kQueryCancelled: host.UpdateSelectionInfo(); return result;
    case kQueryBadResponse:
      ShowFreedbError(result, disc.refusal);
      host.UpdateSelectionInfo();
      return result;
    default:
      ShowError(result);
      host.UpdateSelectionInfo();
      return result;
  }

  host.SetStatusText(GetText(kTextReading));
  FreedbEntry entry;
  std::string refusal;
  if (FreedbRead(disc.discId, disc.category, gSettings.CompilationDetect != 0, &entry, &refusal) != 210) {
    ShowFreedbError(kQueryBadResponse, refusal);
    host.UpdateSelectionInfo();
    return kQueryBadResponse;
  }
  host.RunOnUiThread([&] {
    FillTrackList(entry, disc.category);
    gFreedbDisc = RecordOf(disc, entry);
    if (gSettings.AutoSaveCDDBResult) SaveCdPlayerEntry();
  });
  host.UpdateSelectionInfo();
  return kQueryFound;
}
