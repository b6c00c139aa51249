// The album bar: Artist, Album, Year, Genre and Comment of the selected tracks. Enter in a field
// writes it into every selected row and moves on to the next field; the Genre box writes as soon
// as an entry is picked or its text changes. Each field's control id is its track-list column.
#pragma once
#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;

class AlbumBar : public QWidget {
  Q_OBJECT
 public:
  explicit AlbumBar(QWidget* parent = nullptr);
  // Fills the Genre box (the genre list is loaded after the window is built).
  void SetGenres(const QStringList& genres);
  // Shows the text the selected rows share in every field.
  void ShowSelection();
  QLineEdit* Field(int column) const;
  QComboBox* Genre() const { return genre_; }

 signals:
  // Cells were written; the track list shows them.
  void CellsWritten();

 private:
  void Write(int column, const QString& text);
  std::array<QLineEdit*, 8> fields_{};
  QComboBox* genre_ = nullptr;
  bool showing_ = false;
};
