/*
 * A TOC string is built for the lookup URL, and HttpGet fetches the answer, capped at kMaxAnswer
 * bytes. The HTTP status is mapped to a lookup status, and the body is parsed by plain string
 * search rather than as XML. Each "<entry " tag is read for its confidence, crc32 and trackcrcs
 * attributes.
 */
#include "ctdb/lookup.h"

#include <cctype>
#include <cstdlib>

#include "platform/http_get.h"

namespace {

// A record has a few hundred bytes; a popular disc has some dozen of them.
constexpr size_t kMaxAnswer = 1 << 20;

// The value of attribute name="..." inside one tag; false when the tag has none.
bool Attribute(const std::string& tag, const char* name, std::string* value) {
  // The leading space keeps a longer attribute name ending in the same letters from matching; the
  // first occurrence in the tag wins.
  const std::string key = std::string(" ") + name + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return false;
  const size_t begin = at + key.size(), end = tag.find('"', begin);
  if (end == std::string::npos) return false;
  *value = tag.substr(begin, end - begin);
  return true;
}

bool Hex32(const std::string& text, uint32_t* value) {
  // One to eight hex digits always fit in 32 bits; a "0x" prefix is rejected because 'x' is not a
  // hex digit.
  if (text.empty() || text.size() > 8) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  *value = uint32_t(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

bool ParseEntry(const std::string& tag, CtdbEntry* entry) {
  std::string confidence, crc, tracks;
  if (!Attribute(tag, "confidence", &confidence) || !Attribute(tag, "crc32", &crc) ||
      !Attribute(tag, "trackcrcs", &tracks))
    return false;
  // At most nine digits keeps atoi within int, since 999999999 is below 2^31.
  if (confidence.empty() || confidence.size() > 9 || confidence.find_first_not_of("0123456789") != std::string::npos ||
      !Hex32(crc, &entry->DiscCrc))
    return false;
  entry->Confidence = std::atoi(confidence.c_str());
  // Values may be separated by runs of spaces, and leading or trailing spaces are skipped, so " 1a
  // 2b " gives {0x1a, 0x2b}. A single bad token rejects the whole entry.
  for (size_t at = 0; at < tracks.size();) {
    const size_t begin = tracks.find_first_not_of(' ', at);
    if (begin == std::string::npos) break;
    const size_t end = std::min(tracks.find(' ', begin), tracks.size());
    uint32_t value = 0;
    if (!Hex32(tracks.substr(begin, end - begin), &value)) return false;
    entry->TrackCrcs.push_back(value);
    at = end;
  }
  // An entry with no track checksums counts as malformed.
  return !entry->TrackCrcs.empty();
}

}  // namespace

std::string CtdbLookupToc(const Toc& toc) {
  std::string text;
  // Address(TrackCount()) is the lead-out. Tracks at 0 and 15000, a data track at 30000 and a
  // lead-out at 40000 give "0:15000:-30000:40000".
  for (int i = 0; i < toc.TrackCount(); ++i) text += (toc.IsData(i) ? "-" : "") + std::to_string(toc.Address(i)) + ":";
  return text + std::to_string(toc.Address(toc.TrackCount()));
}

bool ParseCtdbAnswer(const std::string& xml, std::vector<CtdbEntry>* entries, std::string* error) {
  entries->clear();
  // Without "<ctdb" the body is taken for something else, such as an HTML page, and not as an
  // empty answer.
  if (xml.find("<ctdb") == std::string::npos) {
    *error = "the answer is not a database answer";
    return false;
  }
  // Each search resumes at the previous tag's '>'. A tag with no '>' ends the loop and the answer
  // still counts as parsed. A malformed entry returns false but leaves the entries before it in
  // *entries.
  for (size_t at = xml.find("<entry "); at != std::string::npos; at = xml.find("<entry ", at)) {
    const size_t end = xml.find('>', at);
    if (end == std::string::npos) break;
    CtdbEntry entry;
    if (!ParseEntry(xml.substr(at, end - at), &entry)) {
      *error = "an entry of the answer is malformed";
      return false;
    }
    entries->push_back(std::move(entry));
    at = end;
  }
  return true;
}

CtdbLookup LookUpCtdb(const std::string& base, const Toc& lbaToc, long timeoutSeconds) {
  CtdbLookup lookup;
  // A separating slash is added unless base already ends in one; an empty base yields a bare
  // relative "lookup2.php?...".
  const std::string url = base + (base.empty() || base.back() == '/' ? "" : "/") +
                          "lookup2.php?version=3&ctdb=1&fuzzy=1&toc=" + CtdbLookupToc(lbaToc);
  const HttpAnswer answer = HttpGet(url, kMaxAnswer, timeoutSeconds);
  const long status = answer.Status;
  // Status stays at its default, Failed, on every error path; only 404 and a parsed answer set it.
  if (!answer.Answered) {
    lookup.Error = answer.Error;
    return lookup;
  }
  if (status == 404) {
    lookup.Status = CtdbLookupStatus::NotInDatabase;
    return lookup;
  }
  if (status != 200) {
    lookup.Error = url + ": the server answered with status " + std::to_string(status);
    return lookup;
  }
  std::string error;
  if (!ParseCtdbAnswer(answer.Body, &lookup.Entries, &error)) {
    lookup.Error = url + ": " + error;
    return lookup;
  }
  // A parseable answer with no entries is reported as NotInDatabase, the same as a 404.
  lookup.Status = lookup.Entries.empty() ? CtdbLookupStatus::NotInDatabase : CtdbLookupStatus::Found;
  return lookup;
}
