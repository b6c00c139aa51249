// The command handler: every menu entry, toolbar button and context-menu entry sends its id here.
// Guarded commands do nothing while the track list shows no disc.
#pragma once

class MainWindow;

void RunCommand(MainWindow& window, int id);
// Whether the command is inert in the no-disc state.
bool IsGuardedCommand(int id);
