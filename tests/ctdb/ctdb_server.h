// Runs tools/ctdb_server for one test: a CUETools database on 127.0.0.1 answering from its own
// folder of XML answers, with the request lines it received.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/freedb/cddb_server.h"

struct TestCtdbServer {
  TestCtdbServer() {
    char pattern[] = "/tmp/bw-ctdb-XXXXXX";
    if (mkdtemp(pattern)) root = pattern;
  }
  ~TestCtdbServer() {
    StopLoopbackServer(pid);
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }
  void AddAnswer(const std::string& toc, const std::string& xml) const {
    std::string name = toc;
    for (char& c : name)
      if (c == ':') c = '_';
    std::ofstream(root + "/" + name + ".xml") << xml;
  }
  bool Start(std::vector<std::string> switches = {}) {
    switches.insert(switches.end(), {"--answers", root, "--log", root + "/requests.log"});
    return StartLoopbackServer(BW_SOURCE_DIR "/tools/ctdb_server/ctdb_server.py", switches, &pid, &port);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
  std::string root;
  pid_t pid = -1;
  int port = 0;
};
