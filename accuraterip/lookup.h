// Fetching a disc's dBAR file from the AccurateRip database over HTTP. Blocking; meant for the rip
// thread. Clients only read: nothing is ever sent but the GET.
#pragma once
#include <string>
#include <vector>

#include "accuraterip/dbar.h"

enum class ArLookupStatus {
  Found,          // a dBAR file that parsed; Chunks holds it
  NotInDatabase,  // 404, or an empty answer: the database knows no such disc (not an error)
  Failed,         // no answer, another status, an HTML page or a file that does not parse
};

struct ArLookup {
  ArLookupStatus Status = ArLookupStatus::Failed;
  std::vector<DbarChunk> Chunks;
  std::string Path;   // the file's path below the base URL
  std::string Error;  // Failed: what went wrong, with the URL
};

// GETs base + the path that pathPattern gives for ids (ExpandDbarPath), following no redirects,
// within timeoutSeconds for the whole exchange. The answer is parsed here so that callers see
// only chunks or a reason; a pattern that does not expand fails without a request.
ArLookup LookUpAccurateRip(const std::string& base, const std::string& pathPattern, const AccurateRipIds& ids,
                           long timeoutSeconds);
