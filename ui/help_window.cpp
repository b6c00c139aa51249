/*
 * Shows help topics from a shared HelpFile. ShowTopic checks that the topic exists and sets a
 * chm:/ URL; loadResource then serves that page, and anything it refers to, from the file by URL
 * path.
 */
#include "ui/help_window.h"

#include "ui/help_file.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

HelpWindow::HelpWindow(std::shared_ptr<HelpFile> file, QWidget* parent) : QTextBrowser(parent), file_(std::move(file)) {
  setWindowTitle(QStringLiteral("Brindleworth Help"));
  setWindowIcon(AppIcon(kIconProgram));
  setOpenExternalLinks(true);
  resize(640, 520);
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::ShowTopic(const QString& topic) {
  const QString name = topic.isEmpty() ? Q(file_->DefaultTopic()) : topic;
  if (!file_->Topic(S(name))) return false;
  setSource(QUrl(QStringLiteral("chm:/") + name));
  return true;
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
  const auto bytes = file_->Topic(S(name.path()));
  if (!bytes) return QTextBrowser::loadResource(type, name);
  const QByteArray content(bytes->data(), static_cast<qsizetype>(bytes->size()));
  // HTML and style sheets are returned as UTF-8 text, everything else as raw bytes; names the file
  // lacks go to QTextBrowser's own loading.
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
    return QString::fromUtf8(content);
  return content;
}
