// The CDDB read: fetches and parses the entry of one disc.
#pragma once
#include <atomic>
#include <string>

#include "config/settings.h"
#include "freedb/entry.h"

// Reads the entry from the server of settings into *entry. Returns the CDDB status code of the answer (210 when *entry
// holds the parsed entry; any other code also sets *refusal, when given, to the server's status line) or 0 when the
// exchange failed or the answer went past kCddbMaxResponse. *cancel (may be null) ends the exchange as a failed one.
int FreedbRead(const Settings& settings, const std::string& discId, const std::string& category, bool compilationDetect,
               FreedbEntry* entry, std::string* refusal = nullptr, const std::atomic<bool>* cancel = nullptr);
