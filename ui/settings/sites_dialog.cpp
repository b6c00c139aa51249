/*
 * Lists the freedb servers that a server reports, so the user can pick one. The constructor builds
 * the list and starts the fetch on a worker thread through RunOffUiThread. The answer comes back
 * to Fetched on the UI thread, which fills the rows or shows the error and rejects. OK stays
 * disabled until a row is current. The destructor cancels the worker token, so an answer that
 * arrives after the dialog is gone is dropped.
 */
#include "ui/settings/sites_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "host/host.h"
#include "ui/dialog_text.h"
#include "ui/qt_text.h"
#include "ui/worker_thread.h"

namespace {

constexpr int kTemplate = 1800;

// Width is the column's starting width in pixels. The title's measured width can only widen it.
struct Column {
  const char* Title;
  int Width;  // at least; never narrower than the title
  Qt::Alignment Align;
};

const Column kColumns[] = {{"Site", 90, Qt::AlignLeft},
                           {"Port", 31, Qt::AlignRight},
                           {"Latitude", 54, Qt::AlignLeft},
                           {"Longitude", 59, Qt::AlignLeft},
                           {"Description", 110, Qt::AlignLeft}};

using SitesAnswer = std::pair<int, std::vector<FreedbSite>>;

}  // namespace

SitesDialog::SitesDialog(QWidget* owner, const Settings& settings, const std::string& fallbackHost) : QDialog(owner) {
  setWindowTitle(QStringLiteral("freedb Sites"));
  auto* layout = new QVBoxLayout(this);
  list_ = WithId(new QTreeWidget(this), 1801);
  list_->setRootIsDecorated(false);
  list_->setColumnCount(static_cast<int>(std::size(kColumns)));
  QStringList titles;
  for (const Column& c : kColumns) titles << QString::fromLatin1(c.Title);
  list_->setHeaderLabels(titles);
  int total = 0;
  for (int i = 0; i < list_->columnCount(); ++i) {
    // The header font's advance of the title plus 16 pixels of margin. If this is larger than the
    // declared width, it wins.
    const int title = list_->header()->fontMetrics().horizontalAdvance(titles[i]) + 16;
    const int width = std::max(kColumns[i].Width, title);
    list_->setColumnWidth(i, width);
    list_->headerItem()->setTextAlignment(i, kColumns[i].Align | Qt::AlignVCenter);
    total += width;
  }
  // The list's minimum width is the sum of the column widths plus 24 pixels. For example, the
  // declared widths alone give 344, so the minimum is 368.
  list_->setMinimumWidth(total + 24);
  layout->addWidget(list_);
  auto* note =
      WithId(new QLabel(QStringLiteral("In general, you should select the server nearest to you."), this), 1802);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = WithId(buttons->button(QDialogButtonBox::Ok), 1);
  WithId(buttons->button(QDialogButtonBox::Cancel), 2);
  // OK stays off until Fetched makes a row current, so the dialog cannot be accepted while the
  // list is still empty.
  ok_->setEnabled(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &SitesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double-click also goes through accept, which stores the current row's host name.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &SitesDialog::accept);
  layout->addWidget(buttons);
  TranslateDialog(this, kTemplate);

  // The work lambda captures settings and fallbackHost by value. The thread therefore owns its own
  // copies and never reads the caller's objects, which may be gone by the time it runs.
  const bool started = RunOffUiThread<SitesAnswer>(
      this, worker_,
      [settings, fallbackHost](const std::atomic<bool>* cancel) {
        SitesAnswer answer;
        answer.first = FetchFreedbSites(settings, &answer.second, fallbackHost.c_str(), cancel);
        return answer;
      },
      [this](const SitesAnswer& answer) { Fetched(answer.first, answer.second); });
  // If no thread could be made, the failure is posted to the event loop instead of being handled
  // here. The error and the reject then happen once the dialog is running, not inside its own
  // constructor.
  if (!started) QTimer::singleShot(0, this, [this] { Fetched(kErrorThread, {}); });
}

// Cancelling the token stops RunOffUiThread from calling Fetched on this destroyed dialog. The
// work can also watch the flag and end sooner.
SitesDialog::~SitesDialog() { worker_.Cancel(); }

void SitesDialog::Fetched(int result, const std::vector<FreedbSite>& rows) {
  // Cleared first, on success and on failure alike, so Fetching() reports false once any answer
  // has arrived.
  fetching_ = false;
  // A result of 1 means the sites were fetched. Any other value is shown as an error, and the
  // dialog closes as if it had been cancelled.
  if (result != 1) {
    ShowError(result);
    reject();
    return;
  }
  for (const FreedbSite& site : rows) {
    auto* item = new QTreeWidgetItem(
        list_, {Q(site.site), Q(site.port), Q(site.latitude), Q(site.longitude), Q(site.description)});
    for (int i = 0; i < list_->columnCount(); ++i) item->setTextAlignment(i, kColumns[i].Align | Qt::AlignVCenter);
  }
  // Host names and descriptions are longer than their columns' first widths: widen them to fit.
  int total = 0;
  for (int i = 0; i < list_->columnCount(); ++i) {
    const int first = list_->columnWidth(i);
    list_->resizeColumnToContents(i);
    // The column is fitted to its contents plus 8 pixels, but never made narrower than the width
    // the constructor set.
    list_->setColumnWidth(i, std::max(first, list_->columnWidth(i) + 8));
    total += list_->columnWidth(i);
  }
  // The minimum width is capped at 760 pixels, so a very long description cannot force an
  // oversized window.
  list_->setMinimumWidth(std::min(total + 24, 760));
  // The first row is selected, which enables OK. If the server returned no sites, OK stays
  // disabled.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  ok_->setEnabled(list_->currentItem() != nullptr);
}

void SitesDialog::accept() {
  const QTreeWidgetItem* item = list_->currentItem();
  // With no current row, OK and double-click do nothing and the dialog stays open.
  if (!item) return;
  // The host name is cut to one character less than sizeof(Settings::CDDBServer), so the chosen
  // name fits the settings field it is later stored in.
  chosen_ = item->text(0).left(static_cast<int>(sizeof Settings::CDDBServer) - 1);
  QDialog::accept();
}
