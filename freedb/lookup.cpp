/*
 * Runs one freedb lookup. FreedbQuery finds the entry's category and id, then FreedbRead fetches
 * the entry into the result, while status texts and error boxes go through the host.
 * MakeFreedbLookupPlan copies the settings a lookup needs before it starts.
 */
#include "freedb/lookup.h"

#include "freedb/read.h"
#include "host/host.h"
#include "i18n/text.h"

FreedbDiscRecord gFreedbDisc;

void ShowFreedbError(int number, const std::string& serverLine) {
  if (serverLine.empty())
    ShowError(number);
  else
    GetHost().ShowMessage(GetText(kTextError), ErrorText(number) + "\n" + serverLine, MessageIcon::Error);
}

FreedbLookupPlan MakeFreedbLookupPlan() {
  FreedbLookupPlan plan;
  plan.Server = gSettings;
  plan.Silent = gSettings.CDDBSilent != 0;
  plan.CompilationDetect = gSettings.CompilationDetect != 0;
  plan.AutoSave = gSettings.AutoSaveCDDBResult != 0;
  return plan;
}

FreedbLookupResult FreedbLookup(const FreedbLookupPlan& plan, const Toc* msfToc, const std::atomic<bool>* cancel) {
  Host& host = GetHost();
  host.SetStatusText(GetText(kTextQuerying));
  FreedbLookupResult result;
  FreedbDisc& disc = result.Disc;
  result.Code = msfToc ? FreedbQuery(plan.Server, *msfToc, &disc, cancel) : kQueryNoToc;
  // A cancel seen after the query overrides whatever code the query returned, so a cancelled
  // exchange never shows a connection error.
  if (cancel && cancel->load()) result.Code = kQueryCancelled;
  switch (result.Code) {
    case kQueryFound: break;
    case kQueryNoMatch:
      if (!plan.Silent)
        host.ShowMessage(GetText(kTextFreedbRequest), GetText(kTextNoInformation), MessageIcon::Information);
      return result;
    case kQueryCancelled: return result;
    // Only a bad response carries the server's own refusal line; every other code shows its plain
    // error text.
    case kQueryBadResponse: ShowFreedbError(result.Code, disc.refusal); return result;
    default: ShowError(result.Code); return result;
  }

  host.SetStatusText(GetText(kTextReading));
  std::string refusal;
  // 210 is the read's success status. Any other value is shown as a bad response, unless cancel
  // was set meanwhile, in which case the lookup ends quietly.
  if (FreedbRead(plan.Server, disc.discId, disc.category, plan.CompilationDetect, &result.Entry, &refusal, cancel) !=
      210) {
    if (cancel && cancel->load()) {
      result.Code = kQueryCancelled;
      return result;
    }
    ShowFreedbError(kQueryBadResponse, refusal);
    result.Code = kQueryBadResponse;
  }
  return result;
}
