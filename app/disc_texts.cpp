/*
 * Refreshes the TOC and, for a new disc, fills the track texts from the first source that has
 * them. It then reports any pass-through error left from the reads.
 */
#include "app/disc_texts.h"

#include "app/online_lookup.h"
#include "config/settings.h"
#include "disc/cd_text.h"
#include "disc/cdplayer_ini.h"
#include "drive/pass_through.h"
#include "host/host.h"
#include "i18n/text.h"

namespace {

void LookForDiscTexts(OnlineTexts online) {
  // Each source returns as soon as it filled the rows, so later sources, and the online lookup,
  // are skipped.
  if (gSettings.CDPlayerINI && LoadCdPlayerEntry()) return;
  if (gSettings.CDText && ReadCdText() > 0) return;
  if (online == OnlineTexts::kNone || gSettings.CDDBQueryMode == 0) return;
  // In mode 2 the user is asked first, and a no ends the search without a lookup.
  if (gSettings.CDDBQueryMode == 2 && !GetHost().AskYesNo("Brindleworth", GetText(kTextAskFreedb))) return;
  if (!StartOnlineLookup()) ShowError(kErrorThread);
}

}  // namespace

int RefreshDisc(int mode, OnlineTexts online) {
  const RefreshResult result = RefreshToc(mode);
  if (result == kRefreshNewDisc) LookForDiscTexts(online);
  // A CD-Text read that failed on the way leaves its system error, shown like the TOC's.
  if (int code = TakePassThroughError()) ShowPassThroughError(code);
  // Only a failed refresh gives 0; no disc, or an unchanged one, gives 1.
  return result == kRefreshFailed ? 0 : 1;
}
