// The query and read of one disc and their effect on the track table: the work of the query
// thread once it has the disc's TOC.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "disc/toc.h"

// The freedb identity of the entry last read into the track table, with what the table cannot show
// but a resubmission must keep. Written on the user-interface thread only; the submission uses it
// when it is about the same disc.
struct FreedbDiscRecord {
  std::string category;
  std::string discId;
  int revision = -1;                       // -1: no freedb entry known for the disc
  std::string compilationArtist;           // a compilation's disc artist as read ("Various", "VA", ...)
  std::optional<std::string> discComment;  // EXTD as read: tracks with EXTT lines never show it
  std::vector<bool> trackCommentRead;      // per track: the entry had an EXTT line for it
};
extern FreedbDiscRecord gFreedbDisc;

// The error box of error `number`; a server that refused the command with a code of its own is
// named by its status line (serverLine) under the error text, so "500 Unknown developer email"
// reaches the user as it stands.
void ShowFreedbError(int number, const std::string& serverLine);

// Runs the query for the disc whose TOC in MSF form is given (nullptr: the TOC could not be read),
// shows its errors and messages through the host, reads the chosen entry and, only when the read
// succeeded, writes the texts into the track table on the user-interface thread (and saves them
// to the cdplayer.ini cache when AutoSaveCDDBResult is on). Returns the query's code (kQueryFound
// and friends), or kQueryBadResponse when the read failed. A server that refuses a command with a
// code of its own is named by its status line under the error text.
int FreedbLookup(const Toc* msfToc);
