/*
 * Gives each test its own loopback web server backed by a fresh /tmp folder. The constructor makes
 * the data/ and capture/ folders in it, AddAnswer writes JSON files into data/, and Start launches
 * the Python server on both folders and keeps its pid and port. Requests reads back the log the
 * server writes into capture/. The destructor stops the process and deletes the folder.
 */
#include "tests/musicbrainz/musicbrainz_server.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/freedb/cddb_server.h"

TestMusicBrainzServer::TestMusicBrainzServer() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable array and
  // not a string literal.
  char pattern[] = "/tmp/bw-mb-XXXXXX";
  if (mkdtemp(pattern)) root = pattern;
  std::filesystem::create_directories(root + "/data");
  std::filesystem::create_directories(root + "/capture");
}

TestMusicBrainzServer::~TestMusicBrainzServer() {
  StopLoopbackServer(pid);
  std::error_code ignored;
  // The error_code overload keeps remove_all from throwing inside a destructor, and an empty root
  // is never passed to it.
  if (!root.empty()) std::filesystem::remove_all(root, ignored);
}

void TestMusicBrainzServer::AddAnswer(const std::string& name, const std::string& json) {
  std::string file = name;
  // Every '+' in the name becomes '_' in the file name, so "abc+def" is stored as
  // data/abc_def.json.
  for (char& c : file)
    if (c == '+') c = '_';
  std::ofstream(root + "/data/" + file + ".json", std::ios::binary) << json;
}

bool TestMusicBrainzServer::Start(const std::vector<std::string>& switches) {
  // The test's own switches come after the fixed folder arguments.
  std::vector<std::string> args = {"--data", root + "/data", "--capture", root + "/capture"};
  args.insert(args.end(), switches.begin(), switches.end());
  return StartLoopbackServer(BW_SOURCE_DIR "/tools/musicbrainz_server/musicbrainz_server.py", args, &pid, &port);
}

std::string TestMusicBrainzServer::Url() const { return "http://127.0.0.1:" + std::to_string(port); }

std::vector<std::string> TestMusicBrainzServer::Requests() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileBytes(root + "/capture/requests.log"));
  // Each line of the capture log becomes one entry, in the order the lines appear.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Toc LbaToc(const std::vector<int>& starts, int leadOut, const std::vector<int>& dataTracks) {
  Toc toc;
  const int n = static_cast<int>(starts.size());
  // Bytes 2 and 3 are the TOC header's first and last track numbers, here 1 and n.
  toc.Bytes[2] = 1;
  toc.Bytes[3] = static_cast<uint8_t>(n);
  // The loop runs n+1 times, and the extra descriptor at index n is the lead-out. For example,
  // starts {0, 15000} with leadOut 30000 give descriptors for track 1, track 2 and the lead-out.
  for (int i = 0; i <= n; ++i) {
    toc.Descriptor(i)[1] = 0x10;  // ADR 1, audio
    toc.Descriptor(i)[2] = static_cast<uint8_t>(i < n ? i + 1 : kLeadOutTrack);
    toc.SetAddress(i, i < n ? starts[i] : leadOut);
  }
  // Data tracks are given as descriptor indexes starting at zero, so {1} marks track 2 with
  // control 0x4 (data).
  for (int d : dataTracks) toc.Descriptor(d)[1] = 0x14;
  return toc;
}
