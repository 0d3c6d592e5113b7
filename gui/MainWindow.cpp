/*
 * Runs the station's main window: tables supply the menu, toolbar and shortcuts, and a choice from
 * any of them ends in RunCommand with a command id. State comes back through UpdateCommandUi,
 * which runs after a command, on a timer and when the frame reports a change. Keys typed in the
 * active window are fed to the station as single characters. While a modal dialog is open, the
 * simulated board's panel is floated as a separate window so that it stays usable. The station is
 * held by reference and must outlive the window.
 */
#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "gui/DioPanel.h"
#include "gui/Icons.h"
#include "gui/OrvaneView.h"
#include "station/Commands.h"
#include "station/InputPath.h"
#include "station/MainFrame.h"
#include "station/MainScreen.h"
#include "station/Station.h"

namespace orvane::gui {

namespace {

constexpr int kUpdateUiMs = 250;  // how often the frame's update handlers run
// Shared by BuildToolbar and the Leave test in eventFilter, which knows the toolbar by this name.
constexpr const char* kToolbarName = "toolbar128";

QString Q(const char* s) {
    return QString::fromUtf8(s);
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A command whose dialog is not built yet shows greyed rather than doing nothing when chosen.
bool Available(const Station& station, int id) {
    return CommandWired(station, CommandId(id)) && CommandEnabled(station, CommandId(id));
}

}  // namespace

CMainFrame::CMainFrame(Station& station, QWidget* parent)
    : QMainWindow(parent), station_(station), view_(new COrvaneView(station, this)) {
    setWindowTitle(Q(kAppTitle));
    setCentralWidget(view_);
    resize(kFrameWidth, kFrameHeight);
    BuildToolbar();
    BuildStatusBar();
    BuildAccelerators();
    // The simulated board's front panel; a real board has its own switch and lamps.
    if (FrontPanel* panel = station.hardware.Panel()) {
        dioPanel_ = new DioPanel(*panel, this);
        addToolBar(Qt::BottomToolBarArea, dioPanel_);
    }
    // SetMenu ends in UpdateCommandUi, which writes to the status panes and the two-DVI buttons,
    // so the toolbar and status bar must be built before this. A nonzero menu in the station takes
    // precedence over the language's own.
    SetMenu(station.frameMenu ? station.frameMenu : MenuResource(station.Language()));

    station.SetFrontEnd(this);
    // Both listeners only queue their work, so the widgets are touched from the window's event
    // loop whatever thread or call depth the notice comes from. A call still pending when its
    // target is destroyed is dropped by Qt.
    station.frame.SetListener([this] {
        QMetaObject::invokeMethod(
            this, [this] { UpdateCommandUi(); }, Qt::QueuedConnection);
    });
    station.screen.SetListener([this] {
        QMetaObject::invokeMethod(
            view_, [this] { view_->SyncFromModel(); }, Qt::QueuedConnection);
    });

    auto* timer = new QTimer(this);
    // Picks up changes that no listener announces, at the latest one interval after they happen.
    connect(timer, &QTimer::timeout, this, [this] {
        UpdateCommandUi();
        RefreshMainScreenFields(station_);
        MirrorDio(station_);
    });
    timer->start(kUpdateUiMs);
    UpdateCommandUi();
    // Installed on the application because the focus may be in any child widget; the filter
    // therefore sees the events of dialogs too and has to sort them out.
    qApp->installEventFilter(this);
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    if (dioPlace_) delete dioPanel_;  // out on its own: not among this window's children
    // The station goes on after this window, and these three hold pointers to it, so they are
    // cleared before it is gone.
    station_.SetFrontEnd(nullptr);
    station_.frame.SetListener(nullptr);
    station_.screen.SetListener(nullptr);
}

// Can be called again to swap the menu. The action map is emptied together with the bar, so
// UpdateCommandUi does not go on driving entries of the former menu.
void CMainFrame::SetMenu(int menuResource) {
    menuShown_ = menuResource;
    QMenuBar* bar = menuBar();
    bar->clear();
    menuActions_.clear();
    QMenu* popup = nullptr;
    // The table is flat: entries between Popup and EndPopup belong to that popup. A separator
    // outside a popup is dropped, and an item outside one lands on the bar itself.
    for (const MenuEntry& e : MenuTable(MenuLanguageOf(menuResource))) {
        switch (e.kind) {
            case MenuEntryKind::Popup:
                popup = bar->addMenu(Q(e.text));
                // Refreshed just before the popup opens, so its items are not up to one timer
                // interval behind.
                connect(popup, &QMenu::aboutToShow, this, [this] { UpdateCommandUi(); });
                break;
            case MenuEntryKind::EndPopup:
                popup = nullptr;
                break;
            case MenuEntryKind::Separator:
                if (popup) popup->addSeparator();
                break;
            case MenuEntryKind::Item:
            case MenuEntryKind::BarItem: {
                QAction* a = (e.kind == MenuEntryKind::Item && popup) ? popup->addAction(Q(e.text))
                                                                      : bar->addAction(Q(e.text));
                const int id = e.commandId;
                a->setStatusTip(Q(PromptFor(id).status));
                a->setData(id);
                // A greyed item stays greyed; its key still works (the accelerators below).
                a->setProperty("grayedByResource", e.grayed);
                a->setEnabled(!e.grayed);
                connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
                // One action per id: if a table lists an id twice, both entries run the command
                // but only the later one is found by Action() and updated.
                menuActions_[id] = a;
                break;
            }
        }
    }
    UpdateCommandUi();
}

void CMainFrame::BuildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QLatin1String(kToolbarName));
    bar->setMovable(false);
    bar->setIconSize(QSize(48, 28));
    for (int id : ToolbarButtons()) {
        // Id 0 in the table stands for a separator.
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const Prompt prompt = PromptFor(id);
        QAction* a = bar->addAction(ToolbarIcon(id), Q(prompt.tip));
        a->setToolTip(Q(prompt.tip));
        a->setStatusTip(Q(prompt.status));
        connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
        if (QWidget* w = bar->widgetForAction(a))
            w->setFixedSize(kToolButtonWidth, kToolButtonHeight);
        toolActions_[id] = a;
    }
    // The place holder carrying the two-DVI-I pair; exactly one of the two shows.
    auto* holder = new QWidget(bar);
    holder->setFixedSize(kTwoDviPlaceholderWidth, kToolButtonHeight);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(8, 0, 0, 0);
    // Both buttons are made once and kept; UpdateCommandUi switches which is visible. The click
    // handler copies the id, since it outlives this function while the outer lambda refers to its
    // locals.
    auto make = [&](bool on) {
        auto* b = new QToolButton(holder);
        const int id = on ? int(CommandId::TwoDviOn) : int(CommandId::TwoDviOff);
        const Prompt prompt = PromptFor(id);
        const QPixmap pm = TwoDviBitmap(on);
        b->setIcon(QIcon(pm));
        b->setIconSize(pm.size());
        b->setAutoRaise(true);
        b->setToolTip(Q(prompt.tip));
        b->setStatusTip(Q(prompt.status));
        b->setObjectName(on ? QStringLiteral("bitmap175") : QStringLiteral("bitmap176"));
        connect(b, &QToolButton::clicked, this, [this, id] { RunCommand(id); });
        row->addWidget(b);
        return b;
    };
    twoDviOn_ = make(true);
    twoDviOff_ = make(false);
    row->addStretch();
    bar->addWidget(holder);
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->showMessage(Q(kIdleMessage));
    // Qt reports an empty message when a prompt is cleared or runs out; the idle text is then put
    // back. That raises the signal again, but with text in it, so it stops there.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& m) {
        if (m.isEmpty()) bar->showMessage(Q(kIdleMessage));
    });
    for (int id : {kPaneManagerType, kPaneStartSignal, kPaneSnRange}) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setContentsMargins(4, 0, 4, 0);
        // Permanent widgets are not covered by the temporary prompts. UpdateCommandUi uses all
        // three panes without a null test, so each must be created here.
        bar->addPermanentWidget(pane);
        panes_[id] = pane;
    }
}

