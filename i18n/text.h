// Text lookup: every visible text has a text id (1 to 74) and a built-in English form.
#pragma once
#include <string>

#include "i18n/text_ids.h"

// The text with the given id (may contain embedded zero bytes); empty for an unknown id.
std::string GetText(int id);
