// Runs tools/cddb_server for one test: a CDDB server on 127.0.0.1 with its own folders for entries
// and captured requests, and points the settings at it.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "disc/toc.h"

struct TestCddbServer {
  TestCddbServer();
  ~TestCddbServer();
  TestCddbServer(const TestCddbServer&) = delete;
  TestCddbServer& operator=(const TestCddbServer&) = delete;

  // Adds an entry file <category>/<discId> with the given bytes.
  void AddEntry(const std::string& category, const std::string& discId, const std::string& text);
  // Starts the server with extra switches; false when it did not report its port.
  bool Start(const std::vector<std::string>& switches = {});
  // Sets CDDBServer to this server (direct, no proxy) and a CDDBEmail.
  void UseDirectly() const;
  // The raw requests (suffix "req") or submissions ("submit") received so far, in order.
  std::vector<std::string> Captured(const std::string& suffix) const;

  std::string root;  // temporary folder: entries/, capture/
  int port = 0;
  pid_t pid = -1;
};

// Starts /usr/bin/python3 script with the switches (and a lifetime of 300 s) and reads the port it
// prints on its first line ("PORT n"); false when it reports none.
bool StartLoopbackServer(const std::string& script, const std::vector<std::string>& switches, pid_t* pid, int* port);
// Ends a server StartLoopbackServer started (pid -1: none).
void StopLoopbackServer(pid_t pid);

// Reads a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// A TOC in MSF form from frame offsets (lead-in included) and the lead-out's frame offset.
Toc MsfTocFromFrames(const std::vector<int>& offsets, int leadOut, int firstTrack = 1);
