/*
 * Sends one "cddb read" command through the transport and turns the answer into a FreedbEntry. The
 * raw answer is cut at its first zero byte, and the HTTP header is skipped at the first empty
 * line. Only a 210 status leads to the xmcd parse. Any other status is returned as it is, with the
 * server's status line converted from ISO-8859-1 for the caller.
 */
#include "freedb/read.h"

#include "freedb/latin1.h"
#include "freedb/response.h"
#include "freedb/transport.h"

namespace {

std::string BuildReadCommand(const std::string& category, const std::string& discId) {
  return "cddb read " + category + " " + discId;
}

// The body of a read answer follows its first LF LF, else its first CR LF CR LF, else it is the
// whole answer.
int ParseReadResponse(std::string_view response, bool compilationDetect, FreedbEntry* entry, std::string* refusal) {
  *entry = FreedbEntry{};
  // With neither mark found, the whole answer counts as the body.
  std::string_view body = response;
  for (std::string_view mark : {std::string_view("\n\n"), std::string_view("\r\n\r\n")}) {
    size_t at = response.find(mark);
    if (at != std::string_view::npos) {
      body = response.substr(at + mark.size());
      break;
    }
  }
  int status = CddbStatus(body);
  if (status != 210) {
    if (refusal) *refusal = Latin1ToUtf8(StatusLine(body));
    return status;
  }
  ParseXmcdEntry(Latin1ToUtf8(body), compilationDetect, entry);
  return status;
}

}  // namespace

int FreedbRead(const Settings& settings, const std::string& discId, const std::string& category, bool compilationDetect,
               FreedbEntry* entry, std::string* refusal, const std::atomic<bool>* cancel) {
  std::string response;
  // Every negative transport result (failed, cancelled or too large) becomes 0 here.
  if (CddbExchange(settings, BuildReadCommand(category, discId), &response, kCddbCommand, cancel) < 0) return 0;
  return ParseReadResponse(ResponseText(response), compilationDetect, entry, refusal);
}
