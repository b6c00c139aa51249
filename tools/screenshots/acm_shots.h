// Pictures of the Audio Compression Manager's options panel on the Options page.
#pragma once
class MainWindow;
class QWidget;

// Saves the Options page with the ACM panel, a codec and a format chosen, through save.
void ShootAcmPanel(MainWindow& main, void (*save)(QWidget* window, const char* name));
