/*
 * Converts language texts to Qt strings, reading a text as one or more zero-terminated parts.
 */
#include "ui/qt_text.h"

#include "i18n/text.h"

QString Text(int id) {
  const std::string text = GetText(id);
  return Q(text.substr(0, text.find('\0')));
}

QStringList TextList(int id) {
  QStringList list;
  const std::string text = GetText(id);
  // Stops at the end or at an empty part, so "A\0B\0\0" gives A and B.
  for (size_t at = 0; at < text.size() && text[at];) {
    const size_t end = text.find('\0', at);
    list << Q(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return list;
}
