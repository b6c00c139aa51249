// Help: F1 anywhere opens the help topic of the window that has the focus (the nearest widget up
// the parent chain with a topic); the help file is the active language's "HelpFile" or
// quenwort.chm in the program folder.
#pragma once
#include <QString>
#include <optional>

class QWidget;

// Gives a window the help topic F1 opens on it ("mainwnd.htm"); an empty topic opens the start page.
void SetHelpTopic(QWidget* window, const char* topic);
// The topic F1 opens with this widget focused; nullopt when no window up the chain has one.
std::optional<QString> HelpTopicFor(const QWidget* widget);
// Opens the help window at a topic (an empty topic: the file's start page).
void ShowHelp(const QString& topic);
// Catches F1 for the whole application; installed once at start-up.
void InstallHelpKey();
// The help file in use.
QString HelpFilePath();
