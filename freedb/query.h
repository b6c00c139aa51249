// The CDDB query: which freedb entry belongs to the disc.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "disc/toc.h"

// The disc's identity on the server, as the read command takes it.
struct FreedbDisc {
  std::string category;  // a freedb category such as "rock", at most 31 characters
  std::string discId;    // at most 8 lower-case hexadecimal digits
};

// One row of the matches dialog.
struct FreedbMatch {
  std::string title;
  std::string artist;
  std::string category;
  std::string discId;
};

// Result codes of FreedbQuery; the error numbers are those of ShowError.
constexpr int kQueryFound = 1;
constexpr int kQueryNoMatch = 202;
constexpr int kQueryCancelled = -1;
constexpr int kQueryNoToc = 4;
constexpr int kQueryNoMemory = 8;
constexpr int kQueryNoConnection = 13;
constexpr int kQueryBadResponse = 14;

// "cddb+query+<id>+<n>+<offset>+...+<seconds>".
std::string BuildQueryCommand(const Toc& msfToc);
// The rows of the matches dialog from a 210/211 body: at most 17, in the dialog's order (the
// reverse of the response).
std::vector<FreedbMatch> ParseMatches(std::string_view body);
// Dialog columns of a match joined by tabs: Title, Artist, Category, CDDB ID.
std::string MatchRowText(const FreedbMatch& match);

// Sends the query for the disc; with several matches the user picks one through the host's
// ChooseRow (top row preselected). On kQueryFound *disc is set.
int FreedbQuery(const Toc& msfToc, FreedbDisc* disc);
