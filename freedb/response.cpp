/*
 * Small readers shared by the query, read, sites and submission code: they skip the HTTP header,
 * drop what follows a zero byte, split lines, and take the numeric status and its line from the
 * start of a body.
 */
#include "freedb/response.h"

#include <algorithm>

bool FindCddbBody(std::string_view response, std::string_view* body) {
  if (response.substr(0, 4) != "HTTP") {
    *body = response;
    return true;
  }
  for (std::string_view mark : {std::string_view("\r\n\r\n"), std::string_view("\n\n")}) {
    size_t at = response.find(mark);
    if (at != std::string_view::npos) {
      *body = response.substr(at + mark.size());
      return true;
    }
  }
  return false;
}

int CddbStatus(std::string_view text) {
  size_t i = text.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos) return 0;
  int status = 0;
  // Digits are read up to the first non-digit, so "210 rock" gives 210; a run past five digits
  // gives 0 instead of overflowing.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    status = status * 10 + (text[i] - '0');
    if (status > 99999) return 0;  // no CDDB code is that long
  }
  return status;
}

std::vector<std::string_view> SplitCddbLines(std::string_view text, size_t maxLines) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size() && lines.size() < maxLines) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    if (end > pos) lines.push_back(text.substr(pos, end - pos));
    // Stepping one past the line end makes CR LF leave an empty piece between the two, which the
    // end > pos test drops.
    pos = end + 1;
  }
  return lines;
}

std::string_view ResponseText(std::string_view response) { return response.substr(0, response.find('\0')); }

std::string_view StatusLine(std::string_view body) {
  const size_t start = body.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return {};
  body = body.substr(start);
  const int status = CddbStatus(body);
  // The range test and the leading digit 1 to 9 accept only a line that starts with a three-digit
  // code: "0210 x" parses as 210 but starts with '0', and "2100" is over 999.
  if (status < 100 || status > 999 || body.size() < 3 || body[0] < '1' || body[0] > '9') return {};
  return body.substr(0, std::min<size_t>(200, body.find_first_of("\r\n")));
}
