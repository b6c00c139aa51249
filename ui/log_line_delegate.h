// Draws the lines of a job log: a grey band per line, an icon and bold text for headings, the live
// status computed from the job's counters at paint time, a track's Paranoia graph, and a track's
// verdict with its own icon and reasons. A line too long for the list ends in an ellipsis and
// shows whole as a tool tip.
#pragma once
#include <QIcon>
#include <QStyledItemDelegate>
#include <memory>
#include <utility>

class RipJobHandle;

class LogLineDelegate : public QStyledItemDelegate {
 public:
  // job: the rip job whose counters, graphs and results the lines show; none for a log without them.
  explicit LogLineDelegate(QObject* parent, std::shared_ptr<const RipJobHandle> job = nullptr)
      : QStyledItemDelegate(parent), job_(std::move(job)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // How a line is drawn: its icon and where, where its text starts, and the text.
  struct Look {
    QIcon Icon;
    int IconX = 41;
    int TextX = 70;
    bool Bold = false;
    QString Text;
  };
  Look LookOf(const QModelIndex& index) const;

 private:
  std::shared_ptr<const RipJobHandle> job_;
};
