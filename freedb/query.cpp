/*
 * Builds the freedb query command from an MSF TOC, sends it and turns the answer into the category
 * and disc id the read command needs. A 200 answer names one exact match and 202 names none; for
 * 210 and 211 the matches are shown as rows for the user to choose from. Any other status is kept
 * as the refusal line. Category and disc id must pass as plain tokens before they are stored.
 */
#include "freedb/query.h"

#include "freedb/disc_id.h"
#include "freedb/latin1.h"
#include "freedb/response.h"
#include "freedb/transport.h"
#include "host/host.h"

namespace {

// One row of the matches dialog.
struct FreedbMatch {
  std::string title;
  std::string artist;
  std::string category;
  std::string discId;
};

// The status line, at most 17 matches and one line more: the response's last line is dropped as
// its terminating ".".
constexpr size_t kMatchLines = 19;

// Category and disc id go back to the server inside the read command, unescaped: only plain
// tokens are accepted, so an answer cannot add fields or lines to our next request.
bool IsToken(std::string_view text, size_t maxLength, bool hexOnly) {
  if (text.empty() || text.size() > maxLength) return false;
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    bool hex = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // With hexOnly, only 0-9, a-f and A-F pass; otherwise only ASCII letters and digits pass, so a
    // value holding a blank or a line end fails.
    if (hexOnly ? !hex : !(digit || alpha)) return false;
  }
  return true;
}

std::string_view CutAt(std::string_view text, char c, std::string_view* rest) {
  size_t at = text.find(c);
  if (at == std::string_view::npos) {
    *rest = {};
    return text;
  }
  *rest = text.substr(at + 1);
  return text.substr(0, at);
}

std::string Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

// The rows of the matches dialog from a 210/211 body, in the server's order.
std::vector<FreedbMatch> ParseMatches(std::string_view body) {
  std::vector<std::string_view> lines = SplitCddbLines(body, kMatchLines);
  std::vector<FreedbMatch> matches;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string_view rest;
    FreedbMatch match;
    match.category = std::string(CutAt(lines[i], ' ', &rest));
    match.discId = std::string(CutAt(rest, ' ', &rest));
    // Only the artist/title text is converted from ISO-8859-1; category and id stay as raw bytes
    // and are checked once chosen.
    const std::string text = Latin1ToUtf8(rest);
    const size_t split = text.find(" / ");
    match.artist = Trimmed(split == std::string::npos ? text : text.substr(0, split));
    match.title = Trimmed(split == std::string::npos ? text : text.substr(split + 3));
    matches.push_back(std::move(match));
  }
  return matches;
}

std::string MatchRowText(const FreedbMatch& match) {
  return match.title + "\t" + match.artist + "\t" + match.category + "\t" + match.discId;
}

}  // namespace

std::string BuildQueryCommand(const Toc& msfToc) {
  const int n = msfToc.TrackCount();
  std::string command = "cddb query " + FreedbDiscIdText(FreedbDiscId(msfToc)) + " " + std::to_string(n) + " ";
  // For example, 2 tracks at frames 150 and 20000 with the lead-out at second 600 give "cddb query
  // <id> 2 150 20000 600".
  for (int i = 0; i < n; ++i) command += std::to_string(MsfFrameOffset(msfToc, i)) + " ";
  return command + std::to_string(MsfSeconds(msfToc, n));
}

int FreedbQuery(const Settings& settings, const Toc& msfToc, FreedbDisc* disc, const std::atomic<bool>* cancel) {
  if (msfToc.TrackCount() == 0) return kQueryNoToc;
  const std::string command = BuildQueryCommand(msfToc);
  std::string response;
  const int count = CddbExchange(settings, command, &response, kCddbCommand, cancel);
  // This is tested before count < 0, so a too-large answer is reported as a bad response rather
  // than as no connection.
  if (count == kCddbTooLarge) return kQueryBadResponse;
  if (count < 0) return kQueryNoConnection;

  std::string_view body;
  if (!FindCddbBody(ResponseText(response), &body)) return kQueryBadResponse;
  switch (CddbStatus(body)) {
    case 200: {
      // The category runs from after the first "200 " to the next blank. The stored id is the
      // locally computed one, not the one in the answer.
      size_t at = body.find("200 ");
      if (at == std::string_view::npos) return kQueryBadResponse;
      std::string_view rest = body.substr(at + 4);
      size_t blank = rest.find(' ');
      if (blank == std::string_view::npos || !IsToken(rest.substr(0, blank), 31, false)) return kQueryBadResponse;
      disc->category = std::string(rest.substr(0, blank));
      disc->discId = FreedbDiscIdText(FreedbDiscId(msfToc));
      return kQueryFound;
    }
    case 202: return kQueryNoMatch;
    case 210:
    case 211: {
      std::vector<FreedbMatch> matches = ParseMatches(body);
      std::vector<std::string> rows;
      for (const FreedbMatch& m : matches) rows.push_back(MatchRowText(m));
      int chosen = GetHost().ChooseRow(RowChoice::FreedbMatches, "Multiple freedb matches", rows, 0);
      // Any index outside the rows ends as kQueryCancelled, including when the list is empty.
      if (chosen < 0 || chosen >= static_cast<int>(matches.size())) return kQueryCancelled;
      // Longer fields are cut to 15 and 8 characters first, so IsToken then rejects only bad
      // characters or empty fields.
      std::string category = matches[chosen].category.substr(0, 15);
      std::string discId = matches[chosen].discId.substr(0, 8);
      if (!IsToken(category, 15, false) || !IsToken(discId, 8, true)) return kQueryBadResponse;
      disc->category = category;
      disc->discId = discId;
      return kQueryFound;
    }
    default: disc->refusal = Latin1ToUtf8(StatusLine(body)); return kQueryBadResponse;
  }
}
