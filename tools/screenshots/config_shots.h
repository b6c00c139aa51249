// Screenshots of the Configuration sheet's pages and of the freedb Sites dialog.
#pragma once
#include <functional>

class MainWindow;
class QWidget;

// save(window, name) writes one picture. The Sites dialog asks the project's CDDB test server,
// started for the picture and ended after it.
void ShootConfiguration(MainWindow& main, const std::function<void(QWidget*, const char*)>& save);
