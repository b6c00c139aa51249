/*
 * Builds the main window and routes every menu, toolbar and context menu command to the free
 * RunCommand. Selection flows both ways between the track table and the view: TakeViewSelection
 * copies the view's into gTrackList, ShowTableSelection runs after each TrackModel sync and copies
 * the table's back, and syncing_ keeps either from echoing the other. The menu is built before the
 * toolbars and context menu, which borrow its captions, and an event filter on the viewport emits
 * FirstPaint once.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "config/settings.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "i18n/format_text.h"
#include "i18n/text.h"
#include "ui/album_bar.h"
#include "ui/cd_player.h"
#include "ui/commands.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/main_menu.h"
#include "ui/models/track_model.h"
#include "ui/qt_text.h"
#include "ui/track_list_view.h"

namespace {
// Base widths in pixels for an average character width of 6; the constructor scales them with the
// font.
constexpr int kColumnWidths[kTrackListColumns] = {150, 40, 50, 100, 100, 36, 100, 100};
}

MainWindow::MainWindow() {
  setWindowTitle(QStringLiteral("Brindleworth"));
  setWindowIcon(AppIcon(kIconProgram));
  SetHelpTopic(this, "mainwnd.htm");
  menu_ = std::make_unique<MainMenu>(menuBar(), [this](int id) { RunCommand(id); });

  status_ = new QLabel(Text(kTextWelcome));
  position_ = new QLabel(QStringLiteral("00 - 00:00"));
  // The minimum width fits a three-digit minute count, so the field does not jump as the time
  // grows.
  position_->setMinimumWidth(position_->fontMetrics().horizontalAdvance(QStringLiteral("00 - 000:00")) + 12);
  position_->setAlignment(Qt::AlignCenter);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(position_);

  // BuildToolBars creates album_, which the CellsWritten connection below needs.
  BuildToolBars();

  model_ = new TrackModel(gTrackList, this);
  view_ = new TrackListView(this);
  view_->setModel(model_);
  // The widths grow with the font, and never leave a time, size or year cut short.
  const QFontMetrics metrics = view_->fontMetrics();
  // A font averaging 9 pixels a character gives scale 1.5, so the title column becomes 225;
  // smaller fonts keep the base widths.
  const double scale = std::max(1.0, metrics.averageCharWidth() / 6.0);
  for (int column = 0; column < kTrackListColumns; ++column) {
    // Other columns measure an empty sample, 12 pixels, so their scaled base width always wins.
    const char* sample = column == kColTime   ? "00:00:00"
                         : column == kColSize ? "000 MB"
                         : column == kColYear ? "00000"
                                              : "";
    view_->header()->resizeSection(column, std::max(static_cast<int>(kColumnWidths[column] * scale),
                                                    metrics.horizontalAdvance(QLatin1String(sample)) + 12));
  }
  setCentralWidget(view_);
  view_->viewport()->installEventFilter(this);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::TakeViewSelection);
  connect(model_, &TrackModel::Synced, this, &MainWindow::ShowTableSelection);
  connect(album_, &AlbumBar::CellsWritten, model_, &TrackModel::Sync);
  // The context menu copies the main menu's current captions, so it follows the active language;
  // id 0 is a separator.
  connect(view_, &TrackListView::ContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    for (int id : std::initializer_list<int>{kCmdRip, 0, kCmdRename, kCmdTagEditor}) {
      if (!id) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(menu_->Action(id)->text());
      connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    menu.exec(at);
  });
  resize(760, 460);
}

// The observer calls into the model; clearing it here, before the child model is destroyed, stops
// gTrackList from reaching a dead object.
MainWindow::~MainWindow() { gTrackList.SetObserver(nullptr); }

void MainWindow::BuildToolBars() {
  mainBar_ = addToolBar(QStringLiteral("main"));
  mainBar_->setMovable(false);
  mainBar_->setIconSize(QSize(32, 32));
  mainBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const QStringList labels = TextList(kTextToolbarButtons);
  const struct {
    int Command;
    AppIconId Icon;
  } buttons[] = {{kCmdRefresh, kIconRefresh},
                 {kCmdRip, kIconRip},
                 {0, kIconProgram},
                 {kCmdTagEditor, kIconTag},
                 {kCmdFreedb, kIconFreedb}};
  // label counts buttons only, so separators take no label; missing labels leave a button without
  // text.
  int label = 0;
  for (const auto& button : buttons) {
    if (!button.Command) {
      mainBar_->addSeparator();
      continue;
    }
    const int id = button.Command;
    QAction* action = mainBar_->addAction(AppIcon(button.Icon), label < labels.size() ? labels[label] : QString());
    // The tool tip is the menu caption with its '&' mnemonic marks taken out.
    action->setToolTip(menu_->Action(id)->text().remove(QLatin1Char('&')));
    ++label;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  album_ = new AlbumBar(this);
  auto* albumBar = addToolBar(QStringLiteral("album"));
  albumBar->setMovable(false);
  albumBar->addWidget(album_);

  addToolBarBreak();
  playerBar_ = addToolBar(QStringLiteral("player"));
  playerBar_->setMovable(false);
  playerBar_->setIconSize(QSize(16, 16));
  QAction* play = playerBar_->addAction(AppIcon(kIconPlay), QString());
  QAction* pause = playerBar_->addAction(AppIcon(kIconPause), QString());
  QAction* stop = playerBar_->addAction(AppIcon(kIconStop), QString());
  play->setCheckable(true);
  pause->setCheckable(true);
  // The player gets the play and pause actions and writes its position text into the right-hand
  // status field.
  player_ = new CdPlayer(
      play, pause, [this](const QString& text) { position_->setText(text); }, this);
  connect(play, &QAction::triggered, this, [this, play] {
    // A check button: the click toggled it; the command decides the state.
    play->setChecked(!play->isChecked());
    RunCommand(kCmdPlay);
  });
  connect(pause, &QAction::triggered, this, [this] { RunCommand(kCmdPause); });
  connect(stop, &QAction::triggered, this, [this] { RunCommand(kCmdStop); });
}

void MainWindow::SetStatusText(const QString& text) { status_->setText(text); }
QString MainWindow::StatusText() const { return status_->text(); }
QString MainWindow::PlayerText() const { return position_->text(); }

void MainWindow::UpdateSelectionInfo() {
  album_->ShowSelection();
  // With no disc the status text is left as it is.
  if (IsNoDisc()) return;
  const int selected = gTrackList.SelectedCount();
  SetStatusText(Q(selected ? FormatText(GetText(kTextSelectedCount), {selected})
                           : FormatText(GetText(kTextTrackCount), {gTrackList.RowCount()})));
}

void MainWindow::ShowDriveTitle() {
  InquiryInfo info = {};
  // The title stays unchanged when the drive inquiry fails.
  if (Inquiry(gSettings.Drive, info))
    setWindowTitle(QStringLiteral("Brindleworth - %1%2").arg(Q(info.Vendor), Q(info.Product)));
}

void MainWindow::ShowTableSelection() {
  // Setting syncing_ keeps the selectionChanged that select() raises from being copied back into
  // the table.
  syncing_ = true;
  QItemSelection selection;
  // NextSelected(-1) gives the first selected row; a negative result ends the walk.
  for (int row = gTrackList.NextSelected(-1); row >= 0; row = gTrackList.NextSelected(row))
    selection.select(model_->index(row, 0), model_->index(row, kTrackListColumns - 1));
  view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  syncing_ = false;
  UpdateSelectionInfo();
}

void MainWindow::TakeViewSelection() {
  // Ignored while ShowTableSelection is applying the table's selection to the view.
  if (syncing_) return;
  syncing_ = true;
  const QItemSelectionModel* selection = view_->selectionModel();
  for (int row = 0; row < gTrackList.RowCount(); ++row)
    gTrackList.SetSelected(row, selection->isRowSelected(row, QModelIndex()));
  syncing_ = false;
  UpdateSelectionInfo();
}

// Closing the main window ends the program.
void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  QApplication::quit();
}

void MainWindow::RunCommand(int id) { ::RunCommand(*this, id); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the first paint of the viewport emits FirstPaint; the event is still passed on.
  if (!painted_ && watched == view_->viewport() && event->type() == QEvent::Paint) {
    painted_ = true;
    emit FirstPaint();
  }
  return QMainWindow::eventFilter(watched, event);
}
