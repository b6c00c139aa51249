/*
 * Provides the synthetic disc's data and a throwaway AccurateRip server: the constructor makes a
 * temporary folder, AddFile and AddFileAt put files under its files/ folder before Start launches
 * the Python server on it, Requests reads the server's request log, and the destructor stops the
 * server and removes the folder.
 */
#include "tests/accuraterip/ar_fixture.h"

#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "accuraterip/disc_ids.h"

std::vector<uint8_t> SyntheticDiscPcm() {
  std::vector<uint8_t> pcm;
  pcm.reserve(size_t(kSyntheticLeadOut) * 2352);
  // A fixed seed and a linear congruential step make the same bytes on every run; each step gives
  // one 16-bit value from the state's top half, low byte first, and two steps fill a 4-byte stereo
  // sample, 588 per sector.
  uint32_t s = 0x41525631;
  for (int i = 0; i < kSyntheticLeadOut * 588 * 2; ++i) {
    s = s * 1664525u + 1013904223u;
    pcm.push_back(uint8_t(s >> 16));
    pcm.push_back(uint8_t(s >> 24));
  }
  return pcm;
}

std::vector<uint8_t> SyntheticDbar() {
  static const char kHex[] =
      "041a170000b4590000041c000d0c70c8da1cada684f70c18d7dce9a9e30ccd0b76ff0895000000000c8a67fd6e44f641"
      "38041a170000b4590000041c000d03d3d06f5c0000000003ebf14a0a000000000369eb48950000000003309bf75a0000"
      "0000041a170000b4590000041c000d02e435793ee94a25db02f82ec8857d4ac8f800000000000000000002564d0f8abe"
      "2e17ca";
  std::vector<uint8_t> bytes;
  // Two hex digits per byte; the loop ends when fewer than two characters remain.
  for (size_t i = 0; kHex[i] && kHex[i + 1]; i += 2)
    bytes.push_back(uint8_t(std::stoi(std::string(kHex + i, 2), nullptr, 16)));
  return bytes;
}

TestArServer::TestArServer() {
  char pattern[] = "/tmp/bw-ar-XXXXXX";
  if (mkdtemp(pattern)) root = pattern;
  std::filesystem::create_directories(root + "/files");
}

TestArServer::~TestArServer() {
  // The server is stopped before pclose, which waits for it; errors while removing the folder are
  // ignored, not thrown.
  if (pid > 0) kill(pid, SIGTERM);
  if (output) pclose(output);  // waits for the server to end
  std::error_code ignored;
  if (!root.empty()) std::filesystem::remove_all(root, ignored);
}

void TestArServer::AddFileAt(const std::string& relative, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = root + "/files/" + relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool TestArServer::Start(const std::string& switches) {
  // The server is this process's child (exec replaces the shell), so waitpid can reap it.
  const std::string command = "exec /usr/bin/python3 " BW_SOURCE_DIR
                              "/tools/accuraterip_server/accuraterip_server.py"
                              " --files " +
                              root + "/files --log " + root + "/requests.log " + switches;
  output = popen(command.c_str(), "r");
  if (!output) return false;
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, output) != nullptr;
  int childPid = 0;
  // The server's first line must read "PORT n PID m"; otherwise pid stays -1 and Start fails.
  if (read && std::sscanf(line, "PORT %d PID %d", &port, &childPid) == 2) pid = childPid;
  return pid > 0 && port > 0;
}

std::vector<std::string> TestArServer::Requests() const {
  std::vector<std::string> lines;
  std::ifstream in(root + "/requests.log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
