// The CDDB read: fetches and parses the entry of one disc.
#pragma once
#include <string>

#include "freedb/entry.h"

// Reads the entry into *entry. Returns the CDDB status code of the answer (210 when *entry holds
// the parsed entry; any other code also sets *refusal, when given, to the server's status line) or
// 0 when the exchange failed or the answer went past kCddbMaxResponse.
int FreedbRead(const std::string& discId, const std::string& category, bool compilationDetect, FreedbEntry* entry,
               std::string* refusal = nullptr);
