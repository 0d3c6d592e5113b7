// The main screen in the station's default window: the recent-file grid as wide as its file
// column is meant to be with all its rows in view, the long captions inside their rows, and a
// log box one can read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <functional>

#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "gui/QtSurface.h"
#include "platform/Clock.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

struct Window {
    test::TempDir dir;
    VirtualClock clock;
    std::unique_ptr<hardware::ChosenHardware> hardware = test::TestHardware();
    Station station{[this] {
                        StationOptions o;
                        o.workingDir = dir.Path().string();
                        o.profilePath = dir / "profile.ini";
                        return o;
                    }(),
                    clock, *hardware};
    gui::CMainFrame frame{(test::App(), station)};
    Window() {
        frame.resize(kFrameWidth, kFrameHeight);
        frame.show();
        QApplication::processEvents();
    }
};

TEST(FormFit, TheRecentFileGridShowsItsFifteenRowsInItsWidth) {
    Window w;
    QTableWidget* grid = w.frame.View()->Grid();
    // 5100 twips are 340 pixels at 96 dpi.
    EXPECT_NEAR(grid->columnWidth(1), 340, 6);
    // The row numbers' 270 twips, or as much as the two digits need.
    EXPECT_GE(grid->columnWidth(0), 18);
    EXPECT_LE(grid->columnWidth(0), 32);
    EXPECT_GE(grid->columnWidth(0), QFontMetrics(grid->font()).horizontalAdvance("15") + 6);
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    const int last = MainScreen::kGridRows - 1;
    EXPECT_LE(grid->rowViewportPosition(last) + grid->rowHeight(last), grid->viewport()->height());
    EXPECT_GE(grid->rowHeight(last), QFontMetrics(grid->font()).height() - 2);
}

TEST(FormFit, TheOtherInformationCaptionsKeepClearOfEachOther) {
    Window w;
    const QStringList order = {"Model Code", "DDC Version", "EDID Writed In",
                               "Port no. of DDC manager(ROZ-20ur)", "Use OSD S/No. Write?"};
    std::vector<QRect> inked;  // where each caption's text lies, in the view
    for (const QString& text : order) {
        QLabel* label = nullptr;
        for (QLabel* l : w.frame.View()->findChildren<QLabel*>()) {
            if (l->text() == text) label = l;
        }
        ASSERT_NE(label, nullptr) << text.toStdString();
        const QRect box = label->geometry();
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, box.width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, text);
        EXPECT_LE(needed.height(), box.height()) << text.toStdString();  // not cut
        EXPECT_LE(needed.width(), box.width()) << text.toStdString();
        // Centred in its row, as the label draws it.
        inked.push_back(QRect(box.left(), box.top() + (box.height() - needed.height()) / 2,
                              needed.width(), needed.height()));
    }
    for (std::size_t i = 0; i + 1 < inked.size(); ++i) {
        EXPECT_GE(inked[i + 1].top() - inked[i].bottom(), 3)
            << order[int(i)].toStdString() << " touches " << order[int(i) + 1].toStdString();
    }
}

TEST(FormFit, TheLogBoxReadsAtTheFormsOwnSize) {
    Window w;
    const QFont font = w.frame.View()->Log()->font();
    EXPECT_GE(font.pixelSize(), 12);
    // About fifty characters of a log line in view before it wraps.
    const QFontMetrics fm(font);
    EXPECT_GE(w.frame.View()->Log()->viewport()->width(),
              fm.horizontalAdvance(QStringLiteral("[DDC] #1 PORT: Analog EDID Writing(12")));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// True once done() is, within a second of events.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(10);
    return done();
}

// The status bar shows a button's prompt while the pointer is on the toolbar, and "Ready"
// again once it has left: for the view, and for the menu bar and the status bar, which do not
// clear it themselves (as the window system reports the move, the toolbar is left).
TEST(FormFit, TheStatusBarDropsAToolTipOnceThePointerLeavesTheToolbar) {
    Window w;
    QToolBar* bar = w.frame.findChild<QToolBar*>(QStringLiteral("toolbar128"));
    ASSERT_NE(bar, nullptr);
    QWidget* open = nullptr;
    for (QAction* a : bar->actions()) {
        if (a->statusTip() == QStringLiteral("Open DDC Data file")) open = bar->widgetForAction(a);
    }
    ASSERT_NE(open, nullptr);
    QStatusBar* status = w.frame.statusBar();
    for (QWidget* to : std::initializer_list<QWidget*>{w.frame.View(), w.frame.menuBar(), status}) {
        SCOPED_TRACE(to->metaObject()->className());
        QTest::mouseMove(open, open->rect().center());
        EXPECT_TRUE(Eventually([&] { return status->currentMessage() == "Open DDC Data file"; }));
        QTest::mouseMove(to, QPoint(to->width() - 5, to->height() / 2));
        if (!std::getenv("ORVANE_REAL_POINTER")) {
            QEvent left(QEvent::Leave);
            QCoreApplication::sendEvent(bar, &left);
        }
        EXPECT_TRUE(Eventually([&] { return status->currentMessage() == "Ready"; }))
            << status->currentMessage().toStdString();
    }
}

}  // namespace
}  // namespace orvane
