// The paint-gap measurement of the desktop program (brindleworth-paint-gaps): with the main window
// asked to repaint every 10 ms, it runs a TOC refresh, a freedb query and a rip of every track
// through the progress dialog, one after the other, and prints for each the longest time between
// two paints of the main window or the progress dialog; then the program quits. A UI thread that
// waits on the drive or the network shows as a long gap.
#pragma once

class MainWindow;

// Starts the measurement once the message loop runs.
void StartPaintGapProbe(MainWindow& window);
