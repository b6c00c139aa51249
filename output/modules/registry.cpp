/*
 * Builds the list of output modules. First come the built-in ones whose required library loads,
 * then .so plug-ins from the folder that export a usable descriptor, up to kMaxOutputModules in
 * all. Each slot owns what its descriptor points into: a built-in module's descriptor and name, or
 * a plug-in's loaded library. Lookups by display name fall back to slot 0. The per-job settings
 * and disc record are kept here as pointers that fall back to gSettings and an empty record.
 */
#include "output/modules/registry.h"

#include <dirent.h>

#include <cstring>

#include "config/settings.h"
#include "i18n/text.h"
#include "output/modules/builtin_modules.h"
#include "output/modules/plugin_host.h"
#include "platform/paths.h"

ModuleRegistry gModuleRegistry;

namespace {

// An encoder module is offered only when its library loads from the program folder right now.
bool LibraryLoadable(const std::string& folder, const char* dllName) {
  std::string error;
  // The handle is dropped as soon as the check returns; only whether the library loads counts.
  return static_cast<bool>(LoadLibraryFile(folder + "/" + LibraryFileName(dllName), &error));
}

void RegisterBuiltIn(const BuiltInModule& module) {
  // Filled in place: the descriptor points at the slot's own name.
  ModuleSlot& slot = gModuleRegistry.Slots.emplace_back();
  // A TextId selects the translated name; otherwise the fixed display name is used.
  slot.OwnName = module.TextId ? GetText(module.TextId) : module.DisplayName;
  slot.OwnDescriptor = std::make_unique<OutputModule>();
  OutputModule& d = *slot.OwnDescriptor;
  d.Version1 = 1;
  d.Version2 = BW_PLUGIN_VERSION;
  d.DisplayName = slot.OwnName.c_str();
  d.OptionsDialogId = module.OptionsDialogId;
  d.Open = module.Open;
  d.Write = module.Write;
  d.Close = module.Close;
  // Descriptor points into the slot's own storage, so the slot must not be copied away from its
  // name.
  slot.Descriptor = &d;
}

// A descriptor is usable when it was built for this OutputJob layout, names itself and has all
// three entry points.
bool UsableDescriptor(const OutputModule* d) {
  return d && d->Version2 == BW_PLUGIN_VERSION && d->DisplayName && d->Open && d->Write && d->Close;
}

void RegisterPlugIn(const std::string& path) {
  std::string error;
  LibraryHandle library = LoadLibraryFile(path, &error);
  if (!library) return;
  // The underscore-prefixed export name is tried first, then the plain one.
  void* symbol = FindSymbol(library, "_BrindleworthGetOutModule");
  if (!symbol) symbol = FindSymbol(library, "BrindleworthGetOutModule");
  if (!symbol) return;
  auto getModule = reinterpret_cast<BrindleworthGetOutModuleFn>(symbol);
  OutputModule* descriptor = getModule();
  // A rejected descriptor adds no slot, and the library handle goes out of scope here.
  if (!UsableDescriptor(descriptor)) return;
  // Plug-ins that want the track count or settings of their own ask for the host's table.
  if (void* setHost = FindSymbol(library, "BrindleworthSetHost"))
    reinterpret_cast<BrindleworthSetHostFn>(setHost)(PlugInHost());
  // The slot keeps the library, so the descriptor the plug-in returned stays backed by its loaded
  // code for as long as the slot lives.
  ModuleSlot slot;
  slot.Library = std::move(library);
  slot.Descriptor = descriptor;
  gModuleRegistry.Slots.push_back(std::move(slot));
}

void ScanPlugIns(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  // Stops at kMaxOutputModules, so the reserved capacity is never exceeded.
  while (gModuleRegistry.Slots.size() < kMaxOutputModules) {
    const dirent* entry = readdir(dir.get());
    if (!entry) break;
    std::string name = entry->d_name;
    // Takes only names longer than ".so" that end in it.
    if (name.size() <= 3 || name.compare(name.size() - 3, 3, ".so") != 0) continue;
    RegisterPlugIn(folder + "/" + name);
  }
}

}  // namespace

int RegisterOutputModulesIn(const std::string& programFolder) {
  // Clears any earlier registration, so a second call starts afresh.
  UnloadOutputModules();
  // Room for every slot up front: slots never move, so built-in names stay where they point.
  gModuleRegistry.Slots.reserve(kMaxOutputModules);
  for (const BuiltInModule& module : BuiltInModules())
    if (!module.RequiredLibrary || LibraryLoadable(programFolder, module.RequiredLibrary)) RegisterBuiltIn(module);
  // An empty OutModule takes the display name of slot 0.
  if (!gSettings.OutModule[0]) SetTextField(gSettings.OutModule, gModuleRegistry.Slots[0].Descriptor->DisplayName);
  ScanPlugIns(programFolder);
  return static_cast<int>(gModuleRegistry.Slots.size());
}

int RegisterOutputModules() { return RegisterOutputModulesIn(ProgramFolder()); }

void UnloadOutputModules() { gModuleRegistry.Slots.clear(); }

int FindOutputModule(const char* name) {
  const auto& slots = gModuleRegistry.Slots;
  for (size_t i = 0; i < slots.size(); ++i)
    if (std::strcmp(slots[i].Descriptor->DisplayName, name) == 0) return static_cast<int>(i);
  // An unknown name maps to 0, the same as the first module.
  return 0;
}

bool KnownOutputModule(const char* name, std::string* error) {
  // An empty name is accepted without registering anything.
  if (!*name) return true;
  if (gModuleRegistry.Slots.empty()) RegisterOutputModules();
  std::string names;
  for (const ModuleSlot& slot : gModuleRegistry.Slots) {
    if (std::strcmp(slot.Descriptor->DisplayName, name) == 0) return true;
    // Builds the quoted, comma-separated list of names for the error message.
    names += std::string(names.empty() ? "" : ", ") + "\"" + slot.Descriptor->DisplayName + "\"";
  }
  *error = std::string("no output module is named \"") + name + "\"; the modules are " + names;
  return false;
}

const OutputModule* OutputModuleNamed(const char* name) {
  if (gModuleRegistry.Slots.empty()) return nullptr;
  // An unknown name yields slot 0's descriptor rather than null.
  return gModuleRegistry.Slots[FindOutputModule(name)].Descriptor;
}

namespace {
const Settings* gModuleSettings = nullptr;
}  // namespace

void SetModuleSettings(const Settings* settings) { gModuleSettings = settings; }

// The job's copy while one is set, otherwise the live gSettings.
const Settings& ModuleSettings() { return gModuleSettings ? *gModuleSettings : gSettings; }

namespace {
const DiscRecord* gModuleDisc = nullptr;
}  // namespace

void SetModuleDisc(const DiscRecord* record) { gModuleDisc = record; }

const DiscRecord& ModuleDisc() {
  static const DiscRecord kNone;
  // A static empty record stands in while no job's record is set.
  return gModuleDisc ? *gModuleDisc : kNone;
}
