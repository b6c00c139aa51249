/*
 * Performs rate-limited GETs with libcurl. MusicBrainzGet waits its turn in WaitForTurn, runs
 * GetOnce, and after a 503 answer waits the delay the server asked for, then tries once more.
 * GetOnce makes a fresh easy handle for each attempt and shares one Transfer with the body, header
 * and progress callbacks. Those callbacks collect the body, read Retry-After, stop at the size cap
 * and abort on cancel.
 */
#include "musicbrainz/web_service.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Atomic so the time-out can be changed while other threads run requests; each attempt reads it
// once.
std::atomic<int> gTimeoutMs{kWebTimeoutMs};
std::once_flag gCurlInit;
std::mutex gRateMutex;
Clock::time_point gLastRequest;  // guarded by gRateMutex
bool gRequested = false;         // guarded by gRateMutex

// State shared by the three libcurl callbacks of one attempt; retryAfter stays -1 when the answer
// has no Retry-After header.
struct Transfer {
  std::string* body;
  int retryAfter = -1;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body->size() + n > kWebMaxAnswer) {
    t->tooLarge = true;
    return 0;  // ends the transfer with an error
  }
  t->body->append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  constexpr char kName[] = "retry-after:";
  // The header name is matched without regard to case. atoi skips the blanks after the colon and
  // gives 0 for text that is not a number, so "Retry-After: 5" yields 5.
  if (line.size() > sizeof kName - 1) {
    std::string name = line.substr(0, sizeof kName - 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == kName) t->retryAfter = std::atoi(line.c_str() + sizeof kName - 1);
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort the transfer, which GetOnce then reports as cancelled.
  return Cancelled(static_cast<Transfer*>(user)->cancel) ? 1 : 0;
}

// Sleeps for the given time in small steps; false when cancelled meanwhile.
bool Wait(Clock::duration time, const std::atomic<bool>* cancel) {
  const Clock::time_point end = Clock::now() + time;
  while (Clock::now() < end) {
    if (Cancelled(cancel)) return false;
    // Steps of at most 50 ms bound how late a cancel is noticed; a time already past ends the loop
    // at once.
    std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(50), end - Clock::now()));
  }
  return !Cancelled(cancel);
}

// Keeps this process to one request per second, as the service asks of every client.
bool WaitForTurn(const std::atomic<bool>* cancel) {
  std::lock_guard<std::mutex> lock(gRateMutex);
  // The lock is held through the wait, so concurrent callers queue and each starts at least one
  // second after the previous start; the first request of the process does not wait.
  if (gRequested && !Wait(gLastRequest + std::chrono::seconds(1) - Clock::now(), cancel)) return false;
  gLastRequest = Clock::now();
  gRequested = true;
  return true;
}

int GetOnce(const std::string& url, long* status, Transfer* t) {
  std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return kWebFailed;
  const std::string agent = MusicBrainzUserAgent();
  const long timeoutMs = gTimeoutMs.load();
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl_slist_append(nullptr, "Accept: application/json"),
                                                             curl_slist_free_all);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // A transfer that stalls (less than a byte per second for the time-out) ends.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Seconds, at least 1: 30000 ms gives 30 s, and 500 ms gives 1 s.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, timeoutMs / 1000));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, t);
  t->body->clear();
  t->retryAfter = -1;
  const CURLcode code = curl_easy_perform(c);
  // Cancel is checked first because a cancelled or capped transfer also ends with an error code.
  if (Cancelled(t->cancel)) return kWebCancelled;
  if (t->tooLarge) return kWebTooLarge;
  if (code != CURLE_OK) return kWebFailed;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, status);
  return kWebAnswered;
}

}  // namespace

std::string MusicBrainzUserAgent() { return std::string("Brindleworth/1.4 ( ") + kMusicBrainzContact + " )"; }

void SetMusicBrainzTimeout(int milliseconds) { gTimeoutMs.store(milliseconds); }

int MusicBrainzGet(const std::string& url, long* status, std::string* body, const std::atomic<bool>* cancel) {
  Transfer t{body, -1, false, cancel};
  for (int attempt = 0;; ++attempt) {
    if (!WaitForTurn(cancel)) return kWebCancelled;
    *status = 0;
    const int result = GetOnce(url, status, &t);
    if (result != kWebAnswered || *status != 503 || attempt == 1) return result;
    // For example, Retry-After 120 waits 60 s. The retry then waits its turn again, and the result
    // of attempt 1 is returned whatever it is.
    const int delay = t.retryAfter < 0 ? 1 : std::min(t.retryAfter, 60);
    if (!Wait(std::chrono::seconds(delay), cancel)) return kWebCancelled;
  }
}
