/*
 * Runs a Python CDDB server as a child process for the tests and reads back what it received.
 * TestCddbServer owns a temporary root with entries/ and capture/ folders. AddEntry fills the
 * entries before Start launches the server over them through StartLoopbackServer, which learns the
 * port from the child's first output line. UseDirectly then points the global settings at that
 * port, and the destructor ends the child before it deletes the root.
 */
#include "tests/freedb/cddb_server.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/settings.h"

extern char** environ;

TestCddbServer::TestCddbServer() {
  char pattern[] = "/tmp/bw-cddb-XXXXXX";
  if (mkdtemp(pattern)) root = pattern;
  std::filesystem::create_directories(root + "/entries");
  std::filesystem::create_directories(root + "/capture");
}

TestCddbServer::~TestCddbServer() {
  // The server is stopped first because it works in the folders removed next.
  StopLoopbackServer(pid);
  std::error_code ignored;
  if (!root.empty()) std::filesystem::remove_all(root, ignored);
}

void StopLoopbackServer(pid_t pid) {
  if (pid > 0) {
    // waitpid after SIGTERM reaps the child before the caller goes on.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

void TestCddbServer::AddEntry(const std::string& category, const std::string& discId, const std::string& text) {
  std::filesystem::create_directories(root + "/entries/" + category);
  std::ofstream(root + "/entries/" + category + "/" + discId, std::ios::binary) << text;
}

bool TestCddbServer::Start(const std::vector<std::string>& switches) {
  std::vector<std::string> args = {"--entries", root + "/entries", "--capture", root + "/capture"};
  args.insert(args.end(), switches.begin(), switches.end());
  // The extra switches follow the folder switches in the argument list.
  return StartLoopbackServer(BW_SOURCE_DIR "/tools/cddb_server/cddb_server.py", args, &pid, &port);
}

bool StartLoopbackServer(const std::string& script, const std::vector<std::string>& switches, pid_t* pid, int* port) {
  std::vector<std::string> args = {"/usr/bin/python3", script, "--lifetime", "300"};
  args.insert(args.end(), switches.begin(), switches.end());
  std::vector<char*> argv;
  // The argv pointers point into args, which outlives the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and the child closes the read end.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  int rc = posix_spawn(pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so that read sees end of file if the child exits without
  // printing a line.
  close(out[1]);
  if (rc != 0) {
    *pid = -1;
    close(out[0]);
    return false;
  }
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // When no port line arrives, pid stays set, so TestCddbServer's destructor still ends the child.
  if (std::sscanf(line.c_str(), "PORT %d", port) != 1) return false;
  return *port > 0;
}

void TestCddbServer::UseDirectly() const {
  std::string server = "127.0.0.1:" + std::to_string(port);
  SetTextField(gSettings.CDDBServer, server.c_str());
  SetTextField(gSettings.CDDBEmail, "tester@example.org");
  gSettings.UseProxy = 0;
}

std::vector<std::string> TestCddbServer::Captured(const std::string& suffix) const {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(root + "/capture"))
    if (f.path().extension() == "." + suffix) names.push_back(f.path().string());
  // Sorted by file name, which sets the order of the contents returned.
  std::sort(names.begin(), names.end());
  std::vector<std::string> result;
  for (const std::string& n : names) result.push_back(ReadFileBytes(n));
  return result;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Toc MsfTocFromFrames(const std::vector<int>& offsets, int leadOut, int firstTrack) {
  Toc toc;
  const int n = static_cast<int>(offsets.size());
  toc.Bytes[2] = static_cast<uint8_t>(firstTrack);
  toc.Bytes[3] = static_cast<uint8_t>(firstTrack + n - 1);
  // There are n track descriptors and then the lead-out at index n; a frame count of 150 becomes
  // minute 0, second 2, frame 0.
  for (int i = 0; i <= n; ++i) {
    int frames = i < n ? offsets[i] : leadOut;
    uint8_t* d = toc.Descriptor(i);
    d[2] = static_cast<uint8_t>(i < n ? firstTrack + i : kLeadOutTrack);
    d[5] = static_cast<uint8_t>(frames / 4500);
    d[6] = static_cast<uint8_t>(frames / 75 % 60);
    d[7] = static_cast<uint8_t>(frames % 75);
  }
  return toc;
}
