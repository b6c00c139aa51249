// Runs tools/musicbrainz_server for one test: the web service's stand-in on 127.0.0.1 answering
// with JSON files the test writes.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "disc/toc.h"

struct TestMusicBrainzServer {
  TestMusicBrainzServer();
  ~TestMusicBrainzServer();
  TestMusicBrainzServer(const TestMusicBrainzServer&) = delete;
  TestMusicBrainzServer& operator=(const TestMusicBrainzServer&) = delete;

  // The answer to a lookup of that disc id, or (name "toc-<toc>") to the fuzzy lookup of a TOC.
  void AddAnswer(const std::string& name, const std::string& json);
  bool Start(const std::vector<std::string>& switches = {});
  // "http://127.0.0.1:<port>".
  std::string Url() const;
  // One {"path", "agent", "time"} JSON line per request received so far.
  std::vector<std::string> Requests() const;

  std::string root;  // temporary folder: data/, capture/
  int port = 0;
  pid_t pid = -1;
};

// A TOC in LBA form as a drive reports it: tracks starting at the given sectors (first track 1),
// the lead-out, and the indexes of data tracks.
Toc LbaToc(const std::vector<int>& starts, int leadOut, const std::vector<int>& dataTracks = {});
