// Reading the parts of a CDDB answer that every caller relies on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The body of a raw response: after the first "\r\n\r\n", else after the first "\n\n", when the
// response begins with "HTTP"; otherwise the whole response. False when an HTTP response has no
// empty line.
bool FindCddbBody(std::string_view response, std::string_view* body);
// The decimal CDDB status code at the start of text (leading blanks and line ends skipped); 0 when
// there is none.
int CddbStatus(std::string_view text);
// The text split into lines at CR and LF; empty lines vanish. At most maxLines are taken.
std::vector<std::string_view> SplitCddbLines(std::string_view text, size_t maxLines);
// The response up to its first zero byte: nothing past it is text.
std::string_view ResponseText(std::string_view response);
// The status line at the start of a body (a three-digit code and its text, at most 200 bytes), for
// error messages that name the server's own answer; empty when the body starts otherwise.
std::string_view StatusLine(std::string_view body);
