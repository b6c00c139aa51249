/*
 * Checks how a CDDB sites answer becomes FreedbSite rows, and how fetching the list falls back to
 * a second server when the configured one cannot be reached. Both functions return 1 on success
 * and a numbered code on failure.
 */
#include "freedb/sites.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "tests/freedb/cddb_server.h"

namespace {

std::vector<std::string> SiteNames(const std::vector<FreedbSite>& rows) {
  std::vector<std::string> names;
  for (const FreedbSite& r : rows) names.push_back(r.site);
  return names;
}

// Only http rows are kept, in reverse order; the cddbp row is dropped, the description keeps its
// inner blanks, and a Latin-1 byte becomes UTF-8.
TEST(ParseSites, HttpSitesInReverseOrderWithWholeDescriptions) {
  const std::string response =
      "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n"
      "210 OK, site information follows (until terminating `.')\r\n"
      "a.example.org http 80 /~cddb/cddb.cgi N000.00 W000.00 First  site,   many blanks\r\n"
      "b.example.org cddbp 8880 - N001.00 W001.00 Not http\r\n"
      "c.example.org http 8080 /cgi N049.27 E011.04 M\xfcnchen\r\n"
      ".\r\n";
  std::vector<FreedbSite> rows;
  ASSERT_EQ(ParseSites(response, &rows), 1);
  ASSERT_EQ(SiteNames(rows), (std::vector<std::string>{"c.example.org", "a.example.org"}));
  EXPECT_EQ(rows[0].port, "8080");
  EXPECT_EQ(rows[0].latitude, "N049.27");
  EXPECT_EQ(rows[0].longitude, "E011.04");
  EXPECT_EQ(rows[0].description, "M\xc3\xbcnchen");
  EXPECT_EQ(rows[1].description, "First  site,   many blanks");

  // A status other than 210 and an empty answer both give 14.
  EXPECT_EQ(ParseSites("HTTP/1.0 200 OK\r\n\r\n500 Command syntax error\r\n.\r\n", &rows), 14);
  EXPECT_EQ(ParseSites("", &rows), 14);
}

TEST(FetchFreedbSites, UnreachableServerFallsBackOnceAndLeavesTheSettingsAlone) {
  TestCddbServer server;
  ASSERT_TRUE(server.Start());
  const std::string fallback = "127.0.0.1:" + std::to_string(server.port);
  // Nothing listens on port 1 of the loopback host, so the first attempt fails.
  SetTextField(gSettings.CDDBServer, "127.0.0.1:1");
  gSettings.UseProxy = 0;

  std::vector<FreedbSite> rows;
  ASSERT_EQ(FetchFreedbSites(gSettings, &rows, fallback.c_str()), 1);
  EXPECT_EQ(SiteNames(rows), (std::vector<std::string>{"freedb.example.org", "gnudb.gnudb.org"}));
  EXPECT_EQ(rows[0].description, "Example server, in   Germany");
  EXPECT_STREQ(gSettings.CDDBServer, "127.0.0.1:1");
  // The fallback was asked once; the site names come from the test server's own list.
  EXPECT_EQ(server.Captured("req").size(), 1u);

  // With the fallback also unreachable, the result is 13.
  EXPECT_EQ(FetchFreedbSites(gSettings, &rows, "127.0.0.1:1"), 13);
  EXPECT_STREQ(gSettings.CDDBServer, "127.0.0.1:1");
}

}  // namespace
