/* Plug-ins that probe the registry's scan: which export it asks, and what it does with a null
   descriptor or one built for the OutputJob layout of 260-byte paths. Built several times with
   different PROBE_* definitions. */
#include <stddef.h>

#include "brindleworth_plugin.h"

#ifndef PROBE_NULL
static int32_t ProbeOpen(OutputJob* job) { return job != NULL; }
static uint32_t ProbeWrite(const void* pcm, uint32_t length) { return pcm ? length : 0; }
static int32_t ProbeClose(void) { return 1; }

#ifdef PROBE_OLD_LAYOUT
#define PROBE_PLAIN
#define LAYOUT 2
#else
#define LAYOUT BW_PLUGIN_VERSION
#endif
#define MODULE(name) \
  { 1, LAYOUT, name, {0, 0, 0}, 0, NULL, 0, 0, NULL, ProbeOpen, ProbeWrite, ProbeClose }
#endif
#define EXPORT __attribute__((visibility("default")))
#if defined(PROBE_UNDERSCORED) || defined(PROBE_BOTH)
static OutputModule gUnderscored = MODULE(PROBE_NAME " via underscored export");
EXPORT OutputModule* _BrindleworthGetOutModule(void) { return &gUnderscored; }
#endif
#if defined(PROBE_PLAIN) || defined(PROBE_BOTH)
static OutputModule gPlain = MODULE(PROBE_NAME " via plain export");
EXPORT OutputModule* BrindleworthGetOutModule(void) { return &gPlain; }
#endif
#if defined(PROBE_NULL)
EXPORT OutputModule* BrindleworthGetOutModule(void) { return NULL; }
#endif
