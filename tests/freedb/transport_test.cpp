/*
 * Checks CddbExchange against a local TestCddbServer: the exact bytes of direct and proxied
 * command requests and of submissions, reading answers up to the size cap, failures that must
 * close their sockets, and a cancel that ends a stalled wait. The connection settings live in the
 * global gSettings, so each case sets what it needs and the command test turns the proxy off again
 * at its end. The fixture's TearDown restores the default timeout, because two tests change it
 * through SetCddbTimeout. The server records every request and every Host header, and the tests
 * read those records back.
 */
#include "freedb/transport.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "config/settings.h"
#include "tests/freedb/cddb_server.h"

namespace {

// Counts the entries of /proc/self/fd, so it works on Linux only. The iterator's own directory
// descriptor is listed on every call, so two counts can still be compared.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

struct TransportTest : ::testing::Test {
  // The timeout set by SetCddbTimeout is shared by all exchanges, so a test that shortens or
  // lengthens it would otherwise change the tests that follow.
  void TearDown() override { SetCddbTimeout(kCddbTimeoutMs); }
  TestCddbServer server;
  std::string response;
};

TEST_F(TransportTest, CommandRequestIsSentExactlyAsBuilt) {
  ASSERT_TRUE(server.Start());
  // A direct request names the test server's own address and port in its Host line.
  const std::string direct = "Host: 127.0.0.1:" + std::to_string(server.port) + "\r\n";
  struct Case {
    bool proxy;
    const char* email;
    const char* command;
    std::string expected;
  } cases[] = {
      {false, "tester@example.org", "sites",
       "POST /~cddb/cddb.cgi HTTP/1.0\r\n" + direct +
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "User-Agent: Brindleworth 1.4\r\n"
           "Content-Length: 61\r\n\r\n"
           "cmd=sites&hello=tester+example.org+Brindleworth+1.4&proto=5\r\n"},
      // The user name is cut to 19 characters; the proxy gets the absolute form, the Host the server.
      {true, "abcdefghijklmnopqrstuvwxyz@host.example", "sites",
       "POST http://freedb.example.org/~cddb/cddb.cgi HTTP/1.0\r\n"
       "Host: freedb.example.org\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\n"
       "User-Agent: Brindleworth 1.4\r\n"
       "Content-Length: 75\r\n\r\n"
       "cmd=sites&hello=abcdefghijklmnopqrs+host.example+Brindleworth+1.4&proto=5\r\n"},
      // An address without "@" is all user name.
      {false, "plainuser", "sites",
       "POST /~cddb/cddb.cgi HTTP/1.0\r\n" + direct +
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "User-Agent: Brindleworth 1.4\r\n"
           "Content-Length: 62\r\n\r\n"
           "cmd=sites&hello=plainuser+localhost+Brindleworth+1.4&proto=5\r\n"},
      // Every field is form data: "+", "&" and "%" in the address cannot add words or fields (the
      // server refuses a hello of other than four words); the command's blanks become "+".
      {false, "a+b&c%d@ex.org", "cddb read rock 0a0b0c0d",
       "POST /~cddb/cddb.cgi HTTP/1.0\r\n" + direct +
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "User-Agent: Brindleworth 1.4\r\n"
           "Content-Length: 81\r\n\r\n"
           "cmd=cddb+read+rock+0a0b0c0d&hello=a%2Bb%26c%25d+ex.org+Brindleworth+1.4&proto=5\r\n"},
  };
  // Worked Content-Length for the first case: "cmd=sites" (9) + "&hello=" (7) +
  // "tester+example.org+Brindleworth+1.4" (35) + "&proto=5" (8) + the closing CRLF (2) gives 61.
  // The third case gives 62 because an address without "@" has "localhost" as its host word.
  for (const Case& c : cases) {
    if (c.proxy) {
      // The server name appears only in the absolute URL and in the Host line, while the
      // connection itself goes to the test server, which acts as the proxy.
      SetTextField(gSettings.CDDBServer, "freedb.example.org");
      SetTextField(gSettings.Proxy, "127.0.0.1");
      gSettings.ProxyPort = 0x10000u | static_cast<uint32_t>(server.port);  // only the low 16 bits count
      gSettings.UseProxy = 1;
    } else {
      server.UseDirectly();
    }
    SetTextField(gSettings.CDDBEmail, c.email);
    // A positive result is the success case. The absence of "500 Command syntax error" shows that
    // the server accepted the hello as four words.
    ASSERT_GT(CddbExchange(gSettings, c.command, &response, kCddbCommand), 0);
    EXPECT_EQ(response.substr(0, 13), "HTTP/1.0 200 ");
    EXPECT_EQ(response.find("500 Command syntax error"), std::string::npos) << response;
    EXPECT_EQ(server.Captured("req").back(), c.expected);
  }
  // gSettings outlives this test, so the proxy has to be switched off for the tests that follow.
  gSettings.UseProxy = 0;
  const std::string host = "127.0.0.1:" + std::to_string(server.port) + "\n";
  // hosts.log has one line per request, in case order: direct, the proxy case's server name, then
  // direct twice.
  EXPECT_EQ(ReadFileBytes(server.root + "/capture/hosts.log"), host + "freedb.example.org\n" + host + host);
}

// A submission's text carries its own headers. The expected request has nothing between the Host
// line and the text, so the exchange adds no Content-Type or User-Agent here.
TEST_F(TransportTest, SubmissionTextFollowsTheRequestLine) {
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  const std::string text = "Category: rock\r\nContent-Length: 3\r\n\r\nabc";
  ASSERT_GT(CddbExchange(gSettings, text, &response, kCddbSubmission), 0);
  EXPECT_EQ(server.Captured("req").back(),
            "POST /~cddb/submit.cgi HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.port) + "\r\n" + text);
}

// Each case is an answer size and the result it should give. An empty answer gives 0, 9 KiB and
// exactly kCddbMaxResponse come back whole, and one byte more gives kCddbTooLarge.
TEST_F(TransportTest, WholeAnswerIsReadUpToTheCap) {
  struct Case {
    size_t size;
    int result;
  } cases[] = {{0, 0},
               {9 * 1024, 9 * 1024},
               {kCddbMaxResponse, static_cast<int>(kCddbMaxResponse)},
               {kCddbMaxResponse + 1, kCddbTooLarge}};
  for (const Case& c : cases) {
    // Each case needs its own server, because the raw answer file is fixed when the server starts.
    TestCddbServer s;
    const std::string answer = s.root + "/answer";
    std::string bytes(c.size, 'x');
    if (c.size) bytes.back() = 'y';  // the last byte arrived
    std::ofstream(answer, std::ios::binary) << bytes;
    ASSERT_TRUE(s.Start({"--raw-answer", answer}));
    s.UseDirectly();
    // Setting "stale" first proves that even an empty answer replaces what the string held before.
    response = "stale";
    ASSERT_EQ(CddbExchange(gSettings, "sites", &response, kCddbCommand), c.result) << c.size;
    // A kCddbTooLarge result makes no promise about the content of response, so only successful
    // cases compare it.
    if (c.result >= 0) {
      EXPECT_EQ(response, bytes) << c.size;
    }
  }
}

TEST_F(TransportTest, FailuresGiveMinusOneAndLeaveNoSocketOpen) {
  ASSERT_TRUE(server.Start({"--stall"}));
  SetCddbTimeout(300);
  // The baseline is taken after the server has started, so only descriptors opened by the
  // exchanges themselves can change the count.
  const int before = OpenDescriptors();
  // A closed port, a port beyond 16 bits, and a server that never answers.
  for (std::string target :
       {std::string("127.0.0.1:1"), std::string("127.0.0.1:70000"), "127.0.0.1:" + std::to_string(server.port)}) {
    SetTextField(gSettings.CDDBServer, target.c_str());
    EXPECT_EQ(CddbExchange(gSettings, "sites", &response, kCddbCommand), kCddbFailed) << target;
  }
  // An equal count shows that each of the three failures closed the socket it had opened.
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(TransportTest, CancelEndsAStalledExchange) {
  ASSERT_TRUE(server.Start({"--stall"}));
  server.UseDirectly();
  SetCddbTimeout(10 * 60 * 1000);  // only the cancel can end this exchange within the test's time
  std::atomic<bool> cancel{false};
  // The cancel flag is set after 200 ms, well before the ten-minute timeout could end the
  // exchange.
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  // The fifth argument is the cancel flag, which the exchange checks while it waits.
  EXPECT_EQ(CddbExchange(gSettings, "sites", &response, kCddbCommand, &cancel), kCddbFailed);
  canceller.join();
  EXPECT_EQ(server.Captured("req").size(), 1u);  // it was waiting for the answer, not connecting
}

}  // namespace
