// What a language file's values must keep from the built-in English texts, as the completeness
// test compares them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The text a language-file value with escapes shows: \n, \t, \0, and any other escaped character
// as itself; a backslash at the very end is dropped. Sets *unknown when an escape other than
// \n \t \0 \\ occurs, since a translator who writes one almost always meant something else.
std::string Unescape(std::string_view value, bool* unknown);

// The printf fields (%d, %02d, %ld, %s, %c, %% ...) and numbered template fields (%1 .. %9) of a
// text, in order of appearance.
std::vector<std::string> Placeholders(std::string_view text);

// The parts of a zero-separated list text (the empty end marker not counted).
std::vector<std::string> ListParts(std::string_view text);

// The menu accelerator of a caption (the character after a single '&', lower-cased when ASCII,
// whole when it is a multi-byte UTF-8 character); empty when the caption has none. Sets *count to
// the number of single '&' markers.
std::string Accelerator(std::string_view caption, int* count);
