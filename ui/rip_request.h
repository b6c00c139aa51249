// What the Rip command asks before a job: the output folder and format the job will use. It stands
// in for the Rip settings sheet until that sheet is built; OK requests the rip.
#pragma once

class QWidget;

// Prepares the output folder and asks; true when the user confirmed with OK.
bool AskRip(QWidget* owner);
