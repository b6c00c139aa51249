/*
 * Paints each job log line from a Look that LookOf derives from the line's type role: the kind
 * picks icon, indent and boldness, and verdict and live status lines take their text from the job
 * handle rather than the model. paint and helpEvent compute the same text room, so a tool tip
 * shows exactly when the painted text was elided. Paranoia graph lines are drawn as an image built
 * from the job's graph for that track.
 */
#include "ui/log_line_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

#include "rip/paranoia_graph.h"
#include "rip/progress.h"
#include "rip/rip_job_handle.h"
#include "ui/icons.h"
#include "ui/models/job_log_model.h"
#include "ui/qt_text.h"
#include "ui/verdict_look.h"

namespace {

constexpr int kTextRight = 4;  // pixels kept free at a line's right end

// Returns a null image when there is no job or no graph at that position; each pixel gets an
// opaque alpha byte, as Format_RGB32 expects 0xFF there.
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

LogLineDelegate::Look LogLineDelegate::LookOf(const QModelIndex& index) const {
  const uint32_t type = index.data(JobLogModel::kTypeRole).toUInt();
  Look look;
  switch (LogLineKind(type)) {
    // Info and heading lines share one look: icon at x 3, text from x 38, bold.
    case kLogInfo: look = {AppIcon(kIconDataTrack), 3, 38, true, {}}; break;
    case kLogTrackHeading: look = {AppIcon(kIconAudioTrack), 3, 38, true, {}}; break;
    case kLogSuccess: look.Icon = AppIcon(kIconLogSuccess); break;
    case kLogError: look.Icon = AppIcon(kIconLogError); break;
    case kLogVerdict:
      // The line names the track's result in the job's handle; the handle's record is what is
      // shown, in the active language, not the text the rip thread wrote.
      if (job_) {
        const std::vector<RipTrackResult> tracks = job_->Tracks();
        // An index past the job's tracks falls through to the model's own text.
        const size_t at = static_cast<size_t>(LogLineTrack(type));
        if (at < tracks.size()) {
          look.Icon = VerdictIcon(tracks[at].Verdict);
          look.Text = VerdictRowText(tracks[at]);
          return look;
        }
      }
      break;
    default: break;
  }
  // The live status is formatted afresh on every paint, so it moves on with the counters while the
  // log line itself stays unchanged.
  look.Text = LogLineKind(type) == kLogLiveStatus && job_ ? Q(FormatTrackStatus(job_->Counters, TickCount()))
                                                          : index.data().toString();
  return look;
}

// The height follows the font but is never under 20 pixels.
QSize LogLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // No width of its own: a line is as wide as the list, and a long one is elided, never scrolled.
  return QSize(0, std::max(20, option.fontMetrics.height() + 4));
}

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const uint32_t type = index.data(JobLogModel::kTypeRole).toUInt();
  const QRect rect = option.rect;
  const Look look = LookOf(index);
  painter->save();
  // The band starts one pixel down, leaving a thin gap between neighbouring lines.
  painter->fillRect(rect.adjusted(0, 1, 0, 0), QColor(221, 221, 221));
  painter->setPen(Qt::black);
  // Icons are 16 by 16, centred vertically at IconX.
  if (!look.Icon.isNull())
    look.Icon.paint(painter, QRect(rect.left() + look.IconX, rect.top() + (rect.height() - 16) / 2, 16, 16));
  if (LogLineKind(type) == kLogParanoiaGraph) {
    const QImage graph = GraphImage(job_.get(), LogLineTrack(type));
    if (!graph.isNull())
      painter->drawImage(rect.left() + look.TextX, rect.top() + (rect.height() - kGraphHeight) / 2, graph);
  } else {
    QFont font = option.font;
    font.setBold(look.Bold);
    painter->setFont(font);
    // With the default Look on a 400-pixel-wide row, the text runs from x 70 over 326 pixels.
    const QRect textRect = rect.adjusted(look.TextX, 0, -kTextRight, 0);
    // A line longer than the list ends in an ellipsis; its tool tip holds all of it.
    const QString shown = QFontMetrics(font).elidedText(look.Text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  }
  painter->restore();
}

// Returns true for every tool tip on a valid line, so the base class shows none of its own; a line
// that fits hides any tip still up from another line.
bool LogLineDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const Look look = LookOf(index);
  QFont font = option.font;
  font.setBold(look.Bold);
  const int room = option.rect.width() - look.TextX - kTextRight;
  if (QFontMetrics(font).horizontalAdvance(look.Text) > room)
    QToolTip::showText(event->globalPos(), look.Text, view);
  else
    QToolTip::hideText();
  return true;
}
