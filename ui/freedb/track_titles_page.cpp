/*
 * Shows one editable row per starting track, with the title in the first column and the comment in
 * the second, mirrored in a line edit below the list. Moving to a row opens its title editor and
 * loads its comment into the line edit; typing there writes back into the current row's comment
 * cell. Because of this, Titles and Comments read everything from the list's two columns alone.
 * Validation first commits an editor still open, then refuses the page only when the texts check
 * reports a default title.
 */
#include "ui/freedb/track_titles_page.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "freedb/submission_texts.h"
#include "i18n/language.h"
#include "i18n/text.h"
#include "ui/dialog_text.h"
#include "ui/freedb/submission_wizard.h"
#include "ui/qt_text.h"

namespace {

// Column indices shared by the header, the two handlers and Column.
constexpr int kTitleColumn = 0, kCommentColumn = 1;

// The list of titles: a confirmed edit (Enter) goes on to edit the next row's title.
class TitleList : public QTreeWidget {
 public:
  explicit TitleList(QWidget* parent) : QTreeWidget(parent) {}
  // Keeps what is typed in an open title editor, as leaving it would.
  void CommitOpenEditor() {
    // The application's focus widget is taken as the editor; nothing happens unless the view is
    // editing and that widget lies inside it.
    QWidget* editor = QApplication::focusWidget();
    if (state() != EditingState || !editor || !isAncestorOf(editor)) return;
    // commitData writes the typed text into the item before the editor closes; NoHint keeps
    // closeEditor below from moving to the next row.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

 protected:
  // SubmitModelCache is the hint Enter gives; it moves the current row down one, and the
  // currentItemChanged handler then opens that row's title editor. Example: with 3 tracks, Enter
  // on row 1 selects row 2, while Enter on row 2 moves nothing because next equals the row count.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    QTreeWidget::closeEditor(editor, hint);
    const int next = indexOfTopLevelItem(currentItem()) + 1;
    if (hint == QAbstractItemDelegate::SubmitModelCache && next < topLevelItemCount())
      setCurrentItem(topLevelItem(next));
  }
};

QString Heading(int templateId, int controlId, const char* english) {
  const auto text = DialogText(templateId, controlId);
  return text ? Q(*text) : QString::fromUtf8(english);
}

// One cell per top-level row, in row order, converted with S.
std::vector<std::string> Column(const QTreeWidget* list, int column) {
  std::vector<std::string> cells;
  for (int i = 0; i < list->topLevelItemCount(); ++i) cells.push_back(S(list->topLevelItem(i)->text(column)));
  return cells;
}

}  // namespace

TrackTitlesPage::TrackTitlesPage(SubmissionWizard* wizard) : WizardPage(2500, kTextWizardTracks, false) {
  auto* layout = new QVBoxLayout(this);
  list_ = WithId(new TitleList(this), 2501);
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  // The view never starts editing by itself; editing opens only through editItem in the
  // currentItemChanged handler.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHeaderLabels({Heading(TemplateId(), 2511, "Track Title"), Heading(TemplateId(), 2512, "Comment")});
  list_->header()->setSectionResizeMode(kTitleColumn, QHeaderView::Stretch);
  list_->header()->setSectionResizeMode(kCommentColumn, QHeaderView::Stretch);
  const SubmissionTexts& start = wizard->Start();
  // Rows follow trackTitles; a title without a matching comment gets an empty one.
  for (size_t i = 0; i < start.trackTitles.size(); ++i) {
    auto* item = new QTreeWidgetItem(
        list_, {Q(start.trackTitles[i]), Q(i < start.trackComments.size() ? start.trackComments[i] : std::string())});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  layout->addWidget(list_);
  layout->addWidget(WithId(new QLabel(QStringLiteral("Track comment (optional)"), this), 2502));
  comment_ = WithId(new QLineEdit(this), 7);
  comment_->setMaxLength(255);
  layout->addWidget(comment_);
  auto* note =
      WithId(new QLabel(QStringLiteral("Click a title to edit it; Enter moves on to the next track."), this), 2503);
  note->setWordWrap(true);
  layout->addWidget(note);

  // Focusing a row edits its title and shows its comment below.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A null item clears the comment edit and opens no editor.
    comment_->setText(item ? item->text(kCommentColumn) : QString());
    if (item) list_->editItem(item, kTitleColumn);
  });
  // textEdited fires only for user typing, so the setText in the handler above does not echo back
  // into the cell.
  connect(comment_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (QTreeWidgetItem* item = list_->currentItem()) item->setText(kCommentColumn, text);
  });
  Translate();
}

std::vector<std::string> TrackTitlesPage::Titles() const { return Column(list_, kTitleColumn); }

std::vector<std::string> TrackTitlesPage::Comments() const { return Column(list_, kCommentColumn); }

bool TrackTitlesPage::validatePage() {
  // A title still being edited counts as typed.
  static_cast<TitleList*>(list_)->CommitOpenEditor();
  // Only kTextDefaultTitle stops this page; other check results are left to the pages they belong
  // to.
  if (CheckSubmissionTexts(Wizard()->Collect()) != kTextDefaultTitle) return true;
  RefuseOnPage(this, kTextDefaultTitle);
  return false;
}
