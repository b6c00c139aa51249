// The argument vector of the command-line encoder, built without a shell: the
// profile's parameter template is split into words first, and the placeholders
// are filled inside each word, so a track text can never add, split or quote an
// argument, whatever it holds.
//
// Splitting rules (a small subset of the POSIX shell's, without any expansion):
// - blanks (spaces and tabs) separate words; several blanks count as one;
// - '...' groups its characters as they stand;
// - "..." groups its characters; inside, \" and \\ stand for " and \;
// - elsewhere a backslash takes the next character as it stands;
// - quotes may join with other characters into one word (a"b c"d is one word),
// and "" is an empty
//   word.
// A quote that is not closed, or a backslash at the very end, makes the
// template unusable.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "naming/template.h"

// Splits the template into words; false (and *error) for an unusable template.
bool SplitParameterTemplate(std::string_view text, std::vector<std::string> *words, std::string *error);

// The arguments: each word of the template with the placeholders %1 to %9
// filled in (the rules of ExpandTemplate, "%%" gives "%"). false (and *error)
// for an unusable template.
bool BuildEncoderArguments(std::string_view text, const TemplateValues &values, std::vector<std::string> *args,
                           std::string *error);
