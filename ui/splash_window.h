// The splash window: the program's picture and version on top of everything while the program
// starts; it closes itself after two seconds, or at once on a click or a key press.
#pragma once

// Shows it; it deletes itself when it closes. Start-up does not wait for it.
void ShowSplashWindow();