void CMainFrame::BuildAccelerators() {
    for (const Accelerator& a : AcceleratorTable()) {
        // The edit keys belong to whichever edit box has the focus.
        const CommandId command = CommandId(a.commandId);
        if (command == CommandId::EditCopy || command == CommandId::EditCut ||
            command == CommandId::EditPaste || command == CommandId::EditUndo) {
            continue;
        }
        // The shortcut is independent of the menu actions, so disabling or rebuilding them does
        // not affect the key.
        auto* key = new QShortcut(QKeySequence(Q(a.keys)), this);
        const int id = a.commandId;
        connect(key, &QShortcut::activated, this, [this, id] { RunCommand(id); });
    }
}

// Makes no enabled test of its own; keys come here even for greyed entries. The refresh follows at
// once instead of waiting for the timer.
void CMainFrame::RunCommand(int commandId) {
    ExecuteCommand(station_, CommandId(commandId));
    UpdateCommandUi();
}

// Copies the station's state into the window and changes nothing in the station, so it can run at
// any time once the toolbar and status bar exist.
void CMainFrame::UpdateCommandUi() {
    for (auto& [id, a] : menuActions_) {
        // Marked in SetMenu from the menu table; such an entry is never enabled, whatever the
        // command's state.
        if (a->property("grayedByResource").toBool()) continue;
        a->setEnabled(Available(station_, id));
    }
    for (auto& [id, a] : toolActions_) a->setEnabled(Available(station_, id));
    const TypedSettings& t = station_.typed;
    panes_[kPaneManagerType]->setText(Q(ManagerTypePaneText(t.interfaceType)));
    panes_[kPaneStartSignal]->setText(Q(StartSignalPaneText(t.startMethod)));
    panes_[kPaneSnRange]->setText(Q(SnRangePaneText(t.snRangeCheck)));
    const bool on = station_.frame.TwoDviOn();
    twoDviOn_->setVisible(on);
    twoDviOff_->setVisible(!on);
    if (!station_.windowTitle.empty()) setWindowTitle(Q(station_.windowTitle));
    // closing_ makes this happen once, although the request may still stand at the next tick. The
    // close is deferred so that it does not run inside the caller, which may be a command handler.
    if (station_.frame.CloseRequested() && !closing_) {
        closing_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

// The menu's action is preferred when an id is in both the menu and the toolbar; null if it is in
// neither.
QAction* CMainFrame::Action(int commandId) const {
    auto it = menuActions_.find(commandId);
    if (it != menuActions_.end()) return it->second;
    auto tool = toolActions_.find(commandId);
    return tool == toolActions_.end() ? nullptr : tool->second;
}

QLabel* CMainFrame::Pane(int paneId) const {
    auto it = panes_.find(paneId);
    return it == panes_.end() ? nullptr : it->second;
}

void CMainFrame::FeedKey(unsigned char ch) {
    FeedKeyboard(station_, ch);
}

// Calls nest, and only the outermost pair moves the panel: open, open, close, close takes the
// depth through 1, 2, 1, 0, so it floats at the first call and docks at the last. The depth is
// counted even if there is no visible panel.
void CMainFrame::ModalOpened() {
    if (modalDepth_++ > 0 || !dioPanel_ || !dioPanel_->isVisible()) return;
    // Taken in screen coordinates while the panel is still docked; afterwards its place in the
    // window is lost.
    const QRect where(dioPanel_->mapToGlobal(QPoint(0, 0)), dioPanel_->size());
    // An empty bar of the same height holds its room, so the screen does not move.
    auto* place = new QToolBar(this);
    place->setMovable(false);
    place->setFixedHeight(where.height());
    insertToolBar(dioPanel_, place);
    removeToolBar(dioPanel_);
    // Being non-null also marks the panel as floating, which ModalClosed and the destructor rely
    // on.
    dioPlace_ = place;
    // A window of its own, not one of this window's: a modal dialog blocks this window only.
    dioPanel_->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::WindowDoesNotAcceptFocus);
    dioPanel_->setGeometry(where);
    // Changing a widget's parent hides it, so it has to be shown again.
    dioPanel_->show();
}

// A close without a matching open is ignored, as is one that leaves an outer dialog open.
void CMainFrame::ModalClosed() {
    if (modalDepth_ == 0 || --modalDepth_ > 0 || !dioPlace_) return;
    dioPanel_->hide();
    dioPanel_->setParent(this);
    // The panel goes in before the place holder is removed, because the holder marks the position
    // to return to.
    insertToolBar(dioPlace_, dioPanel_);
    removeToolBar(dioPlace_);
    dioPlace_->deleteLater();
    dioPlace_ = nullptr;
    dioPanel_->show();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A button's prompt stands in the status bar while the pointer is on the toolbar; leaving
    // it for the menu, the status bar or another window does not always clear it by itself.
    if (event->type() == QEvent::Leave && watched->objectName() == QLatin1String(kToolbarName))
        statusBar()->clearMessage();
    // Only keys typed while the main window itself is active; dialogs and open menus keep theirs.
    if (event->type() != QEvent::KeyPress || QApplication::activeWindow() != this ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt delivers a key first to the window object and then to the focus widget, and this filter
    // sees both. Acting only on the widget keeps one keystroke from being fed twice.
    if (!watched->isWidgetType()) return QMainWindow::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        FeedKey(0x0D);
        // Returning true ends the event here, so the focused widget does not act on the key as
        // well.
        return true;
    }
    // Backspace and Escape edit the input as the scanner's characters arrive.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape) {
        FeedKey(key->key() == Qt::Key_Backspace ? 0x08 : 0x1B);
        return true;
    }
    const QString text = key->text();
    // Arrows and function keys carry no text, and Ctrl or Alt combinations are not input; they
    // take the normal route.
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return QMainWindow::eventFilter(watched, event);
    }
    bool fed = false;
    for (QChar c : text) {
        // The station takes one byte per character, so others are skipped: U+00E9 is fed as 0xE9,
        // while U+20AC is left out. If nothing was fed, the event goes on as usual.
        if (c.unicode() < 0x20 || c.unicode() > 0xFF) continue;
        FeedKey(static_cast<unsigned char>(c.unicode()));
        fed = true;
    }
    return fed || QMainWindow::eventFilter(watched, event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        // Files are opened one by one in the order dropped; URLs that are not local files are
        // skipped.
        if (url.isLocalFile()) OpenDocument(station_, url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
    UpdateCommandUi();
}

// Setting closing_ stops UpdateCommandUi from queueing another close. The event is accepted
// without a question to the user.
void CMainFrame::closeEvent(QCloseEvent* event) {
    closing_ = true;
    event->accept();
}

}  // namespace orvane::gui
