// The item model over the track table (gTrackList): eight columns with fixed English headers, the
// audio/data icons, the grey no-disc row and an editable title column. The table reports every
// change through its observer; the model turns a run of changes into one notification when the
// event loop next runs, so a refresh that writes hundreds of cells repaints once, and only rows
// whose texts changed are repainted.
#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <string>
#include <vector>

class TrackList;

class TrackModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TrackModel(TrackList& list, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Brings the views up to date with the table now (rather than at the next event loop turn).
  void Sync();

 signals:
  // The views show the table again; they take its selection.
  void Synced();

 private:
  // What the views show: a copy of the table as of the last Sync.
  struct ShownRow {
    std::array<std::string, 8> Cells;
    int Image = 0;
  };
  std::vector<ShownRow> TableRows() const;
  TrackList& list_;
  std::vector<ShownRow> shown_;
  bool noDisc_ = false;
  bool pending_ = false;
  QIcon audio_, data_;
};
