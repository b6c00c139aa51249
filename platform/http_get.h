// One small GET over HTTP(S) with libcurl for the checksum databases: no redirects, a bound on the
// answer's size and on the whole exchange's time. Blocking; for worker threads.
#pragma once
#include <cstddef>
#include <string>

struct HttpAnswer {
  bool Answered = false;  // a status line arrived; Status and Body hold the answer
  long Status = 0;
  std::string Body;
  std::string Error;  // not answered: why, with the URL
};

// GETs url (http or https only) within timeoutSeconds; an answer past maxBytes counts as none.
HttpAnswer HttpGet(const std::string& url, size_t maxBytes, long timeoutSeconds);

// An error page sent with status 200: its first bytes name "html".
bool LooksLikeHtml(const std::string& body);
