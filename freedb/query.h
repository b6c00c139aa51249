// The CDDB query: which freedb entry belongs to the disc.
#pragma once
#include <atomic>
#include <string>

#include "config/settings.h"
#include "disc/toc.h"
#include "host/error_numbers.h"

// The disc's identity on the server, as the read command takes it.
struct FreedbDisc {
  std::string category;  // a freedb category such as "rock", at most 31 characters
  std::string discId;    // at most 8 lower-case hexadecimal digits
  std::string refusal;   // UTF-8: the server's status line when it answered with a code not listed
};

// Result codes of FreedbQuery; the error numbers are those of ShowError.
constexpr int kQueryFound = 1;
constexpr int kQueryNoMatch = 202;
constexpr int kQueryCancelled = -1;
constexpr int kQueryNoToc = kErrorToc;
constexpr int kQueryNoConnection = kErrorFreedbConnect;
constexpr int kQueryBadResponse = kErrorFreedbRequest;

// "cddb query <id> <n> <offset> ... <seconds>"; the transport form-encodes it.
std::string BuildQueryCommand(const Toc& msfToc);
// Sends the query for the disc to the server of settings; with several matches the user picks one through the host's
// ChooseRow (top row preselected), which gets the first 17 matches in the order of the answer,
// each the dialog's columns joined by tabs: Title, Artist, Category, CDDB ID. A match's text is
// split into artist and title at its first " / ", as DTITLE is. On kQueryFound *disc is set; an
// answer past kCddbMaxResponse is a bad response.
// *cancel (may be null) ends the exchange as kQueryNoConnection.
int FreedbQuery(const Settings& settings, const Toc& msfToc, FreedbDisc* disc,
                const std::atomic<bool>* cancel = nullptr);
