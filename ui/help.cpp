/*
 * Opens help topics in a single help window. The F1 filter starts at the focused widget, or the
 * watched object when nothing has focus, and walks up its parents to the first one with a
 * helpTopic property. ShowHelp reuses the open window unless it has been closed or the help file
 * path has changed; then it opens the file anew and replaces the window.
 */
#include "ui/help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include "i18n/language.h"
#include "platform/paths.h"
#include "ui/help_file.h"
#include "ui/help_window.h"
#include "ui/qt_text.h"

namespace {

// QPointer becomes null when the window deletes itself on close, so the next ShowHelp builds a new
// one.
QPointer<HelpWindow> gHelpWindow;
QString gHelpWindowFile;

class HelpKey : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Any other event passes on untouched; F1 with no topic up the chain passes on too.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = qobject_cast<QWidget*>(watched);
    const auto topic = HelpTopicFor(focus);
    if (!topic) return false;
    ShowHelp(*topic);
    return true;
  }
};

}  // namespace

void SetHelpTopic(QWidget* window, const char* topic) { window->setProperty("helpTopic", QString::fromLatin1(topic)); }

std::optional<QString> HelpTopicFor(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (widget->property("helpTopic").isValid()) return widget->property("helpTopic").toString();
  return std::nullopt;
}

QString HelpFilePath() {
  const auto named = LanguageValue("General", "HelpFile", 255);
  return Q(ProgramFolder() + "/" + (named ? *named : std::string("quenwort.chm")));
}

void ShowHelp(const QString& topic) {
  const QString path = HelpFilePath();
  // A file that cannot be opened leaves any existing window as it is and only warns.
  if (!gHelpWindow || gHelpWindowFile != path) {
    auto file = std::make_shared<HelpFile>(S(path));
    if (!file->Open()) {
      QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Help"),
                           QStringLiteral("The help file %1 cannot be opened.").arg(path));
      return;
    }
    delete gHelpWindow;
    gHelpWindow = new HelpWindow(file);
    gHelpWindow->setAttribute(Qt::WA_DeleteOnClose);
    gHelpWindowFile = path;
  }
  // An unknown topic falls back to the file's start page.
  if (!gHelpWindow->ShowTopic(topic)) gHelpWindow->ShowTopic(QString());
  gHelpWindow->show();
  gHelpWindow->raise();
}

void InstallHelpKey() { qApp->installEventFilter(new HelpKey); }
