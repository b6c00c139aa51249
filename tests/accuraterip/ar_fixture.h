// The synthetic disc of the AccurateRip note: its sample generator, track layout and dBAR file, and
// a loopback database server (tools/accuraterip_server) for one test.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "accuraterip/disc_ids.h"

// The disc stream of 2107 sectors (1238916 samples) as PCM bytes.
std::vector<uint8_t> SyntheticDiscPcm();
// Tracks at LBA 0, 600, 1600 and 1607; lead-out 2107.
inline const std::vector<ArTocTrack> kSyntheticTracks = {{0, false}, {600, false}, {1600, false}, {1607, false}};
constexpr int32_t kSyntheticLeadOut = 2107;
// The note's 147-byte dBAR file for that disc: v1 and v2 chunks of this pressing, then a pressing
// displaced by +1000 samples.
std::vector<uint8_t> SyntheticDbar();

struct TestArServer {
  TestArServer();
  ~TestArServer();
  TestArServer(const TestArServer&) = delete;
  TestArServer& operator=(const TestArServer&) = delete;
  // Puts a dBAR file where the database keeps the file of these ids.
  void AddFile(const AccurateRipIds& ids, const std::vector<uint8_t>& bytes) { AddFileAt(DbarPath(ids), bytes); }
  // Puts a file at this path below the database's base URL.
  void AddFileAt(const std::string& path, const std::vector<uint8_t>& bytes);
  // Starts the server with extra switches; false when it did not report its port.
  bool Start(const std::string& switches = "");
  // The base URL to look up against.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/accuraterip/"; }
  // The request lines received so far.
  std::vector<std::string> Requests() const;

  std::string root;  // temporary folder: files/ and requests.log
  int port = 0;
  pid_t pid = -1;
  FILE* output = nullptr;  // the server's standard output
};
