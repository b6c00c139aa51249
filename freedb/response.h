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
// The response as kept in a zero-terminated buffer: everything up to the first zero byte.
std::string_view ResponseText(const char* buffer, int count);
