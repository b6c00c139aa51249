// Start-up and shutdown of the desktop program, in their fixed order: settings before anything
// reads them, the language before the first translated window, the output modules before the
// first TOC refresh can offer a rip.
#pragma once
#include <memory>

class MainWindow;
class QtHost;

struct Program {
  std::unique_ptr<QtHost> Host;
  std::unique_ptr<MainWindow> Window;
  bool QuitAfterFirstPaint = false;  // the start-up benchmark's run
};

// Brings the program up to the point where the message loop runs: the engine through app/, then
// the language, the main window, the encoder reminder and the first TOC refresh. False when
// start-up is abandoned (the error was shown; nothing is saved then).
bool StartDesktop(Program& program);
// Takes it down after the message loop: stops the player, unloads the modules, remembers the
// language and saves the settings (error 21 when that fails).
void ShutDownDesktop(Program& program);
