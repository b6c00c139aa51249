// The services the program offers plug-ins beyond OutputJob (BrindleworthHost
// in the public header): the disc's track count and the plug-ins' own settings
// in plugins.ini.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

// The table handed to every plug-in that exports BrindleworthSetHost.
const BrindleworthHost *PlugInHost();

// The track count plug-ins see from now on (the rip job sets it before its
// first Open).
void SetPlugInTrackCount(uint32_t count);
