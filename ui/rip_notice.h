// A desktop notification when a rip ends, for a user who is working in another program: sent to
// org.freedesktop.Notifications on the session bus, and not sent while one of our windows is active.
#pragma once

struct RipOutcome;

// Tells the desktop how the job ended: finished, cancelled or failed, and how many files it made.
// Sends nothing while the program has the focus or where no session bus or notification service is.
void NotifyRipEnded(const RipOutcome& outcome);
