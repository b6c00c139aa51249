// Texts between the engine (UTF-8 std::string, language ids) and Qt.
#pragma once
#include <QString>
#include <QStringList>
#include <string>

inline QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// GetText(id) as a QString, cut at its first zero byte.
QString Text(int id);
// A text id that holds a list of zero-separated strings (the toolbar labels).
QStringList TextList(int id);
