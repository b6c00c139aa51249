// The query and read of one disc: the work of a lookup thread once it has the disc's TOC. It
// works on a plan of copies and leaves the track table to the user-interface thread.
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "disc/toc.h"
#include "freedb/entry.h"
#include "freedb/query.h"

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

// What a lookup works from, copied on the user-interface thread before it starts.
struct FreedbLookupPlan {
  Settings Server;                 // CDDBServer, CDDBEmail and the proxy are used
  bool Silent = false;             // CDDBSilent: no message when the server knows no entry
  bool CompilationDetect = false;  // CompilationDetect
  bool AutoSave = false;           // AutoSaveCDDBResult: the applied texts go into cdplayer.ini
};
// The plan from gSettings; on the user-interface thread.
FreedbLookupPlan MakeFreedbLookupPlan();

struct FreedbLookupResult {
  int Code = kQueryNoToc;  // kQueryFound and friends; kQueryBadResponse when the read failed
  FreedbDisc Disc;         // kQueryFound: the entry's identity
  FreedbEntry Entry;       // kQueryFound: the entry read
};

// Runs the query for the disc whose TOC in MSF form is given (nullptr: the TOC could not be read),
// shows its errors and messages through the host and reads the chosen entry. Nothing is written:
// the caller applies a found entry on the user-interface thread. A server that refuses a command
// with a code of its own is named by its status line under the error text. *cancel (may be null)
// ends the exchange; the lookup then ends as kQueryCancelled without a message.
FreedbLookupResult FreedbLookup(const FreedbLookupPlan& plan, const Toc* msfToc,
                                const std::atomic<bool>* cancel = nullptr);
