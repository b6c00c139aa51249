#include "accuraterip/lookup.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace {

// Real dBAR files are a few kB; anything much larger is not one.
constexpr size_t kMaxAnswer = 1 << 20;

struct Answer {
  std::string Body;
  bool TooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  Answer* answer = static_cast<Answer*>(user);
  const size_t bytes = size * count;
  if (answer->Body.size() + bytes > kMaxAnswer) {
    answer->TooLarge = true;
    return 0;  // ends the transfer
  }
  answer->Body.append(data, bytes);
  return bytes;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// An error page sent with status 200 is not a dBAR file, and must not read as a corrupt one.
bool LooksLikeHtml(const std::string& body) {
  std::string head = body.substr(0, 64);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return head.find("html") != std::string::npos;
}

}  // namespace

ArLookup LookUpAccurateRip(const std::string& base, const std::string& pathPattern, const AccurateRipIds& ids,
                           long timeoutSeconds) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  ArLookup lookup;
  if (!ExpandDbarPath(pathPattern, ids, &lookup.Path, &lookup.Error)) return lookup;
  const std::string url = base + (base.empty() || base.back() == '/' ? "" : "/") + lookup.Path;
  std::unique_ptr<CURL, CurlDeleter> curl(initialised ? curl_easy_init() : nullptr);
  if (!curl) {
    lookup.Error = url + ": the HTTP library could not be started";
    return lookup;
  }
  Answer answer;
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM on a worker thread
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Brindleworth/1.4");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (code != CURLE_OK) {
    lookup.Error = url + ": " +
                   (answer.TooLarge ? "the answer is too large for a dBAR file"
                    : message[0]    ? message
                                    : curl_easy_strerror(code));
    return lookup;
  }
  if (status == 404 || (status == 200 && answer.Body.empty())) {
    lookup.Status = ArLookupStatus::NotInDatabase;
    return lookup;
  }
  if (status != 200) {
    lookup.Error = url + ": the server answered with status " + std::to_string(status);
    return lookup;
  }
  if (LooksLikeHtml(answer.Body)) {
    lookup.Error = url + ": the server sent a web page instead of a dBAR file";
    return lookup;
  }
  std::string error;
  if (!ParseDbar(reinterpret_cast<const uint8_t*>(answer.Body.data()), answer.Body.size(), &lookup.Chunks, &error)) {
    lookup.Error = url + ": " + error;
    return lookup;
  }
  lookup.Status = ArLookupStatus::Found;
  return lookup;
}
