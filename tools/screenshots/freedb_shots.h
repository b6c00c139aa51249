// Pictures of the freedb dialogs for the screenshot tool: the matches dialog with freedb's and
// with MusicBrainz's columns, and every page of the submission wizard.
#pragma once
#include <functional>

class MainWindow;
class QWidget;

void ShootFreedbDialogs(MainWindow& main, const std::function<void(QWidget*, const char*)>& save);
