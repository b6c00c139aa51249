// freedb protocol level 5 speaks ISO-8859-1; our texts are UTF-8. These convert at that boundary.
#pragma once
#include <string>
#include <string_view>

// Every ISO-8859-1 byte is one character, so this cannot fail.
std::string Latin1ToUtf8(std::string_view latin1);
// Returns false (and leaves *latin1 unspecified) when text is not valid UTF-8 or holds a character
// beyond U+00FF: such a text must be reported, never sent mangled.
bool Utf8ToLatin1(std::string_view text, std::string* latin1);
