// The Language menu: English and the language files of the program folder; the setting Language
// names the active file's name between runs.
#pragma once

class MainWindow;

// Finds the language files and makes the one the setting Language names active (exact file name);
// English when none matches. Runs before the main window is built, so it comes up translated.
void ActivateStoredLanguage();
// Lists English and the language files in the Language menu, the active one checked, and
// translates the menu.
void FillLanguageMenu(MainWindow& window);
// Entry k of the menu (0 English, i + 1 the i-th file) becomes the active language. Menus are
// translated at once; windows built later come up in it.
void SwitchLanguage(MainWindow& window, int k);
// The active file's name into the setting Language, kept for the next run (empty for English).
void StoreLanguageSetting();
