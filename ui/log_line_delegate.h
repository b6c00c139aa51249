// Draws the lines of a job log: a grey band per line, an icon and bold text for headings, the live
// status computed from the job's counters at paint time, and a track's Paranoia graph.
#pragma once
#include <QStyledItemDelegate>
#include <memory>
#include <utility>

class RipJobHandle;

class LogLineDelegate : public QStyledItemDelegate {
 public:
  // job: the rip job whose counters and graphs the lines show; none for a log without them.
  explicit LogLineDelegate(QObject* parent, std::shared_ptr<const RipJobHandle> job = nullptr)
      : QStyledItemDelegate(parent), job_(std::move(job)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::shared_ptr<const RipJobHandle> job_;
};
