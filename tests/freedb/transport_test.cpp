#include "freedb/transport.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "tests/freedb/cddb_server.h"

namespace {

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

struct TransportTest : ::testing::Test {
  void TearDown() override { SetCddbTimeout(kCddbTimeoutMs); }
  TestCddbServer server;
  char buffer[kQueryBufferSize];
};

TEST_F(TransportTest, CommandRequestIsSentExactlyAsBuilt) {
  ASSERT_TRUE(server.Start());
  struct Case {
    bool proxy;
    const char* email;
    std::string expected;
  } cases[] = {
      {false, "tester@example.org",
       "POST /~cddb/cddb.cgi HTTP/1.0\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\n"
       "User-Agent: Brindleworth 1.4\r\n"
       "Content-Length: 61\r\n\r\n"
       "cmd=sites&hello=tester+example.org+Brindleworth+1.4&proto=5\r\n"},
      // The user name is cut to 19 characters; the proxy gets the absolute form.
      {true, "abcdefghijklmnopqrstuvwxyz@host.example",
       "POST http://freedb.example.org/~cddb/cddb.cgi HTTP/1.0\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\n"
       "User-Agent: Brindleworth 1.4\r\n"
       "Content-Length: 75\r\n\r\n"
       "cmd=sites&hello=abcdefghijklmnopqrs+host.example+Brindleworth+1.4&proto=5\r\n"},
      // An address without "@" is all user name.
      {false, "plainuser",
       "POST /~cddb/cddb.cgi HTTP/1.0\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\n"
       "User-Agent: Brindleworth 1.4\r\n"
       "Content-Length: 62\r\n\r\n"
       "cmd=sites&hello=plainuser+localhost+Brindleworth+1.4&proto=5\r\n"},
  };
  for (const Case& c : cases) {
    if (c.proxy) {
      SetTextField(gSettings.CDDBServer, "freedb.example.org");
      SetTextField(gSettings.Proxy, "127.0.0.1");
      gSettings.ProxyPort = 0x10000u | static_cast<uint32_t>(server.port);  // only the low 16 bits count
      gSettings.UseProxy = 1;
    } else {
      server.UseDirectly();
    }
    SetTextField(gSettings.CDDBEmail, c.email);
    ASSERT_GT(CddbExchange("sites", buffer, sizeof buffer, kCddbCommand), 0);
    EXPECT_EQ(std::string(buffer).substr(0, 13), "HTTP/1.0 200 ");
    EXPECT_EQ(server.Captured("req").back(), c.expected);
  }
  gSettings.UseProxy = 0;
}

TEST_F(TransportTest, SubmissionTextFollowsTheRequestLine) {
  ASSERT_TRUE(server.Start());
  server.UseDirectly();
  const std::string text = "Category: rock\r\nContent-Length: 3\r\n\r\nabc";
  ASSERT_GT(CddbExchange(text, buffer, sizeof buffer, kCddbSubmission), 0);
  EXPECT_EQ(server.Captured("req").back(), "POST /~cddb/submit.cgi HTTP/1.0\r\n" + text);
}

TEST_F(TransportTest, ResponseIsCutToTheBufferAndZeroTerminated) {
  const std::string answer = server.root + "/answer";
  std::ofstream(answer, std::ios::binary) << std::string(100, 'x');
  ASSERT_TRUE(server.Start({"--raw-answer", answer}));
  server.UseDirectly();
  for (int size : {200, 101, 100, 50}) {
    std::fill(std::begin(buffer), std::end(buffer), '#');
    int kept = std::min(100, size - 1);
    ASSERT_EQ(CddbExchange("sites", buffer, size, kCddbCommand), kept) << size;
    EXPECT_EQ(std::string(buffer), std::string(kept, 'x')) << size;
  }
}

TEST_F(TransportTest, SilentServerGivesAnEmptyResponse) {
  const std::string answer = server.root + "/empty";
  std::ofstream(answer, std::ios::binary).flush();
  ASSERT_TRUE(server.Start({"--raw-answer", answer}));
  server.UseDirectly();
  buffer[0] = '#';
  EXPECT_EQ(CddbExchange("sites", buffer, sizeof buffer, kCddbCommand), 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(TransportTest, FailuresGiveMinusOneAndLeaveNoSocketOpen) {
  ASSERT_TRUE(server.Start({"--stall"}));
  SetCddbTimeout(300);
  const int before = OpenDescriptors();
  // A closed port, a port beyond 16 bits, and a server that never answers.
  for (std::string target : {std::string("127.0.0.1:1"), std::string("127.0.0.1:70000"),
                             "127.0.0.1:" + std::to_string(server.port)}) {
    SetTextField(gSettings.CDDBServer, target.c_str());
    EXPECT_EQ(CddbExchange("sites", buffer, sizeof buffer, kCddbCommand), -1) << target;
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
