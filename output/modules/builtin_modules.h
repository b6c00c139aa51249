// The table of built-in output modules, in registration order.
#pragma once
#include <cstdint>
#include <span>

#include "output/include/brindleworth_plugin.h"

struct BuiltInModule {
  const char* DisplayName;      // fixed name, or nullptr when TextId names a translatable text
  int TextId;                   // text id of the name, 0 for a fixed name
  const char* RequiredLibrary;  // registered only when this library loads ("x.dll"), or nullptr
  uint32_t OptionsDialogId;     // the options panel the front end shows; 0: no options
  OutputOpenFn Open;
  OutputWriteFn Write;
  OutputCloseFn Close;
};

std::span<const BuiltInModule> BuiltInModules();
