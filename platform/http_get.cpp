/*
 * Fetches one URL with a libcurl easy handle and collects the body through a write callback that
 * stops the transfer once the size bound would be passed. HttpGet fills an HttpAnswer: Error when
 * the transfer fails, else Status and Body with Answered set. LooksLikeHtml inspects a body
 * afterwards.
 */
#include "platform/http_get.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace {

// State the write callback shares with HttpGet through CURLOPT_WRITEDATA: the answer's body, the
// byte limit, and whether the limit stopped the transfer.
struct Collected {
  std::string* Body;
  size_t Limit;
  bool TooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  Collected* collected = static_cast<Collected*>(user);
  const size_t bytes = size * count;
  // The check comes before the append, so Body never exceeds Limit. With Limit 1000 and 900 bytes
  // held, a 200-byte chunk is refused and none of it is kept. Returning a count other than bytes
  // makes libcurl abort the transfer with a write error.
  if (collected->Body->size() + bytes > collected->Limit) {
    collected->TooLarge = true;
    return 0;  // ends the transfer
  }
  collected->Body->append(data, bytes);
  return bytes;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

HttpAnswer HttpGet(const std::string& url, size_t maxBytes, long timeoutSeconds) {
  // The function-local static runs curl_global_init once, on the first call, under C++'s
  // thread-safe static initialisation; if that fails, every later call reports that the library
  // could not be started.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  HttpAnswer answer;
  std::unique_ptr<CURL, CurlDeleter> curl(initialised ? curl_easy_init() : nullptr);
  if (!curl) {
    answer.Error = url + ": the HTTP library could not be started";
    return answer;
  }
  Collected collected{&answer.Body, maxBytes};
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  // Only these protocols are allowed, and redirects are not followed because
  // CURLOPT_FOLLOWLOCATION keeps its default.
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM on a worker thread
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Brindleworth/1.4");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &collected);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl.get());
  // TooLarge is tested first because libcurl's own message would then only describe a write error.
  if (code != CURLE_OK) {
    answer.Error = url + ": " +
                   (collected.TooLarge ? "the answer is too large"
                    : message[0]       ? message
                                       : curl_easy_strerror(code));
    return answer;
  }
  // Any status counts as answered, 404 and 500 included, so callers must check Status.
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.Status);
  answer.Answered = true;
  return answer;
}

bool LooksLikeHtml(const std::string& body) {
  // Only the first 64 bytes are searched, lowercased, so "<!DOCTYPE HTML" matches; a shorter body
  // is searched whole.
  std::string head = body.substr(0, 64);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return head.find("html") != std::string::npos;
}
