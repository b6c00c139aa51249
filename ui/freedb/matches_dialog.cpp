/*
 * Shows one row per match, split from tab-separated strings, with the freedb or the MusicBrainz
 * column set chosen by kind. The texts come from template 1500: TranslateDialog first, then a
 * MusicBrainz override. Column widths are set in two passes, fixed minimums and then contents, and
 * their running total sets the list's minimum width. Chosen turns the current item into its row
 * index, and ChooseMatch runs the dialog and reads Chosen while the dialog still exists.
 */
#include "ui/freedb/matches_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "i18n/language.h"
#include "i18n/text.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"

namespace {

constexpr int kMatchesTemplate = 1500;

struct Column {
  int ControlId;  // the heading's key in the dialog's language section
  const char* Heading;
  int Width;
};

// freedb's columns keep their widths; the releases' columns are as wide in sum.
const Column kFreedbColumns[] = {
    {1511, "Title", 110}, {1512, "Artist", 90}, {1513, "Category", 54}, {1514, "CDDB ID", 54}};
const Column kReleaseColumns[] = {
    {1521, "Artist", 90}, {1522, "Title", 110}, {1523, "Year", 40}, {1524, "Country", 50}, {1525, "Label", 90}};

// Gives the active language's text for the control id, or the English text when there is none.
QString Translated(int controlId, const char* english) {
  const auto text = DialogText(kMatchesTemplate, controlId);
  return text ? Q(*text) : QString::fromUtf8(english);
}

}  // namespace

MatchesDialog::MatchesDialog(QWidget* owner, RowChoice kind, const std::vector<std::string>& rows, int preselected)
    : QDialog(owner) {
  const bool releases = kind == RowChoice::MusicBrainzReleases;
  setWindowTitle(QStringLiteral("Multiple freedb matches"));
  SetHelpTopic(this, "matches.htm");
  auto* layout = new QVBoxLayout(this);
  auto* text = WithId(new QLabel(QStringLiteral("The freedb request yielded multiple matches. Please select the "
                                                "title which matches this CD."),
                                 this),
                      1502);
  text->setWordWrap(true);
  layout->addWidget(text);
  list_ = WithId(new QTreeWidget(this), 1501);
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  WithId(buttons->button(QDialogButtonBox::Ok), 1);
  WithId(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  TranslateDialog(this, kMatchesTemplate);
  // Must come after TranslateDialog, which would otherwise replace these texts with the freedb
  // ones.
  if (releases) {
    // The same dialog for MusicBrainz: its own title and text, under the same template.
    setWindowTitle(Q(GetText(kTextMusicBrainzReleases)));
    text->setText(Translated(1503,
                             "The MusicBrainz lookup yielded several releases. Please select the release "
                             "which matches this CD."));
  }

  QStringList headings;
  const Column* columns = releases ? kReleaseColumns : kFreedbColumns;
  // The counts must match the sizes of kReleaseColumns and kFreedbColumns.
  const int count = releases ? 5 : 4;
  for (int c = 0; c < count; ++c) headings << Translated(columns[c].ControlId, columns[c].Heading);
  list_->setHeaderLabels(headings);
  // The fixed widths are a minimum: a scaled font or a translated heading widens a column.
  const QFontMetrics metrics(list_->header()->font());
  int total = 0;
  for (int c = 0; c < count; ++c) {
    // The width is scaled from 96 dpi, so 110 at 144 dpi gives 165, unless the heading plus 16
    // pixels is wider.
    const int width = std::max(columns[c].Width * logicalDpiX() / 96, metrics.horizontalAdvance(headings[c]) + 16);
    list_->setColumnWidth(c, width);
    total += width;
  }
  for (const std::string& row : rows) {
    // mid drops cells beyond the column count; a row with fewer cells leaves its last columns
    // empty.
    const QStringList cells = Q(row).split(QLatin1Char('\t'));
    auto* item = new QTreeWidgetItem(list_, cells.mid(0, count));
    for (int c = 0; c < count; ++c) item->setToolTip(c, item->text(c));
  }
  // Texts longer than their column widen it, up to a third of the screen's width.
  const int widest = screen() ? screen()->availableGeometry().width() / 3 : 400;
  for (int c = 0; c < count; ++c) {
    const int least = list_->columnWidth(c);
    list_->resizeColumnToContents(c);
    // The contents width plus 12 is capped at a third of the screen but never falls below the
    // first pass. For example, 90 before, 300 for the contents and a 640 cap give 312, and total
    // grows by 222.
    const int width = std::max(least, std::min(widest, list_->columnWidth(c) + 12));
    total += width - least;
    list_->setColumnWidth(c, width);
  }
  // A preselected index outside the list leaves no current item, so OK starts disabled.
  if (preselected >= 0 && preselected < list_->topLevelItemCount())
    list_->setCurrentItem(list_->topLevelItem(preselected));
  // The list must be wide enough for every column plus the frame on both sides and 4 pixels.
  list_->setMinimumWidth(total + 2 * list_->frameWidth() + 4);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->currentItem() != nullptr);
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [buttons](QTreeWidgetItem* item) { buttons->button(QDialogButtonBox::Ok)->setEnabled(item != nullptr); });
}

int MatchesDialog::Chosen() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

int ChooseMatch(QWidget* owner, RowChoice kind, const std::vector<std::string>& rows, int preselected) {
  MatchesDialog dialog(owner, kind, rows, preselected);
  // Any rejection, including a closed window, gives -1, just as OK with no row selected does.
  return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
}
