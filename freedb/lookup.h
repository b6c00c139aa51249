// The query and read of one disc and their effect on the track table: the work of the query
// thread once it has the disc's TOC.
#pragma once
#include <string>

#include "disc/toc.h"

// The freedb identity of the entry last read into the track table. Written on the user-interface
// thread only; the submission takes the revision from it when it is about the same disc.
struct FreedbDiscRecord {
  std::string category;
  std::string discId;
  int revision = -1;  // -1: no freedb entry known for the disc
};
extern FreedbDiscRecord gFreedbDisc;

// Runs the query for the disc whose TOC in MSF form is given (nullptr: the TOC could not be read),
// shows its errors and messages through the host, reads the chosen entry and, only when the read
// succeeded, writes the texts into the track table on the user-interface thread (and saves them
// to the cdplayer.ini cache when AutoSaveCDDBResult is on). Returns the query's code (kQueryFound
// and friends), or kQueryBadResponse when the read failed.
int FreedbLookup(const Toc* msfToc);
