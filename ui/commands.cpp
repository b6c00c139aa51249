/*
 * Dispatches command ids to dialogs, track-list operations and drive commands. Most cases change
 * gTrackList and then call Model()->Sync(), so the view shows the change. Before the switch,
 * IsGuardedCommand and IsNoDisc turn the disc-bound commands into no-ops while no disc is shown.
 */
#include "ui/commands.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

#include "app/disc_texts.h"
#include "app/online_lookup.h"
#include "app/settings_session.h"
#include "config/settings.h"
#include "disc/cd_text.h"
#include "disc/cdplayer_ini.h"
#include "disc/track_editing.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "host/error_numbers.h"
#include "host/host.h"
#include "i18n/language.h"
#include "i18n/text.h"
#include "platform/paths.h"
#include "ui/about_box.h"
#include "ui/cd_player.h"
#include "ui/freedb/submission_wizard.h"
#include "ui/help.h"
#include "ui/languages.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/progress_dialog.h"
#include "ui/qt_text.h"
#include "ui/settings/config_sheet.h"
#include "ui/settings/rip_sheet.h"
#include "ui/tag_editor.h"
#include "ui/track_list_view.h"
#include "ui/verify_dialog.h"

namespace {

// Sync runs even when RefreshDisc fails, so the view shows whatever the list holds afterwards.
void Refresh(MainWindow& window, int mode) {
  if (!RefreshDisc(mode)) ShowError(kErrorToc);
  window.Model()->Sync();
}

void Rename(MainWindow& window) {
  TrackListView* view = window.TrackView();
  view->setFocus();
  // The focused row is added to the current selection, or every row is selected when no row has
  // focus. Editing then starts at the first selected row, which can lie above the focused one.
  const int focused = view->currentIndex().row();
  if (focused >= 0)
    gTrackList.SetSelected(focused, true);
  else
    gTrackList.SelectAll(true);
  window.Model()->Sync();
  view->EditTitle(gTrackList.NextSelected(-1));
}

void Configure(MainWindow& window) {
  // A cancelled sheet returns before ShowDriveTitle; every other outcome updates the drive title.
  switch (ShowConfigSheet(&window)) {
    case ConfigOutcome::Cancelled: return;
    case ConfigOutcome::Kept: break;
    case ConfigOutcome::DriveChanged: Refresh(window, kRefreshToc); break;
    case ConfigOutcome::Reset:
      if (!ResetProgramSettings()) ShowError(kErrorToc);
      window.Model()->Sync();
      break;
  }
  window.ShowDriveTitle();
}

void Rip(MainWindow& window) {
  const bool requested = ShowRipSheet(&window);
  // An empty selection becomes a full one even when the sheet was cancelled, and the view is
  // synced either way.
  if (!gTrackList.SelectedCount()) gTrackList.SelectAll(true);
  window.Model()->Sync();
  if (!requested) return;
  // Playback stops before the rip job starts; the progress dialog lives only for the RunJob call.
  window.Player().Stop();
  ProgressDialog dialog(&window);
  dialog.RunJob();
}

}  // namespace

bool IsGuardedCommand(int id) {
  switch (id) {
    case kCmdTagEditor:
    case kCmdSelectAll:
    case kCmdInvert:
    case kCmdCopy:
    case kCmdRip:
    case kCmdFreedb:
    case kCmdSaveTracklist:
    case kCmdEject:
    case kCmdPlay:
    case kCmdStop:
    case kCmdPause:
    case kCmdSubmit:
    case kCmdCdText: return true;
    default: return false;
  }
}

void RunCommand(MainWindow& window, int id) {
  // Selects every row before the no-disc check, so the selection changes even when Submit then
  // does nothing.
  if (id == kCmdSubmit) gTrackList.SelectAll(true);
  if (IsGuardedCommand(id) && IsNoDisc()) return;
  switch (id) {
    case kCmdVerify: RunVerifyCommand(&window); break;
    case kCmdExit: window.close(); break;
    case kCmdTagEditor: {
      TagEditor editor(&window);
      if (editor.exec() == QDialog::Accepted) window.Model()->Sync();
      break;
    }
    case kCmdRename: Rename(window); break;
    case kCmdSelectAll:
      gTrackList.SelectAll(true);
      window.Model()->Sync();
      break;
    case kCmdInvert:
      InvertSelection(gTrackList);
      window.Model()->Sync();
      break;
    case kCmdCopy: QApplication::clipboard()->setText(Q(TrackListText(gTrackList))); break;
    case kCmdRip: Rip(window); break;
    case kCmdRefresh: Refresh(window, kRefreshToc); break;
    case kCmdFullToc: Refresh(window, kRefreshFullToc); break;
    case kCmdFreedb:
      if (!StartOnlineLookup()) ShowError(kErrorThread);
      break;
    case kCmdConfiguration: Configure(window); break;
    case kCmdSubmit: {
      window.Model()->Sync();
      SubmissionWizard wizard(&window);
      wizard.exec();
      break;
    }
    case kCmdAbout: {
      AboutBox about(&window);
      about.exec();
      break;
    }
    // The program's own pages are those of its help.
    case kCmdHomepage: ShowHelp(QString()); break;
    case kCmdSaveTracklist: SaveCdPlayerEntry(); break;
    case kCmdEject:
      window.Player().Stop();
      CancelOnlineLookup();  // its texts would belong to the disc that leaves
      StartStopUnit(gSettings.Drive, 1, 0);
      // Rereads the TOC so the list shows the emptied drive. A failure here shows no error, unlike
      // in Refresh.
      RefreshDisc(kRefreshToc);
      window.Model()->Sync();
      break;
    case kCmdHelpTopics: ShowHelp(QString()); break;
    case kCmdLoad: StartStopUnit(gSettings.Drive, 1, 1); break;
    case kCmdPlay: window.Player().Play(); break;
    case kCmdStop: window.Player().Stop(); break;
    case kCmdPause: window.Player().Pause(); break;
    case kCmdSwap:
      SwapTitleArtist(gTrackList);
      window.Model()->Sync();
      break;
    case kCmdCdText:
      ReadCdText();
      window.Model()->Sync();
      break;
    default:
      // Language ids run from kCmdEnglish to kCmdEnglish + kMaxLanguageFiles inclusive. For
      // example, kCmdEnglish + 3 calls SwitchLanguage with index 3, and kCmdEnglish itself passes
      // 0.
      if (id >= kCmdEnglish && id <= kCmdEnglish + kMaxLanguageFiles) SwitchLanguage(window, id - kCmdEnglish);
  }
}
