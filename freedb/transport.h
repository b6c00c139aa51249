// One HTTP/1.0 POST exchange with the freedb server's CGI programs, directly or through an HTTP
// proxy, as the settings say (CDDBServer, CDDBEmail, UseProxy, Proxy, ProxyPort).
#pragma once
#include <string>

enum CddbRequestKind {
  kCddbCommand = 1,     // a CDDB command, form-encoded to /~cddb/cddb.cgi
  kCddbSubmission = 2,  // an entry with its own header lines, to /~cddb/submit.cgi
};

// Response buffer sizes of the callers.
constexpr int kQueryBufferSize = 8192;
constexpr int kSitesBufferSize = 4096;
constexpr int kSubmitBufferSize = 1024;

// The complete request text for `text` (the command, words joined by "+", or the submission).
std::string BuildCddbRequest(const std::string& text, int kind);

// Sends the request and receives the raw response (status line, headers, body) into buffer until
// the server closes the connection; at most size - 1 bytes are kept and the rest is not read. The
// buffer is zero-terminated behind them. Returns the number of bytes kept, or -1 when the exchange
// failed (name look-up, socket, connect, send, receive, or no progress within the time-out).
int CddbExchange(const std::string& text, char* buffer, int size, int kind);

// How long connecting, sending or waiting for the next byte may take before the exchange fails.
constexpr int kCddbTimeoutMs = 30000;
// Changes that time-out for the whole process (the tests' stalled-server cases shorten it).
void SetCddbTimeout(int milliseconds);
