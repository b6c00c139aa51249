/* A library found by the loader tests; PROBE_WHERE tells which copy was loaded. */
const char* ProbeWhere(void) { return PROBE_WHERE; }
