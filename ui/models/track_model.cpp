/*
 * Keeps a copy of every cell and row image in shown_ and serves the views only from it. The list's
 * observer schedules one Sync per event loop turn, guarded by pending_; Sync resets the model when
 * the row count or the no-disc state changed and otherwise repaints changed rows only, then emits
 * Synced. Title edits go straight to the list and come back through that same path.
 */
#include "ui/models/track_model.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

#include "disc/track_list.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace {
const char* const kHeaders[kTrackListColumns] = {"Title", "Time", "Size",  "Artist",
                                                 "Album", "Year", "Genre", "Comment"};
}

// shown_ is filled from list_ in the initializer list, which works because list_ is declared
// before it.
TrackModel::TrackModel(TrackList& list, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list),
      shown_(TableRows()),
      noDisc_(list.NoDisc()),
      audio_(AppIcon(kIconAudioTrack)),
      data_(AppIcon(kIconDataTrack)) {
  list_.SetObserver([this] {
    if (pending_) return;
    pending_ = true;
    // The timer has the model as context, so a pending Sync is dropped if the model is destroyed
    // first.
    QTimer::singleShot(0, this, &TrackModel::Sync);
  });
}

std::vector<TrackModel::ShownRow> TrackModel::TableRows() const {
  std::vector<ShownRow> rows(static_cast<size_t>(list_.RowCount()));
  for (int row = 0; row < list_.RowCount(); ++row) {
    for (int column = 0; column < kTrackListColumns; ++column) rows[row].Cells[column] = list_.GetCell(row, column);
    rows[row].Image = list_.Image(row);
  }
  return rows;
}

void TrackModel::Sync() {
  // Cleared first, so a change reported from here on schedules a new Sync.
  pending_ = false;
  std::vector<ShownRow> now = TableRows();
  if (now.size() != shown_.size() || noDisc_ != list_.NoDisc()) {
    beginResetModel();
    shown_ = std::move(now);
    noDisc_ = list_.NoDisc();
    endResetModel();
  } else {
    // Only rows whose texts changed are repainted: an editor open on an unchanged row keeps what
    // the user has typed so far.
    for (size_t row = 0; row < now.size(); ++row) {
      if (now[row].Cells == shown_[row].Cells && now[row].Image == shown_[row].Image) continue;
      shown_[row] = std::move(now[row]);
      const int r = static_cast<int>(row);
      emit dataChanged(index(r, 0), index(r, kTrackListColumns - 1));
    }
  }
  // Emitted even when nothing changed, so the view always takes the table's selection again.
  emit Synced();
}

int TrackModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TrackModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTrackListColumns; }

QVariant TrackModel::data(const QModelIndex& index, int role) const {
  const int row = index.row(), column = index.column();
  if (row < 0 || row >= rowCount() || column < 0 || column >= kTrackListColumns) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Q(shown_[row].Cells[column]);
    case Qt::DecorationRole:
      if (column != kColTitle || noDisc_) return {};
      // Any image value other than the data and audio ones shows no icon.
      return shown_[row].Image == kImageData ? data_ : shown_[row].Image == kImageAudio ? audio_ : QVariant();
    case Qt::ForegroundRole:
      // With no disc every cell is drawn in the disabled text colour.
      if (noDisc_) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    case Qt::TextAlignmentRole:
      if (column == kColTime || column == kColSize || column == kColYear)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default: return {};
  }
}

QVariant TrackModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kTrackListColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kHeaders[section]);
  if (role == Qt::TextAlignmentRole && (section == kColTime || section == kColSize || section == kColYear))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TrackModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == kColTitle) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TrackModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != kColTitle) return false;
  // No dataChanged here: the list's observer brings the new title back through Sync.
  list_.SetCell(index.row(), kColTitle, S(value.toString()));
  return true;
}
