// Draws the lines of a job log: a grey band per line, an icon and bold text for headings, the live
// status computed from the job's counters at paint time, and a track's Paranoia graph.
#pragma once
#include <QStyledItemDelegate>

class LogLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
