// Where the program keeps things: the config dir (settings, cmdline.ini, cdplayer.ini) and the
// program folder (language files, help, encoder libraries, plug-ins).
#pragma once
#include <string>

// The config dir, created (with its parents) on first use: the override set by SetConfigDir, else
// $BRINDLEWORTH_CONFIG_DIR, else $XDG_CONFIG_HOME/brindleworth, else ~/.config/brindleworth.
// Relative values of XDG_CONFIG_HOME are ignored, as the XDG rules say. If the folder cannot be
// created the path is still returned; writing there then fails and is reported by the writer.
std::string ConfigDir();

// Overrides the config dir for the rest of the process (the command line's --config-dir); an
// empty path removes the override.
void SetConfigDir(const std::string& path);

// A file in the config dir.
std::string ConfigFilePath(const std::string& name);

// The folder of the running executable (from /proc/self/exe), without a trailing slash.
std::string ProgramFolder();

// Creates a folder and its missing parents (mode 0700 for new ones). Returns false if the path
// cannot be made a folder.
bool CreateFolders(const std::string& path);
