/*
 * Carries CDDB commands and submissions to a server as HTTP/1.0 POSTs over a non-blocking IPv4
 * socket. CddbExchange picks either the proxy or the configured server, resolves it, connects, and
 * sends the request that BuildCddbRequest builds. It then reads until the peer closes. Every wait
 * goes through WaitFor, which polls in slices so that a cancel is seen within about 100 ms. The
 * result is the response size, or a negative code for failure or an oversize answer.
 */
#include "freedb/transport.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "config/settings.h"

namespace {

// Read anew at each slice, so a SetCddbTimeout call also reaches waits already in progress.
std::atomic<int> gTimeoutMs{kCddbTimeoutMs};

struct Socket {
  int fd = -1;
  // Closes the socket on every return path of CddbExchange.
  ~Socket() {
    if (fd >= 0) close(fd);
  }
};

// The hello's user and host from CDDBEmail: the part before the first "@" (cut to 19 characters)
// and the part after it. An address without "@" is all user name, from host "localhost".
void HelloParts(std::string_view email, std::string* user, std::string* host) {
  // Only the user part is cut to 19 characters; the host part is kept whole.
  size_t at = email.find('@');
  *user = std::string(email.substr(0, at == std::string_view::npos ? email.size() : at).substr(0, 19));
  *host = at == std::string_view::npos ? "localhost" : std::string(email.substr(at + 1));
}

// The port of the "http" service in the system's services database, or 80.
int HttpServicePort() {
  servent entry{};
  servent* found = nullptr;
  char buffer[1024];
  // s_port is in network byte order, hence ntohs.
  if (getservbyname_r("http", "tcp", &entry, buffer, sizeof buffer, &found) == 0 && found)
    return ntohs(static_cast<uint16_t>(found->s_port));
  return 80;
}

// "name:port" names a server on another port than the http service's. False for a port that is
// not a number from 0 to 65535.
bool ServerHostPort(std::string_view server, std::string* host, int* port) {
  const size_t colon = server.find(':');
  if (colon == std::string_view::npos) {
    *host = std::string(server);
    *port = HttpServicePort();
    return true;
  }
  const std::string_view digits = server.substr(colon + 1);
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Everything after the colon must be digits: "host:", "host:80x" and "host:70000" are refused.
  // An empty host part passes here and is refused later by CddbExchange.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF) return false;
  *host = std::string(server.substr(0, colon));
  *port = static_cast<int>(value);
  return true;
}

// Waits in short slices, so that a cancel is seen soon; the time-out counts the whole wait.
bool WaitFor(int fd, short events, const std::atomic<bool>* cancel) {
  constexpr int kSliceMs = 100;
  pollfd p{fd, events, 0};
  for (int waited = 0;;) {
    if (cancel && cancel->load()) return false;
    // The last slice shrinks to the time left: a 250 ms time-out gives slices of 100, 100 and 50.
    const int slice = std::min(kSliceMs, gTimeoutMs.load() - waited);
    if (slice <= 0) return false;
    int r = poll(&p, 1, slice);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
    // Only a poll that timed out adds to the time waited.
    if (r == 0) waited += slice;
  }
}

bool ConnectWithTimeout(int fd, const sockaddr* address, socklen_t length, const std::atomic<bool>* cancel) {
  if (connect(fd, address, length) == 0) return true;
  // A non-blocking connect normally reports EINPROGRESS; once the socket is writable, SO_ERROR
  // tells whether the connect succeeded.
  if (errno != EINPROGRESS) return false;
  if (!WaitFor(fd, POLLOUT, cancel)) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool SendAll(int fd, const std::string& data, const std::atomic<bool>* cancel) {
  size_t sent = 0;
  while (sent < data.size()) {
    if (!WaitFor(fd, POLLOUT, cancel)) return false;
    // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE.
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void SetCddbTimeout(int milliseconds) { gTimeoutMs.store(milliseconds); }

std::string FormEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Letters, digits and * - . _ pass unchanged, a space becomes '+', and every other byte
    // becomes %XX in upper-case hex, so "a b/c" gives "a+b%2Fc".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                       c == '-' || c == '.' || c == '_';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string BuildCddbRequest(const Settings& settings, const std::string& text, int kind) {
  std::string request = "POST ";
  // Through a proxy, the request line names the full URL of the server.
  if (settings.UseProxy) request += std::string("http://") + settings.CDDBServer;
  const std::string host = std::string("Host: ") + settings.CDDBServer + "\r\n";
  // A submission already carries its own header lines and empty line, so it follows the Host line
  // unchanged.
  if (kind == kCddbSubmission) return request + "/~cddb/submit.cgi HTTP/1.0\r\n" + host + text;

  std::string user, userHost;
  HelloParts(settings.CDDBEmail, &user, &userHost);
  const std::string body = "cmd=" + FormEncode(text) + "&hello=" + FormEncode(user) + "+" + FormEncode(userHost) +
                           "+Brindleworth+1.4&proto=5\r\n";
  request += "/~cddb/cddb.cgi HTTP/1.0\r\n" + host +
             "Content-Type: application/x-www-form-urlencoded\r\n"
             "User-Agent: Brindleworth 1.4\r\n"
             "Content-Length: " +
             std::to_string(body.size()) + "\r\n\r\n" + body;
  return request;
}

int CddbExchange(const Settings& settings, const std::string& text, std::string* response, int kind,
                 const std::atomic<bool>* cancel) {
  response->clear();

  std::string host;
  int port = 0;
  if (settings.UseProxy) {
    host = settings.Proxy;
    // The proxy port is masked to 16 bits.
    port = static_cast<int>(settings.ProxyPort & 0xFFFF);
  } else if (!ServerHostPort(settings.CDDBServer, &host, &port)) {
    return kCddbFailed;
  }

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return kCddbFailed;
  sockaddr_in address{};
  // Only the first address found is tried.
  std::memcpy(&address, found->ai_addr, sizeof address);
  freeaddrinfo(found);
  address.sin_port = htons(static_cast<uint16_t>(port));

  Socket s;
  s.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (s.fd < 0) return kCddbFailed;
  if (!ConnectWithTimeout(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address, cancel))
    return kCddbFailed;
  if (!SendAll(s.fd, BuildCddbRequest(settings, text, kind), cancel)) return kCddbFailed;

  char chunk[16384];
  for (;;) {
    if (!WaitFor(s.fd, POLLIN, cancel)) return kCddbFailed;
    ssize_t n = recv(s.fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return kCddbFailed;
    if (n == 0) break;
    // The limit is checked before appending, so the response never grows past kCddbMaxResponse.
    if (response->size() + static_cast<size_t>(n) > kCddbMaxResponse) return kCddbTooLarge;
    response->append(chunk, static_cast<size_t>(n));
  }
  // On success the result is the byte count, which is never negative, so callers test < 0 for
  // failure.
  return static_cast<int>(response->size());
}
