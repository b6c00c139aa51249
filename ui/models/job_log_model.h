// The item model over a job log. The log is written by the rip thread; the model copies it when
// its owner refreshes (on the dialog's timer and at the job's end), on the user-interface thread.
#pragma once
#include <QAbstractListModel>

#include "joblog/job_log.h"

class JobLogModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kTypeRole = Qt::UserRole;
  explicit JobLogModel(const JobLog& log, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Copies the log: new lines are inserted; the last two lines (the graph and the live status)
  // are repainted every time. Returns the line the view scrolls to (-1 for none).
  int Refresh();

 private:
  const JobLog& log_;
  JobLogSnapshot shown_;
};
