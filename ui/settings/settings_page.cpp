/*
 * Calls FirstShown once per page, on its first show event, and builds page layouts with a header
 * at index 0.
 */
#include "ui/settings/settings_page.h"

#include <QVBoxLayout>

#include "ui/dialog_header.h"

void SettingsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FirstShown();
}

QVBoxLayout* PageLayout(QWidget* page, const char* title) {
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new DialogHeader(QString::fromLatin1(title), kIconRip, page));
  return layout;
}
