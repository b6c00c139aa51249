// Asking the CUETools database what it knows of a disc: one GET of lookup2.php below a base URL
// with the disc's TOC, and the entries of the XML answer. Blocking; meant for the rip thread.
// Only reads: nothing is submitted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "disc/toc.h"

// One pressing's record: how many rips agreed on it and its checksums (disc_crc.h).
struct CtdbEntry {
  int Confidence = 0;
  uint32_t DiscCrc = 0;
  std::vector<uint32_t> TrackCrcs;  // one a track, in order; 0 where the record has none
};

enum class CtdbLookupStatus {
  Found,          // at least one entry
  NotInDatabase,  // 404, or an answer without entries
  Failed,         // no answer, another status, a web page or an answer that does not parse
};

struct CtdbLookup {
  CtdbLookupStatus Status = CtdbLookupStatus::Failed;
  std::vector<CtdbEntry> Entries;
  std::string Error;  // Failed: what went wrong, with the URL
};

// The TOC as the service takes it: each track's LBA, a data track's with a leading "-", then the
// lead-out's, joined by ":". lbaToc as the drive reports it.
std::string CtdbLookupToc(const Toc& lbaToc);

// The entries of an answer; false (and *error) for text that is not one. An answer naming no
// entry is a valid, empty one.
bool ParseCtdbAnswer(const std::string& xml, std::vector<CtdbEntry>* entries, std::string* error);

// GETs base + "lookup2.php?version=3&ctdb=1&fuzzy=1&toc=" + the TOC, following no redirects,
// within timeoutSeconds.
CtdbLookup LookUpCtdb(const std::string& base, const Toc& lbaToc, long timeoutSeconds);
