/*
 * Serves the view from a snapshot of the job log that Refresh takes, never from the log itself,
 * and tells the view which rows are new or changed.
 */
#include "ui/models/job_log_model.h"

#include "ui/qt_text.h"

JobLogModel::JobLogModel(const JobLog& log, QObject* parent) : QAbstractListModel(parent), log_(log) {}

int JobLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.Lines.size());
}

QVariant JobLogModel::data(const QModelIndex& index, int role) const {
  if (index.row() < 0 || index.row() >= rowCount()) return {};
  const JobLogLine& line = shown_.Lines[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) return Q(line.Text);
  if (role == kTypeRole) return line.Type;
  return {};
}

int JobLogModel::Refresh() {
  JobLogSnapshot now = log_.Snapshot();
  const int before = rowCount(), after = static_cast<int>(now.Lines.size());
  // Lines are only appended, or the last one deleted; a shorter log is shown anew.
  if (after < before) {
    beginResetModel();
    shown_ = std::move(now);
    endResetModel();
  } else {
    if (after > before) beginInsertRows(QModelIndex(), before, after - 1);
    shown_ = std::move(now);
    if (after > before) endInsertRows();
    // From 5 lines to 7, rows 5 and 6 are inserted and then repainted; with a single line only row
    // 0 is.
    if (after > 0) emit dataChanged(index(std::max(0, after - 2)), index(after - 1));
  }
  // Selected comes from the snapshot just taken.
  return shown_.Selected;
}
