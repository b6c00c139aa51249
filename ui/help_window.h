// The help window: shows the topics of the help file, following links between them.
#pragma once
#include <QTextBrowser>
#include <memory>

class HelpFile;

class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpWindow(std::shared_ptr<HelpFile> file, QWidget* parent = nullptr);
  ~HelpWindow() override;
  // Shows a topic; false when the file has none of that name.
  bool ShowTopic(const QString& topic);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  std::shared_ptr<HelpFile> file_;
};
