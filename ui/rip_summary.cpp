/*
 * Builds a group box that stays hidden until Show fills it: the first row holds the track total
 * followed by an icon and a count label for each verdict that occurred, the second row the job's
 * folder and a button that opens it. CountsText reads that first row back as one line of text.
 */
#include "ui/rip_summary.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "i18n/format_text.h"
#include "rip/verdict_counts.h"
#include "ui/elided_label.h"
#include "ui/qt_text.h"
#include "ui/verdict_look.h"

RipSummary::RipSummary(QWidget* parent) : QGroupBox(parent) {
  setTitle(ProgressText(136, "Summary"));
  auto* layout = new QVBoxLayout(this);
  // counts_ starts with only the total; Show appends the verdict pairs after it.
  counts_ = new QHBoxLayout;
  total_ = new QLabel(this);
  counts_->addWidget(total_);
  layout->addLayout(counts_);
  auto* place = new QHBoxLayout;
  place->addWidget(new QLabel(ProgressText(140, "Folder:"), this));
  folder_ = new ElidedLabel(this);
  place->addWidget(folder_, 1);
  open_ = new QPushButton(ProgressText(141, "Open Folder"), this);
  connect(open_, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder_->FullText())); });
  place->addWidget(open_);
  layout->addLayout(place);
}

void RipSummary::Show(const std::vector<RipTrackResult>& tracks, const QString& folder) {
  const size_t count = tracks.size();
  // 0 tracks, 1 track and any other count each take their own text; 5 gives "5 tracks:" through
  // FormatText.
  total_->setText(count == 0   ? ProgressText(139, "No track was ripped.")
                  : count == 1 ? ProgressText(138, "1 track:")
                               : Q(FormatText(S(ProgressText(137, "%d tracks:")), {static_cast<long long>(count)})));
  const VerdictCounts counts = CountVerdicts(tracks);
  // Verdicts with no tracks get no icon and no label.
  for (TrackVerdict verdict : kTrackVerdicts) {
    const size_t n = counts[static_cast<size_t>(verdict)];
    if (!n) continue;
    auto* icon = new QLabel(this);
    icon->setPixmap(VerdictIcon(verdict).pixmap(16, 16));
    auto* text = new QLabel(QStringLiteral("%1 %2").arg(n).arg(VerdictName(verdict)), this);
    // Each count label is named after its verdict's word.
    text->setObjectName(QString::fromLatin1(VerdictWord(verdict)));
    counts_->addWidget(icon);
    counts_->addWidget(text);
  }
  counts_->addStretch(1);
  folder_->SetFullText(folder);
  // A job that ended before its first file removed the folder it made.
  open_->setEnabled(!folder.isEmpty() && QFileInfo(folder).isDir());
  show();
}

QString RipSummary::CountsText() const {
  QStringList parts;
  for (int i = 0; i < counts_->count(); ++i)
    if (auto* label = qobject_cast<QLabel*>(counts_->itemAt(i)->widget()); label && !label->text().isEmpty())
      parts << label->text();
  // With no count labels the total stands alone, and with no labels at all the result is empty.
  if (parts.size() < 2) return parts.join(QString());
  // Example: "4 tracks:", "2 accurate", "1 consistent" give "4 tracks: 2 accurate, 1 consistent".
  return parts.first() + QLatin1Char(' ') + parts.mid(1).join(QStringLiteral(", "));
}

QString RipSummary::Folder() const { return folder_->FullText(); }
