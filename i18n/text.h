// Text lookup: every visible text has a text id and a built-in English form. Ids 1 to 74 are
// those language files know; the MusicBrainz client's texts follow from 75.
#pragma once
#include <string>

#include "i18n/text_ids.h"

// The text with the given id in the active language (i18n/language.h), else the built-in English
// text; may contain embedded zero bytes; empty for an unknown id.
std::string GetText(int id);
// The built-in English text with the given id; empty for an unknown id.
std::string BuiltInText(int id);
