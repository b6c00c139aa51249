#include "ui/log_line_delegate.h"

#include <QImage>
#include <QPainter>

#include "rip/paranoia_graph.h"
#include "rip/progress.h"
#include "rip/rip_job_handle.h"
#include "ui/icons.h"
#include "ui/models/job_log_model.h"
#include "ui/qt_text.h"

namespace {

QImage GraphImage(const RipJobHandle* job, int position) {
  const std::shared_ptr<const ParanoiaGraph> shared = job ? job->Graph(position) : nullptr;
  if (!shared) return {};
  const ParanoiaGraph& graph = *shared;
  QImage image(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
  for (int y = 0; y < kGraphHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kGraphWidth; ++x) line[x] = 0xFF000000u | graph.Pixel(x, y);
  }
  return image;
}

}  // namespace

QSize LogLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), std::max(20, option.fontMetrics.height() + 4));
}

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const uint32_t type = index.data(JobLogModel::kTypeRole).toUInt();
  const QRect rect = option.rect;
  painter->save();
  painter->fillRect(rect.adjusted(0, 1, 0, 0), QColor(221, 221, 221));
  painter->setPen(Qt::black);
  QFont font = option.font;
  int textX = 70;
  QIcon icon;
  int iconX = 41;
  switch (LogLineKind(type)) {
    case kLogInfo:
      icon = AppIcon(kIconDataTrack);
      iconX = 3;
      textX = 38;
      font.setBold(true);
      break;
    case kLogTrackHeading:
      icon = AppIcon(kIconAudioTrack);
      iconX = 3;
      textX = 38;
      font.setBold(true);
      break;
    case kLogSuccess: icon = AppIcon(kIconLogSuccess); break;
    case kLogError: icon = AppIcon(kIconLogError); break;
    default: break;
  }
  if (!icon.isNull()) icon.paint(painter, QRect(rect.left() + iconX, rect.top() + (rect.height() - 16) / 2, 16, 16));
  if (LogLineKind(type) == kLogParanoiaGraph) {
    const QImage graph = GraphImage(job_.get(), LogLineTrack(type));
    if (!graph.isNull())
      painter->drawImage(rect.left() + textX, rect.top() + (rect.height() - kGraphHeight) / 2, graph);
  } else {
    const QString text = LogLineKind(type) == kLogLiveStatus && job_ ? Q(FormatTrackStatus(job_->Counters, TickCount()))
                                                                     : index.data().toString();
    painter->setFont(font);
    painter->drawText(rect.adjusted(textX, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
  }
  painter->restore();
}
