#pragma once
// The main frame: menu bar (menu 128 English or 129 Korean, switched at once), toolbar with
// the two-DVI-I indicator, status bar with its three panes, the accelerators, and the main
// screen as its central widget. Commands go to the station's command table.
#include <QMainWindow>
#include <map>

#include "station/FrontEnd.h"

class QLabel;
class QAction;
class QToolBar;
class QToolButton;

namespace orvane {
class Station;
}

namespace orvane::gui {

class COrvaneView;
class DioPanel;

class CMainFrame : public QMainWindow, public FrontEnd {
    Q_OBJECT
  public:
    explicit CMainFrame(Station& station, QWidget* parent = nullptr);
    ~CMainFrame() override;

    COrvaneView* View() const { return view_; }
    // Builds the menu bar from menu resource 128 or 129 (the station switches it through this).
    void SetMenu(int menuResource) override;
    int MenuShown() const { return menuShown_; }
    // The frame's update handlers: enable states, pane texts, indicator, screen state.
    void UpdateCommandUi();
    // Runs a command as the menu, toolbar or a key would.
    void RunCommand(int commandId);

    QAction* Action(int commandId) const;
    QLabel* Pane(int paneId) const;
    QToolButton* TwoDviButton(bool on) const { return on ? twoDviOn_ : twoDviOff_; }

    // The view's keyboard filter: what the scanner (or a person) types on the main screen.
    void FeedKey(unsigned char ch);

    // A box or dialog modal to the window opens or closes (they nest). Meanwhile the simulated
    // board's strip stands on its own, where it was: it is the bench's hardware, which no
    // dialog of the station blocks.
    void ModalOpened();
    void ModalClosed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files dropped onto the window open through the document path, as named on the command line.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildToolbar();
    void BuildStatusBar();
    void BuildAccelerators();

    Station& station_;
    COrvaneView* view_;
    DioPanel* dioPanel_ = nullptr;
    QToolBar* dioPlace_ = nullptr;  // keeps the strip's room in the window while it is out
    int modalDepth_ = 0;
    int menuShown_ = 0;
    std::map<int, QAction*> menuActions_;
    std::map<int, QAction*> toolActions_;
    std::map<int, QLabel*> panes_;
    QToolButton* twoDviOn_ = nullptr;
    QToolButton* twoDviOff_ = nullptr;
    bool closing_ = false;
};

}  // namespace orvane::gui
