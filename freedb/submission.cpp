#include "freedb/submission.h"

#include <memory>
#include <new>

#include "freedb/disc_id.h"
#include "freedb/latin1.h"
#include "freedb/response.h"
#include "freedb/transport.h"

const char* const kFreedbCategories[11] = {"blues", "classical", "country", "data",       "folk", "jazz",
                                           "misc",  "newage",    "reggae",  "rock",       "soundtrack"};

namespace {

constexpr size_t kMaxKeywordLine = 256;

// Converts one text to ISO-8859-1, remembering the first that cannot be converted.
struct Latin1Texts {
  std::string* badText;
  bool ok = true;
  std::string operator()(const std::string& text) {
    std::string latin1;
    if (!Utf8ToLatin1(text, &latin1)) {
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
  if (value.size() + keyword.size() + 1 <= kMaxKeywordLine) {
    *entry += prefix;
    *entry += value;
    *entry += "\r\n";
    return;
  }
  const size_t piece = kMaxKeywordLine - 1 - keyword.size();
  for (size_t at = 0; at < value.size(); at += piece) {
    *entry += prefix;
    *entry += value.substr(at, piece);
    *entry += "\r\n";
  }
}

int BuildXmcdEntry(const Toc& msfToc, const SubmissionTexts& texts, std::string* entry, std::string* badText) {
  const int n = msfToc.TrackCount();
  if (n == 0) return 0;
  Latin1Texts latin1{badText};
  std::string& e = *entry;
  e = "# xmcd\r\n#\r\n# Track frame offsets:\r\n";
  for (int i = 0; i < n; ++i) e += "#\t" + std::to_string(MsfFrameOffset(msfToc, i)) + "\r\n";
  e += "#\r\n# Disc length: " + std::to_string(MsfSeconds(msfToc, n)) + " seconds\r\n#\r\n";
  e += "# Revision: " + std::to_string(texts.revision + 1) + "\r\n# Submitted via: Brindleworth 1.4\r\n#\r\n";
  e += "DISCID=" + FreedbDiscIdText(FreedbDiscId(msfToc)) + "\r\n";

  const std::string artist = latin1(texts.compilation ? std::string("Various Artists") : texts.artist);
  const std::string title = latin1(texts.title);
  e += "DTITLE=" + (artist.empty() ? title : artist + " / " + title) + "\r\n";
  WriteKeywordLine(&e, "DYEAR", -1, latin1(texts.year));
  WriteKeywordLine(&e, "DGENRE", -1, latin1(texts.genre));
  for (int i = 0; i < n; ++i) {
    std::string value = i < static_cast<int>(texts.trackTitles.size()) ? texts.trackTitles[i] : std::string();
    if (texts.compilation && i < static_cast<int>(texts.trackArtists.size()) && !texts.trackArtists[i].empty())
      value = texts.trackArtists[i] + " / " + value;
    WriteKeywordLine(&e, "TTITLE", i, latin1(value));
  }
  WriteKeywordLine(&e, "EXTD", -1, latin1(texts.comment));
  for (int i = 0; i < n; ++i)
    WriteKeywordLine(&e, "EXTT", i,
                     latin1(i < static_cast<int>(texts.trackComments.size()) ? texts.trackComments[i] : std::string()));
  e += "PLAYORDER=\r\n";
  return latin1.ok ? 1 : 0;
}

int BuildSubmission(const Toc& msfToc, const SubmissionTexts& texts, std::string* submission, std::string* badText) {
  std::string entry;
  if (!BuildXmcdEntry(msfToc, texts, &entry, badText)) return 0;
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

int SendSubmission(const std::string& submission) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kSubmitBufferSize]);
  if (!buffer) return 8;
  int count = CddbExchange(submission, buffer.get(), kSubmitBufferSize, kCddbSubmission);
  if (count < 0) return 13;
  std::string_view body;
  if (!FindCddbBody(ResponseText(buffer.get(), count), &body)) return 22;
  return CddbStatus(body) == 200 ? 1 : 22;
}
