// Pictures of the output modules' option panels, each on the Options page of the Rip settings sheet.
#pragma once
#include <QString>

class QWidget;

// Writes rip-options-<module><suffix>.png into folder for the WMA, command-line, Monkey's Audio and
// AAC modules (those that are registered).
void ShootModulePanels(QWidget* owner, const QString& folder, const QString& suffix);
