/*
 * Fetches the server's "sites" list and turns it into dialog rows. FetchFreedbSites retries once
 * against a fallback host when the first exchange fails without a cancel. ParseSites then splits
 * each line after the last 210 line into blank-separated fields.
 */
#include "freedb/sites.h"

#include "config/settings.h"
#include "freedb/latin1.h"
#include "freedb/response.h"
#include "freedb/transport.h"
#include "host/error_numbers.h"

namespace {

constexpr size_t kSitesMaxLines = 49;

// The field runs up to the first blank, and the rest starts after it; with no blank the whole text
// is the field and the rest becomes empty.
std::string_view NextField(std::string_view* rest) {
  size_t blank = rest->find(' ');
  std::string_view field = rest->substr(0, blank);
  *rest = blank == std::string_view::npos ? std::string_view() : rest->substr(blank + 1);
  return field;
}

}  // namespace

int ParseSites(std::string_view response, std::vector<FreedbSite>* rows) {
  rows->clear();
  std::vector<std::string_view> lines = SplitCddbLines(response, kSitesMaxLines);
  size_t start = 0;
  bool found = false;
  // The loop goes on after a match, so the rows start after the last 210 line, not the first.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (CddbStatus(lines[i]) == 210) {
      start = i + 1;
      found = true;
    }
  }
  if (!found) return kErrorFreedbRequest;

  // i + 1 < size stops one line short, so the list's closing "." line is not read as a site.
  for (size_t i = start; i + 1 < lines.size(); ++i) {
    std::string_view rest = lines[i];
    FreedbSite site;
    site.site = std::string(NextField(&rest));
    if (NextField(&rest) != "http") continue;
    site.port = std::string(NextField(&rest));
    NextField(&rest);  // the CGI path: requests always go to the fixed paths
    site.latitude = std::string(NextField(&rest));
    site.longitude = std::string(NextField(&rest));
    site.description = Latin1ToUtf8(rest);
    // Inserting at the front reverses the response order.
    rows->insert(rows->begin(), std::move(site));
  }
  return 1;
}

int FetchFreedbSites(const Settings& settings, std::vector<FreedbSite>* rows, const char* fallbackHost,
                     const std::atomic<bool>* cancel) {
  rows->clear();
  std::string response;
  int count = CddbExchange(settings, "sites", &response, kCddbCommand, cancel);
  if (count == kCddbFailed && !(cancel && cancel->load())) {
    Settings fallback = settings;
    SetTextField(fallback.CDDBServer, fallbackHost);
    count = CddbExchange(fallback, "sites", &response, kCddbCommand, cancel);
  }
  // An oversize answer counts as a bad response (14), not as a connection failure.
  if (count == kCddbTooLarge) return kErrorFreedbRequest;
  if (count < 0) return kErrorFreedbConnect;
  return ParseSites(ResponseText(response), rows);
}
