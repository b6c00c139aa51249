/*
 * A label that paints its own header: a dark square as tall as the widget holding the icon, then a
 * band fading from the shadow colour to the window colour, with the title drawn twice for a
 * shadow. Setting control id 10 directly lets TranslateDialog treat the header like any other
 * label.
 */
#include "ui/dialog_header.h"

#include <QPainter>

DialogHeader::DialogHeader(const QString& title, AppIconId icon, QWidget* parent)
    : QLabel(title, parent), icon_(AppIcon(icon)) {
  setProperty("controlId", 10);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DialogHeader::sizeHint() const {
  QFont bold = font();
  bold.setBold(true);
  // The height is at least 40 pixels, or the bold line height plus 16 if that is larger. The width
  // is the square box plus 16 plus the bold text's width. For example, a 20-pixel line and
  // 100-pixel text give 40 by 156.
  const int height = std::max(40, QFontMetrics(bold).height() + 16);
  return QSize(height + 16 + QFontMetrics(bold).horizontalAdvance(text()), height);
}

// The minimum equals the hint, so a layout never cuts the title.
QSize DialogHeader::minimumSizeHint() const { return sizeHint(); }

void DialogHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor dark = palette().color(QPalette::Shadow), face = palette().color(QPalette::Window);
  const int box = height();
  painter.fillRect(0, 0, box, box, dark);
  icon_.paint(&painter, QRect(4, 4, box - 8, box - 8));
  QLinearGradient fade(box + 4, 0, width(), 0);
  fade.setColorAt(0, dark);
  fade.setColorAt(1, face);
  const QRect band(box + 4, 0, width() - box - 4, box);
  painter.fillRect(band, fade);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The black copy sits 2 pixels right of and 2 pixels below the white one, which is drawn
  // afterwards on top of it.
  painter.drawText(band.adjusted(6, 2, 0, 2), Qt::AlignVCenter | Qt::TextSingleLine, text());
  painter.setPen(Qt::white);
  painter.drawText(band.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, text());
}
