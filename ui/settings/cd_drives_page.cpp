/*
 * Builds the CD Drives page and fills it from the drive layer. FirstShown enumerates the drives,
 * lists those that answer INQUIRY and selects the stored one; ShowDetails and AutoDetect then act
 * on the selection. Each combo item carries only its index in the enumeration, and SelectedEntry
 * enumerates again to turn that index back into an address, so no address list is kept between
 * calls. Detection runs through RunOffUiThread while the busy callback holds the sheet open. Apply
 * copies the read method and, for another drive, its address.
 */
#include "ui/settings/cd_drives_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/drive_select.h"
#include "disc/auto_detect.h"
#include "drive/drive_info.h"
#include "drive/enumerate.h"
#include "drive/mmc.h"
#include "drive/read_methods.h"
#include "host/host.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/qt_text.h"
#include "ui/worker_thread.h"

namespace {

// The engine's "Key:\t\tvalue" lines as a two-column table: tab stops would line the values up
// only while every key is narrower than one stop, which translations do not keep to.
QString TabbedLines(const std::string& text) {
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
  // Each line becomes one table row. For example "Bus:\t\tATAPI" gives the cells "Bus:" and
  // "ATAPI".
  for (const QString& line : Q(text).split(QLatin1Char('\n'))) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // A line with no tab keeps all its text in the first cell: left(-1) returns the whole string,
    // and the value cell stays empty.
    QString value = tab < 0 ? QString() : line.mid(tab);
    while (value.startsWith(QLatin1Char('\t'))) value.remove(0, 1);
    // Both cells are HTML-escaped because the labels show rich text, so a '<' in a product name is
    // shown as written and not read as markup.
    html += QStringLiteral("<tr><td>%1&nbsp;&nbsp;</td><td>%2</td></tr>")
                .arg(line.left(tab).toHtmlEscaped(), value.toHtmlEscaped());
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

CdDrivesPage::CdDrivesPage(const Settings& settings, std::function<void(bool)> busy, QWidget* parent)
    : SettingsPage(parent), current_(settings.Drive), busy_(std::move(busy)) {
  SetHelpTopic(this, "cddrives.htm");
  QVBoxLayout* layout = PageLayout(this, "CD Drives");
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Drive:"), this), 807), 0, 0);
  drives_ = WithId(new QComboBox(this), 801);
  grid->addWidget(drives_, 0, 1, 1, 2);
  identity_ = WithId(new QLabel(this), 802);
  address_ = WithId(new QLabel(this), 803);
  // Both labels show the HTML table from TabbedLines, and their text can be selected for copying.
  for (QLabel* text : {identity_, address_}) {
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  grid->addWidget(identity_, 1, 1, Qt::AlignTop);
  grid->addWidget(address_, 1, 2, Qt::AlignTop);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Read method:"), this), 808), 2, 0);
  methods_ = WithId(new QComboBox(this), 805);
  methods_->addItem(QStringLiteral("Auto-Detect"));
  // Item 0 is Auto-Detect and read method i sits at index i + 1. So the stored value -1 selects
  // Auto-Detect, and 2 selects index 3. A stored value outside -1 to kReadMethodCount - 1 leaves
  // the combo on item 0.
  for (const ReadMethod& method : ReadMethodTable) methods_->addItem(QString::fromLatin1(method.Name));
  if (settings.ReadMethod >= -1 && settings.ReadMethod < kReadMethodCount)
    methods_->setCurrentIndex(settings.ReadMethod + 1);
  grid->addWidget(methods_, 2, 1);
  detect_ = WithId(new QPushButton(QStringLiteral("Auto-detect now"), this), 806);
  grid->addWidget(detect_, 2, 2);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Features:"), this), 809), 3, 0, Qt::AlignTop);
  features_ = WithId(new QListWidget(this), 804);
  grid->addWidget(features_, 3, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
  // Runs once every control carrying an id has been built.
  TranslateDialog(this, 800);
  // activated fires only on a user's choice, so the programmatic selection in FirstShown does not
  // trigger this. FirstShown calls ShowDetails itself.
  connect(drives_, &QComboBox::activated, this, [this] { ShowDetails(); });
  connect(detect_, &QPushButton::clicked, this, [this] { AutoDetect(); });
}

void CdDrivesPage::FirstShown() {
  DriveAddress list[kMaxDrives];
  const int count = EnumerateDrives(list);
  // With no drive the combo stays empty, and every later SelectedEntry call returns false.
  if (count == 0) {
    ShowError(NoDriveError());
    return;
  }
  // Only drives that answer INQUIRY are listed; each item keeps its place in the enumeration.
  for (int i = 0; i < count; ++i) {
    InquiryInfo info = {};
    if (!Inquiry(list[i], info)) continue;
    // The item data is the drive's index in the enumeration, not its row in the combo, because
    // drives that fail INQUIRY are skipped. When no drive matches current_, the combo stays on its
    // first item.
    drives_->addItem(Q(info.Vendor) + Q(info.Product), i);
    if (SameDrive(list[i], current_)) drives_->setCurrentIndex(drives_->count() - 1);
  }
  ShowDetails();
}

bool CdDrivesPage::SelectedEntry(DriveAddress* entry) const {
  // An empty combo has no valid data, which gives -1 and so false.
  const int index = drives_->currentData().isValid() ? drives_->currentData().toInt() : -1;
  DriveAddress list[kMaxDrives];
  // An index past the fresh count means the list has shrunk since the combo was filled.
  if (index < 0 || index >= EnumerateDrives(list)) return false;
  *entry = list[index];
  return true;
}

void CdDrivesPage::ShowDetails() {
  // Features are cleared first, so a drive that cannot be read leaves the list empty.
  features_->clear();
  DriveAddress entry;
  DriveDetails details;
  if (!SelectedEntry(&entry) || !ReadDriveDetails(entry, details)) return;
  identity_->setText(TabbedLines(DriveIdentityText(entry, details)));
  address_->setText(TabbedLines(DriveAddressText(entry, details)));
  const QIcon supported = AppIcon(kIconFeatureSupported), unsupported = AppIcon(kIconFeatureUnsupported);
  for (const DriveFeature& feature : DriveFeatures(details.Capabilities + 8)) {
    auto* item = new QListWidgetItem(feature.Supported ? supported : unsupported, QString::fromLatin1(feature.Text));
    // The flag is also stored in the item, so it can be read back without comparing icons.
    item->setData(Qt::UserRole, feature.Supported);
    features_->addItem(item);
  }
}

void CdDrivesPage::AutoDetect() {
  DriveAddress entry;
  if (!SelectedEntry(&entry)) return;
  // Tens of reads, each of which may wait for the drive's time-out: never on the UI thread.
  auto setBusy = [this](bool busy) {
    detect_->setEnabled(!busy);
    drives_->setEnabled(!busy);
    if (busy_) busy_(busy);
  };
  setBusy(true);
  // The work lambda captures entry by value, because it runs after this function has returned.
  const bool started = RunOffUiThread<int>(
      this, detection_, [entry](const std::atomic<bool>*) { return AutoDetectReadMethod(entry); },
      [this, setBusy](int method) {
        // A negative result leaves the chosen method as it was. Otherwise the method maps to its
        // combo index as in the constructor.
        if (method >= 0) methods_->setCurrentIndex(method + 1);
        setBusy(false);
      });
  // If no worker could be started, the busy state is undone at once, so the sheet's buttons come
  // back.
  if (!started) {
    setBusy(false);
    ShowError(kErrorThread);
  }
}

void CdDrivesPage::Apply(Settings& settings) {
  // Combo index 0 (Auto-Detect) stores -1.
  if (methods_->currentIndex() >= 0) settings.ReadMethod = methods_->currentIndex() - 1;
  DriveAddress entry;
  // The address is written only when another drive is chosen, so driveChanged_ stays false when
  // the stored drive is kept.
  if (!SelectedEntry(&entry) || SameDrive(entry, settings.Drive)) return;
  settings.Drive.Interface = entry.Interface;
  settings.Drive.HA = entry.HA;
  settings.Drive.TGT = entry.TGT;
  settings.Drive.LUN = entry.LUN;
  settings.Drive.DriveLetter = entry.DriveLetter;
  // A newly chosen drive starts with the number of sectors per read equal to the MaxRip setting.
  settings.Drive.SectorsPerRead = settings.MaxRip;
  driveChanged_ = true;
}
