/*
 * Shows the track list as full-row, multi-select rows with fixed-width sections. EditTitle opens a
 * row's title editor. closeEditor chains editing to the next row when the editor is closed with a
 * submit hint. A context-menu request is passed on as a signal carrying the global position, for
 * the window to handle.
 */
#include "ui/track_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>

#include "disc/track_list.h"

TrackListView::TrackListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Editing starts only from the edit key or a click on a row that is already selected, never from
  // a double-click.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setIconSize(QSize(16, 16));
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
}

void TrackListView::EditTitle(int row) {
  // A row outside the model gives an invalid index, and nothing is edited.
  const QModelIndex index = model()->index(row, kColTitle);
  if (!index.isValid()) return;
  setFocus();
  setCurrentIndex(index);
  edit(index);
}

void TrackListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The row is read before the base class closes the editor, because the next row is computed from
  // it.
  const int row = currentIndex().row();
  QTreeView::closeEditor(editor, hint);
  // A submit hint, which Enter gives, moves selection and editing to the next row. Escape gives a
  // revert hint, and after the last row there is nothing to move to, so the chain ends in either
  // case.
  if (hint == QAbstractItemDelegate::SubmitModelCache && row + 1 < model()->rowCount()) {
    selectionModel()->select(model()->index(row + 1, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EditTitle(row + 1);
  }
}

// The view builds no menu of its own. It only passes on the screen position where the menu was
// requested.
void TrackListView::contextMenuEvent(QContextMenuEvent* event) { emit ContextMenuRequested(event->globalPos()); }
