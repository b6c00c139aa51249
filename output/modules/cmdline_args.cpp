/*
 * Splits the parameter template into words by the header's quoting rules, then fills the
 * placeholders inside each word, so substituted text stays within its word.
 */
#include "output/modules/cmdline_args.h"

bool SplitParameterTemplate(std::string_view text, std::vector<std::string> *words, std::string *error) {
  words->clear();
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words->push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    // Any non-blank, even an opening quote, starts a word; this is how "" alone still yields one
    // empty word.
    inWord = true;
    if (c == '\\') {
      if (++i == text.size()) return *error = "the parameters end with a backslash", false;
      word += text[i];
    } else if (c == '\'') {
      size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) return *error = "a ' quote in the parameters is not closed", false;
      word.append(text.substr(i + 1, end - i - 1));
      // i jumps to the closing quote, and the loop's ++i then moves past it.
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return *error = "a \" quote in the parameters is not closed", false;
        if (text[i] == '"') break;
        // Inside double quotes a backslash before any other character is kept, so "a\b" gives a\b.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
        word += text[i];
      }
    } else {
      word += c;
    }
  }
  if (inWord) words->push_back(word);
  return true;
}

bool BuildEncoderArguments(std::string_view text, const TemplateValues &values, std::vector<std::string> *args,
                           std::string *error) {
  if (!SplitParameterTemplate(text, args, error)) return false;
  for (std::string &word : *args) word = ExpandTemplate(word, values);
  return true;
}
