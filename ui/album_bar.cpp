/*
 * Builds the album bar's grid and routes every edit through Write, which stores the text in the
 * selected rows of gTrackList and then emits CellsWritten. The showing_ flag is set while
 * SetGenres or ShowSelection fill the controls. Without it, the Genre box's editTextChanged would
 * write that filled-in text back into every selected row. ShowSelection reads the same track-list
 * columns that Write writes.
 */
#include "ui/album_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "disc/track_editing.h"
#include "disc/tracks.h"
#include "platform/text_util.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"

namespace {
constexpr int kAlbumBarTemplate = 900;
}

AlbumBar::AlbumBar(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  auto label = [this](const char* text, int id, QWidget* buddy) {
    auto* l = WithId(new QLabel(QString::fromLatin1(text), this), id);
    l->setBuddy(buddy);
    return l;
  };
  // fields_ is indexed by column id, and the array has eight slots, so these column constants must
  // stay below 8.
  for (int column : {kColArtist, kColAlbum, kColYear, kColComment}) {
    auto* field = WithId(new QLineEdit(this), column);
    fields_[column] = field;
    connect(field, &QLineEdit::returnPressed, this, [this, column] {
      // The text is cut to its first 511 characters before it is written.
      Write(column, fields_[column]->text().left(511));
      // Focus moves to the control with the next id; there is none after Comment.
      if (column == kColComment)
        fields_[column]->clearFocus();
      else if (column == kColYear)
        genre_->setFocus();
      else
        fields_[column + 1]->setFocus();
    });
  }
  // The fields keep a useful width when the toolbar row is short of room.
  for (int column : {kColArtist, kColAlbum, kColComment})
    fields_[column]->setMinimumWidth(fontMetrics().averageCharWidth() * (column == kColComment ? 12 : 16));
  fields_[kColYear]->setMaxLength(4);
  // The Year field is as wide as five zero digits plus 16 pixels, while it accepts only four
  // characters.
  fields_[kColYear]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  genre_ = WithId(new QComboBox(this), kColGenre);
  genre_->setEditable(true);
  // Typed text is not added to the list, but editTextChanged still writes it.
  genre_->setInsertPolicy(QComboBox::NoInsert);
  genre_->setMinimumContentsLength(12);
  connect(genre_, &QComboBox::textActivated, this, [this](const QString& text) { Write(kColGenre, text); });
  connect(genre_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Each keystroke writes the edited text, cut to 511 characters, unless the box is being filled
    // by code.
    if (!showing_) Write(kColGenre, text.left(511));
  });

  grid->addWidget(label("Artist", 901, fields_[kColArtist]), 0, 0);
  grid->addWidget(fields_[kColArtist], 0, 1);
  grid->addWidget(label("Album", 902, fields_[kColAlbum]), 0, 2);
  // Album spans grid columns 3 to 5 of row 0, above Genre, the Comment label and Comment.
  grid->addWidget(fields_[kColAlbum], 0, 3, 1, 3);
  grid->addWidget(label("Year", 903, fields_[kColYear]), 1, 0);
  grid->addWidget(fields_[kColYear], 1, 1, Qt::AlignLeft);
  grid->addWidget(label("Genre", 904, genre_), 1, 2);
  grid->addWidget(genre_, 1, 3);
  grid->addWidget(label("Comment", 905, fields_[kColComment]), 1, 4);
  grid->addWidget(fields_[kColComment], 1, 5);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(3, 2);
  grid->setColumnStretch(5, 2);
  SetHelpTopic(this, "id3.htm");
  TranslateDialog(this, kAlbumBarTemplate);
}

// Sorts a copy case-insensitively and then empties the edit text. Because showing_ is set, neither
// the clear nor the new items write into the rows.
void AlbumBar::SetGenres(const QStringList& genres) {
  showing_ = true;
  genre_->clear();
  QStringList sorted = genres;
  sorted.sort(Qt::CaseInsensitive);
  genre_->addItems(sorted);
  genre_->setEditText(QString());
  showing_ = false;
}

QLineEdit* AlbumBar::Field(int column) const { return fields_[column]; }

void AlbumBar::ShowSelection() {
  showing_ = true;
  for (int column : {kColArtist, kColAlbum, kColYear, kColGenre, kColComment}) {
    // Shows the text the selected rows share in each column, cut by CutUtf8 to 127.
    const QString text = Q(std::string(CutUtf8(CommonSelectedText(gTrackList, column), 127)));
    if (column == kColGenre)
      genre_->setEditText(text);
    else
      fields_[column]->setText(text);
  }
  showing_ = false;
}

// Writes into the selected rows only; the signal lets the track list show the new cells.
void AlbumBar::Write(int column, const QString& text) {
  WriteSelectedCells(gTrackList, column, S(text));
  emit CellsWritten();
}
