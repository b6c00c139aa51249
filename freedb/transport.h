// One HTTP/1.0 POST exchange with the freedb server's CGI programs, directly or through an HTTP
// proxy, as the settings say (CDDBServer, CDDBEmail, UseProxy, Proxy, ProxyPort).
#pragma once
#include <atomic>
#include <string>
#include <string_view>

#include "config/settings.h"

enum CddbRequestKind {
  kCddbCommand = 1,     // a CDDB command, form-encoded to /~cddb/cddb.cgi
  kCddbSubmission = 2,  // an entry with its own header lines, to /~cddb/submit.cgi
};

// Failures of CddbExchange.
constexpr int kCddbFailed = -1;    // name look-up, socket, connect, send, receive or time-out
constexpr int kCddbTooLarge = -2;  // the answer went past kCddbMaxResponse
// Far above any real answer (a 99-track entry with long comments is tens of kilobytes), low
// enough that a server that never stops sending cannot fill the memory.
constexpr size_t kCddbMaxResponse = 1 << 20;

// The text as an application/x-www-form-urlencoded value: a blank becomes "+", every byte other
// than letters, digits and "*-._" becomes %XX.
std::string FormEncode(std::string_view text);

// The complete request text for `text` (the command with its words separated by blanks, or the
// submission) to the server of settings. Every field of a command's form is encoded; both kinds
// name the server in a Host header, which servers with name-based virtual hosting need.
std::string BuildCddbRequest(const Settings& settings, const std::string& text, int kind);

// Sends the request to the server of settings (a worker's own copy) and receives the whole raw
// response (status line, headers, body) into *response until the server closes the connection.
// Returns the number of bytes received, or kCddbFailed / kCddbTooLarge. Setting *cancel (may be
// null) from another thread ends the exchange within a tenth of a second as failed.
int CddbExchange(const Settings& settings, const std::string& text, std::string* response, int kind,
                 const std::atomic<bool>* cancel = nullptr);

// How long connecting, sending or waiting for the next byte may take before the exchange fails.
constexpr int kCddbTimeoutMs = 30000;
// Changes that time-out for the whole process (the tests' stalled-server cases shorten it).
void SetCddbTimeout(int milliseconds);
