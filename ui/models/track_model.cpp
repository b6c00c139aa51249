#include "ui/models/track_model.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

#include "disc/track_list.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace {
const char* const kHeaders[kTrackListColumns] = {"Title", "Time", "Size", "Artist", "Album", "Year", "Genre", "Comment"};
}

TrackModel::TrackModel(TrackList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), shownRows_(list.RowCount()), audio_(AppIcon(kIconAudioTrack)),
      data_(AppIcon(kIconDataTrack)) {
  list_.SetObserver([this] {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, &TrackModel::Sync);
  });
}

void TrackModel::Sync() {
  pending_ = false;
  if (shownRows_ != list_.RowCount()) {
    beginResetModel();
    shownRows_ = list_.RowCount();
    endResetModel();
  } else if (shownRows_ > 0) {
    emit dataChanged(index(0, 0), index(shownRows_ - 1, kTrackListColumns - 1));
  }
  emit Synced();
}

int TrackModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int TrackModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTrackListColumns; }

QVariant TrackModel::data(const QModelIndex& index, int role) const {
  const int row = index.row(), column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Q(list_.GetCell(row, column));
    case Qt::DecorationRole:
      if (column != kColTitle || list_.NoDisc()) return {};
      return list_.Image(row) == kImageData ? data_ : list_.Image(row) == kImageAudio ? audio_ : QVariant();
    case Qt::ForegroundRole:
      if (list_.NoDisc()) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    case Qt::TextAlignmentRole:
      if (column == kColTime || column == kColSize || column == kColYear)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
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
  list_.SetCell(index.row(), kColTitle, S(value.toString()));
  return true;
}
