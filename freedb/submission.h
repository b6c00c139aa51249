// The xmcd entry of a disc and the submission that carries it to the server's submit CGI.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "disc/toc.h"

// The freedb categories, in the order the category list offers them.
extern const char* const kFreedbCategories[11];

// What the user confirmed for the submission; every text is UTF-8.
struct SubmissionTexts {
  std::string email;
  bool test = false;  // Submit-Mode: test
  std::string category;
  std::string artist;  // ignored for a compilation ("Various Artists")
  std::string title;
  std::string year;
  std::string genre;
  std::string comment;
  bool compilation = false;
  std::string compilationArtist;           // a compilation's disc artist as it was read; empty: "Various Artists"
  std::vector<std::string> trackTitles;    // one per track
  std::vector<std::string> trackComments;  // one per track, empty when none
  std::vector<std::string> trackArtists;   // one per track; used for a compilation when not empty
  int revision = -1;                       // of the entry this one replaces; -1 for a new entry
};

constexpr size_t kMaxXmcdLine = 256;

// The contact address in the submission's note header.
constexpr const char* kSubmissionContact = "freedb@brindleworth.invalid";

// Appends "<keyword>[<track>]=<value>" (track -1: a disc keyword) with CR LF, the value's line
// ends, tabs and backslashes escaped. Servers count the whole line against kMaxXmcdLine, keyword,
// track number and line end included, so a longer value is cut into several lines, never inside an
// escape. Works on ISO-8859-1 bytes, where a byte is a character.
void WriteKeywordLine(std::string* entry, std::string_view keyword, int track, std::string_view value);

// The xmcd entry in ISO-8859-1 with CR LF line ends. Returns 1, or 0 when a text cannot be written
// in ISO-8859-1; *badText then holds that text.
int BuildXmcdEntry(const Toc& msfToc, const SubmissionTexts& texts, std::string* entry, std::string* badText);
// The submission text (header lines, an empty line, the entry) as the transport sends it after its
// request line. Same results as BuildXmcdEntry.
int BuildSubmission(const Toc& msfToc, const SubmissionTexts& texts, std::string* submission, std::string* badText);

// Sends a submission to the server of settings (a worker's own copy). Returns 1 when the server accepted it (status
// 200), 13 when it could not be reached or *cancel (may be null) was set meanwhile, and 22 when it answered anything
// else
// (*refusal, when given, then holds the server's status line, if any).
int SendSubmission(const Settings& settings, const std::string& submission, std::string* refusal = nullptr,
                   const std::atomic<bool>* cancel = nullptr);
