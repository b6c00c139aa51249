// One GET from the MusicBrainz web service over HTTP(S) with libcurl, kept to the service's rules:
// a User-Agent naming the program, its version and a contact; at most one request per second from
// this process; a 503 answer retried once after the delay it asks for.
#pragma once
#include <atomic>
#include <string>

// The contact the User-Agent names, as the service asks of every client.
constexpr const char* kMusicBrainzContact = "musicbrainz@brindleworth.invalid";
// "Brindleworth/1.4 ( contact )".
std::string MusicBrainzUserAgent();

// Results of MusicBrainzGet.
enum MusicBrainzGetResult {
  kWebAnswered = 1,    // *status and *body hold the final answer (any HTTP status)
  kWebFailed = 0,      // no connection, an error of the transfer, or no progress within the time-out
  kWebCancelled = -1,  // *cancel was set
  kWebTooLarge = -2,   // the answer went past kWebMaxAnswer
};
constexpr size_t kWebMaxAnswer = 4 << 20;

// Fetches url (http or https only; no redirects). Blocks the calling thread, which must not be the
// user-interface thread; *cancel (may be null) is checked while waiting and during the transfer.
// A 503 answer is retried once after its Retry-After seconds (1 without the header, at most 60).
int MusicBrainzGet(const std::string& url, long* status, std::string* body, const std::atomic<bool>* cancel);

// How long connecting, or a transfer without progress, may take before it fails (default 30 s).
constexpr int kWebTimeoutMs = 30000;
// Changes that time-out for the whole process (the tests' stalled-server cases shorten it).
void SetMusicBrainzTimeout(int milliseconds);
