// The track list: a report view over the track model. Confirming a title with Enter opens the next
// row's title at once, so a whole disc can be typed in one go; Escape ends the chain.
#pragma once
#include <QTreeView>

class TrackListView : public QTreeView {
  Q_OBJECT
 public:
  explicit TrackListView(QWidget* parent = nullptr);
  // Starts editing the title of a row.
  void EditTitle(int row);

 signals:
  void ContextMenuRequested(const QPoint& globalPos);

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};
