/*
 * Turns the confirmed texts into an xmcd entry and a submission, and sends it. BuildXmcdEntry
 * writes the comment header from the TOC, then each keyword line through WriteKeywordLine. Every
 * text passes through a Latin1Texts converter, which records the first text that ISO-8859-1 cannot
 * hold. BuildSubmission puts the header lines in front, and SendSubmission hands the result to the
 * transport and reads the status of the answer's body.
 */
#include "freedb/submission.h"

#include "freedb/disc_id.h"
#include "freedb/entry.h"
#include "freedb/latin1.h"
#include "freedb/response.h"
#include "freedb/transport.h"
#include "host/error_numbers.h"

const char* const kFreedbCategories[11] = {"blues", "classical", "country", "data", "folk",      "jazz",
                                           "misc",  "newage",    "reggae",  "rock", "soundtrack"};

namespace {

// Converts one text to ISO-8859-1, remembering the first that cannot be converted.
struct Latin1Texts {
  // Receives the first text that cannot be converted; it is written only when a conversion fails.
  std::string* badText;
  bool ok = true;
  std::string operator()(const std::string& text) {
    std::string latin1;
    if (!Utf8ToLatin1(text, &latin1)) {
      // Only the first failure is recorded; conversion goes on, so the entry is still built to its
      // end.
      if (ok) *badText = text;
      ok = false;
    }
    return latin1;
  }
};

}  // namespace

void WriteKeywordLine(std::string* entry, std::string_view keyword, int track, std::string_view value) {
  std::string prefix(keyword);
  if (track >= 0) prefix += std::to_string(track);
  prefix += "=";
  const std::string escaped = EncodeXmcdEscapes(value);
  // Room for the escaped value on each line: with prefix "TTITLE12=" (9 bytes), 256 - 9 - 2 = 245
  // bytes.
  const size_t room = kMaxXmcdLine - prefix.size() - 2;  // 2: CR LF
  size_t at = 0;
  // A do-while loop, so an empty value still gives one "KEY=" line.
  do {
    // Every backslash of the escaped text starts a two-byte escape, which stays on one line.
    size_t end = at;
    while (end < escaped.size()) {
      const size_t step = escaped[end] == '\\' ? 2 : 1;
      // An escape that would pass the room moves whole to the next line: with room 245 and 244
      // bytes taken, a two-byte escape gives 246 and breaks.
      if (end + step - at > room) break;
      end += step;
    }
    *entry += prefix;
    *entry += std::string_view(escaped).substr(at, end - at);
    *entry += "\r\n";
    at = end;
  } while (at < escaped.size());
}

int BuildXmcdEntry(const Toc& msfToc, const SubmissionTexts& texts, std::string* entry, std::string* badText) {
  const int n = msfToc.TrackCount();
  // With no tracks, 0 is returned with *badText untouched.
  if (n == 0) return 0;
  Latin1Texts latin1{badText};
  std::string& e = *entry;
  e = "# xmcd\r\n#\r\n# Track frame offsets:\r\n";
  for (int i = 0; i < n; ++i) e += "#\t" + std::to_string(MsfFrameOffset(msfToc, i)) + "\r\n";
  e += "#\r\n# Disc length: " + std::to_string(MsfSeconds(msfToc, n)) + " seconds\r\n#\r\n";
  // The revision written is one past that of the replaced entry, so a new entry (revision -1) is
  // written as 0.
  e += "# Revision: " + std::to_string(texts.revision + 1) + "\r\n# Submitted via: Brindleworth 1.4\r\n#\r\n";
  e += "DISCID=" + FreedbDiscIdText(FreedbDiscId(msfToc)) + "\r\n";

  const std::string compilationArtist = texts.compilationArtist.empty() ? "Various Artists" : texts.compilationArtist;
  const std::string artist = latin1(texts.compilation ? compilationArtist : texts.artist);
  const std::string title = latin1(texts.title);
  // An empty artist leaves DTITLE as the title alone, without " / ".
  WriteKeywordLine(&e, "DTITLE", -1, artist.empty() ? title : artist + " / " + title);
  WriteKeywordLine(&e, "DYEAR", -1, latin1(texts.year));
  WriteKeywordLine(&e, "DGENRE", -1, latin1(texts.genre));
  for (int i = 0; i < n; ++i) {
    std::string value = i < static_cast<int>(texts.trackTitles.size()) ? texts.trackTitles[i] : std::string();
    // Only for a compilation does a track's own artist go in front of its title, joined by " / ".
    if (texts.compilation && i < static_cast<int>(texts.trackArtists.size()) && !texts.trackArtists[i].empty())
      value = texts.trackArtists[i] + " / " + value;
    WriteKeywordLine(&e, "TTITLE", i, latin1(value));
  }
  WriteKeywordLine(&e, "EXTD", -1, latin1(texts.comment));
  for (int i = 0; i < n; ++i)
    WriteKeywordLine(&e, "EXTT", i,
                     latin1(i < static_cast<int>(texts.trackComments.size()) ? texts.trackComments[i] : std::string()));
  e += "PLAYORDER=\r\n";
  // Every line is written even after a failed conversion; only this result marks the entry as
  // unusable.
  return latin1.ok ? 1 : 0;
}

int BuildSubmission(const Toc& msfToc, const SubmissionTexts& texts, std::string* submission, std::string* badText) {
  std::string entry;
  if (!BuildXmcdEntry(msfToc, texts, &entry, badText)) return 0;
  // The e-mail goes into a header line, so it too must convert to ISO-8859-1; Content-Length
  // counts the entry alone, the bytes after the empty line.
  std::string email;
  if (!Utf8ToLatin1(texts.email, &email)) {
    *badText = texts.email;
    return 0;
  }
  *submission = "Category: " + texts.category + "\r\nDiscid: " + FreedbDiscIdText(FreedbDiscId(msfToc)) +
                "\r\nUser-Email: " + email + "\r\nSubmit-Mode: " + (texts.test ? "test" : "submit") +
                "\r\nContent-Length: " + std::to_string(entry.size()) +
                "\r\nX-Cddbd-Note: Brindleworth 1.4 freedb submission (" + kSubmissionContact + ")\r\n\r\n" + entry;
  return 1;
}

int SendSubmission(const Settings& settings, const std::string& submission, std::string* refusal,
                   const std::atomic<bool>* cancel) {
  std::string response;
  const int count = CddbExchange(settings, submission, &response, kCddbSubmission, cancel);
  // An oversize answer counts as a refusal (22), not as a connection failure (13).
  if (count == kCddbTooLarge) return kErrorSubmission;
  if (count < 0) return kErrorFreedbConnect;
  std::string_view body;
  // The HTTP header is skipped; a header with no empty line counts as a refusal.
  if (!FindCddbBody(ResponseText(response), &body)) return kErrorSubmission;
  if (CddbStatus(body) == 200) return 1;
  if (refusal) *refusal = Latin1ToUtf8(StatusLine(body));
  return kErrorSubmission;
}
