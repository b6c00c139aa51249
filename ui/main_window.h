// The main window: menu bar, the main toolbar, the album bar, the player toolbar, the track list
// and the two-part status bar. Commands from the menus, toolbars and context menu all arrive at
// RunCommand (ui/commands.cpp).
#pragma once
#include <QMainWindow>
#include <memory>

class AlbumBar;
class CdPlayer;
class MainMenu;
class QLabel;
class QToolBar;
class TrackListView;
class TrackModel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;

  void RunCommand(int id);
  // Album bar and status text from the track table's selection.
  void UpdateSelectionInfo();
  void SetStatusText(const QString& text);
  QString StatusText() const;
  QString PlayerText() const;
  // The window title with the current drive's identity.
  void ShowDriveTitle();
  // The view's selection becomes the table's (after a command changed the table's).
  void ShowTableSelection();

  TrackListView* TrackView() const { return view_; }
  TrackModel* Model() const { return model_; }
  AlbumBar* Album() const { return album_; }
  MainMenu& Menu() const { return *menu_; }
  CdPlayer& Player() const { return *player_; }
  QToolBar* MainToolBar() const { return mainBar_; }
  QToolBar* PlayerToolBar() const { return playerBar_; }

 signals:
  // The first paint of the window is done (the start-up benchmark quits there).
  void FirstPaint();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBars();
  void TakeViewSelection();
  std::unique_ptr<MainMenu> menu_;
  TrackModel* model_ = nullptr;
  TrackListView* view_ = nullptr;
  AlbumBar* album_ = nullptr;
  QToolBar* mainBar_ = nullptr;
  QToolBar* playerBar_ = nullptr;
  CdPlayer* player_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* position_ = nullptr;
  bool syncing_ = false;
  bool painted_ = false;
};
