/*
 * Pictures the matches dialog twice, with freedb rows and with MusicBrainz rows given as
 * tab-separated strings. It then pictures each submission wizard page, building a fresh wizard per
 * page started at that page. The global settings get a closed local port as server and an e-mail
 * address, with every track selected, and are restored at the end.
 */
#include "tools/screenshots/freedb_shots.h"

#include <QLineEdit>
#include <QProgressBar>

#include "config/settings.h"
#include "disc/track_list.h"
#include "ui/freedb/matches_dialog.h"
#include "ui/freedb/submission_wizard.h"
#include "ui/freedb/submit_pages.h"
#include "ui/freedb/wizard_pages.h"
#include "ui/main_window.h"

void ShootFreedbDialogs(MainWindow& main, const std::function<void(QWidget*, const char*)>& save) {
  {
    MatchesDialog dialog(
        &main, RowChoice::FreedbMatches,
        {"Demo Works\tThe Synthetic Quartet\tmisc\t2b02d004",
         "Demo Works (Remastered)\tThe Synthetic Quartet\trock\t2b02d004", "Quartets\tVarious\tclassical\t2b02d004"},
        0);
    save(&dialog, "freedb-matches");
  }
  {
    MatchesDialog dialog(&main, RowChoice::MusicBrainzReleases,
                         {"The Synthetic Quartet\tDemo Works\t2004\tGB\tNorthern Records",
                          "The Synthetic Quartet\tDemo Works\t2011\tDE\tSüdklang", "Various\tQuartets\t\tXE\t"},
                         0);
    save(&dialog, "musicbrainz-releases");
  }

  // No page may reach a server: the submitting page is shown before its exchange would start, and
  // a closed local port stands in for the server all the same.
  const Settings kept = gSettings;
  SetTextField(gSettings.CDDBServer, "127.0.0.1:1");
  SetTextField(gSettings.CDDBEmail, "someone@example.org");
  gTrackList.SelectAll(true);
  const char* names[] = {"wizard-1-welcome", "wizard-2-email", "wizard-3-disc",       "wizard-4-category",
                         "wizard-5-tracks",  "wizard-6-ready", "wizard-7-submitting", "wizard-8-complete"};
  // names is indexed by page id, which holds only while kWelcome is 0 and the ids follow the
  // names' order.
  for (int page = SubmissionWizard::kWelcome; page <= SubmissionWizard::kComplete; ++page) {
    SubmissionWizard wizard(&main);
    wizard.setStartId(page);
    wizard.Disc()->Title()->setText(QStringLiteral("Demo Works"));
    // restart begins the wizard again at the start id set above, with the disc title already
    // filled in.
    wizard.restart();
    // A half-full bar, since this page is pictured before any exchange would move it.
    if (page == SubmissionWizard::kSubmitting) wizard.Submitting()->Progress()->setValue(50);
    save(&wizard, names[page]);
    wizard.reject();
  }
  gSettings = kept;
}
