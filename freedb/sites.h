// The list of freedb servers the service publishes ("sites"), as the sites dialog shows it.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings_store.h"

struct FreedbSite {
  std::string site;         // host name
  std::string port;         // as sent
  std::string latitude;     // as sent
  std::string longitude;    // as sent
  std::string description;  // the rest of the line, blanks kept
};

// The rows from a raw sites response, in the dialog's order (the reverse of the response; sites
// that do not speak "http" dropped). Returns 1, or 14 when the response has no 210 line.
int ParseSites(std::string_view response, std::vector<FreedbSite>* rows);
// Asks the server of settings (a worker's own copy) for its sites, once more against fallbackHost
// (by default the server the settings start with) when that fails. Returns 1, 13 (no server could
// be reached, or *cancel was set meanwhile) or 14 (bad response).
int FetchFreedbSites(const Settings& settings, std::vector<FreedbSite>* rows,
                     const char* fallbackHost = kDefaultCDDBServer, const std::atomic<bool>* cancel = nullptr);
