// The registry of output modules: the built-in ones first (RAW always at index 0), then the
// plug-ins found in the program folder. Built once at start-up, unchanged until shutdown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "disc/disc_record.h"
#include "output/include/brindleworth_plugin.h"
#include "platform/library_loader.h"

constexpr int kMaxOutputModules = 96;

struct ModuleSlot {
  LibraryHandle Library;               // the plug-in that supplied the module; null when built in
  OutputModule* Descriptor = nullptr;  // the plug-in's own, or OwnDescriptor for a built-in one
  // Storage of a built-in module: its descriptor and its (possibly translated) display name.
  std::unique_ptr<OutputModule> OwnDescriptor;
  std::string OwnName;
};

// The module in use is the one OutModule names (OutputModuleNamed); the registry keeps no choice.
struct ModuleRegistry {
  std::vector<ModuleSlot> Slots;  // at most kMaxOutputModules, index 0 is RAW
};

extern ModuleRegistry gModuleRegistry;

// Registers the built-in modules and the plug-ins of the program folder; an empty OutModule becomes
// RAW's name. Returns the number of modules.
int RegisterOutputModules();
// The same with an explicit folder that holds the optional encoder libraries and the plug-ins.
int RegisterOutputModulesIn(const std::string& programFolder);
// Unloads the plug-ins and frees the built-in descriptors.
void UnloadOutputModules();
// Index of the first module whose DisplayName equals name exactly; 0 (RAW) when none does.
int FindOutputModule(const char* name);
// True when name is empty (the default) or names a registered module; otherwise false and
// *error names it and lists the modules there are. Registers the modules when none is yet.
bool KnownOutputModule(const char* name, std::string* error);
// The descriptor of the module FindOutputModule gives for name; null while none is registered.
// Changes nothing, so the rip thread may call it.
const OutputModule* OutputModuleNamed(const char* name);

// The settings the built-in modules read while they write a track (WriteID3v1, WriteID3v2): a
// job's own copy, set by the rip thread for the job's run, since the front end may be editing
// gSettings meanwhile; gSettings while none is set. The settings must outlive their use.
void SetModuleSettings(const Settings* settings);
const Settings& ModuleSettings();

// The record of the job's disc (what a lookup knew beyond the track table's texts), set by the
// rip thread for the job's run like its settings; an empty record while none is set.
void SetModuleDisc(const DiscRecord* record);
const DiscRecord& ModuleDisc();
