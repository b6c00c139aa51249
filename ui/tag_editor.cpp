/*
 * Edits the text columns of all selected tracks in one form. The constructor builds a line edit
 * per column in fields_, keyed by column, plus an editable genre combo box. It then fills each one
 * with the text the selected rows share. accept writes back only the fields that are not empty, so
 * clearing a field leaves that column unchanged.
 */
#include "ui/tag_editor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "disc/track_editing.h"
#include "disc/tracks.h"
#include "platform/text_util.h"
#include "tags/genre_list.h"
#include "ui/dialog_header.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"

namespace {
constexpr int kTagEditorTemplate = 1100;
}

TagEditor::TagEditor(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Edit ID3 Tag..."));
  SetHelpTopic(this, "id3.htm");
  auto* layout = new QVBoxLayout(this);
  auto* header = new DialogHeader(QStringLiteral("ID3 Tag"), kIconTag, this);
  layout->addWidget(header);
  auto* note = WithId(new QLabel(QStringLiteral("These settings affect all selected tracks. Empty fields will "
                                                "remain unchanged."),
                                 this),
                      12);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* form = new QFormLayout;
  // Each row holds the track column it edits, the control id of its field, the control id of its
  // label, and the label's English text. TranslateDialog uses the ids to replace the English
  // texts.
  const struct {
    int Column, ControlId, LabelId;
    const char* Label;
  } rows[] = {{kColTitle, 1101, 1102, "Title:"}, {kColArtist, 3, 1103, "Artist:"}, {kColAlbum, 4, 1104, "Album:"},
              {kColYear, 5, 1105, "Year:"},      {kColGenre, 6, 1106, "Genre:"},   {kColComment, 7, 1107, "Comment:"}};
  genre_ = WithId(new QComboBox(this), 6);
  genre_->setEditable(true);
  // The genre box accepts any typed text, but NoInsert keeps typed genres out of the drop-down
  // list.
  genre_->setInsertPolicy(QComboBox::NoInsert);
  QStringList genres;
  for (int i = 0; i < GenreCount(); ++i) genres << Q(GenreName(i));
  // The genres are listed alphabetically, ignoring case, rather than in the order of their codes.
  genres.sort(Qt::CaseInsensitive);
  genre_->addItems(genres);
  for (const auto& row : rows) {
    QWidget* field = genre_;
    // The genre row reuses the combo box. Every other row gets a new line edit, stored under its
    // column, so fields_ never holds the genre.
    if (row.Column != kColGenre) field = fields_[row.Column] = WithId(new QLineEdit(this), row.ControlId);
    form->addRow(WithId(new QLabel(QString::fromLatin1(row.Label), this), row.LabelId), field);
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  WithId(buttons->button(QDialogButtonBox::Ok), 1);
  WithId(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &TagEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TagEditor::reject);
  layout->addWidget(buttons);
  TranslateDialog(this, kTagEditorTemplate);

  // Each field gets the text shared by all selected rows, cut with CutUtf8 at 511 before
  // conversion. Where the rows differ, that text is empty.
  for (const auto& [column, field] : fields_)
    field->setText(Q(std::string(CutUtf8(CommonSelectedText(gTrackList, column), 511))));
  genre_->setEditText(Q(std::string(CutUtf8(CommonSelectedText(gTrackList, kColGenre), 511))));
  setMinimumWidth(420);
}

void TagEditor::accept() {
  for (int column : {kColTitle, kColArtist, kColAlbum, kColYear, kColComment, kColGenre}) {
    // The genre is read from the combo box's current text, so a typed genre that is not in the
    // list still counts. Every value is cut to 511 characters.
    const QString text = (column == kColGenre ? genre_->currentText() : fields_[column]->text()).left(511);
    // An empty field writes nothing. For example, with only Year filled, only the year column of
    // the selected rows changes.
    if (!text.isEmpty()) WriteSelectedCells(gTrackList, column, S(text));
  }
  QDialog::accept();
}
