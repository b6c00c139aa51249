// Pictures of the progress dialog at the end of real rips: a job whose tracks end accurate,
// suspicious, unverified and failed, with its summary, and a cancelled job.
#pragma once
#include <QString>
#include <functional>
#include <string>

class MainWindow;
class QWidget;

// Rips the demo disc (its drive's track 2 has unreadable sectors) in Paranoia mode against the
// project's AccurateRip test server, which knows every track but the third; the fourth track's
// name is taken by a folder, so its file cannot be kept. cue: the demo disc's sheet; folder: a
// scratch folder for the run.
void ShootVerdicts(MainWindow& main, const std::function<void(QWidget*, const char*)>& save, const std::string& cue,
                   const QString& folder);

// The drive profile lines the verdicts' picture needs.
constexpr char kVerdictShotFaults[] = "error = 1500 1502 permanent\n";
