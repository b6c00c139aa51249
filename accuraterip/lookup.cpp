/*
 * Fetches the dBAR file for a disc's ids over HTTP and sorts the answer into Found, NotInDatabase
 * or Failed with a reason. Status keeps its Failed default on every early return that sets Error.
 */
#include "accuraterip/lookup.h"

#include "platform/http_get.h"

namespace {

// Real dBAR files are a few kB; anything much larger is not one.
constexpr size_t kMaxAnswer = 1 << 20;

}  // namespace

ArLookup LookUpAccurateRip(const std::string& base, const std::string& pathPattern, const AccurateRipIds& ids,
                           long timeoutSeconds) {
  ArLookup lookup;
  if (!ExpandDbarPath(pathPattern, ids, &lookup.Path, &lookup.Error)) return lookup;
  // Exactly one slash joins the base to the path, whether or not the base ends in one; an empty
  // base gives the path alone.
  const std::string url = base + (base.empty() || base.back() == '/' ? "" : "/") + lookup.Path;
  const HttpAnswer answer = HttpGet(url, kMaxAnswer, timeoutSeconds);
  const long status = answer.Status;
  if (!answer.Answered) {
    lookup.Error = answer.Error;
    return lookup;
  }
  // An unknown disc is not an error, so Error stays empty here.
  if (status == 404 || (status == 200 && answer.Body.empty())) {
    lookup.Status = ArLookupStatus::NotInDatabase;
    return lookup;
  }
  if (status != 200) {
    lookup.Error = url + ": the server answered with status " + std::to_string(status);
    return lookup;
  }
  // A 200 answer carrying an HTML page is refused before parsing, with a clearer reason than a
  // parse failure would give.
  if (LooksLikeHtml(answer.Body)) {
    lookup.Error = url + ": the server sent a web page instead of a dBAR file";
    return lookup;
  }
  std::string error;
  // ParseDbar empties Chunks when it fails, so a Failed lookup holds no partial chunks.
  if (!ParseDbar(reinterpret_cast<const uint8_t*>(answer.Body.data()), answer.Body.size(), &lookup.Chunks, &error)) {
    lookup.Error = url + ": " + error;
    return lookup;
  }
  lookup.Status = ArLookupStatus::Found;
  return lookup;
}
