// The simulated board's strip stands for hardware on the bench, not for the window: a modal
// dialog (the input/output test) does not take it out of reach, and it is back in the window
// once the dialog has closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <set>

#include "gui/DioPanel.h"
#include "gui/IoTestDlgView.h"
#include "gui/MainWindow.h"
#include "gui/QtSurface.h"
#include "platform/Clock.h"
#include "station/Commands.h"
#include "station/DioStartup.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// The windows a modal dialog blocks, as Qt tells them (a press on a blocked window never
// reaches its widgets; a test's synthetic press would).
struct BlockedWindows : QObject {
    std::set<QObject*> blocked;
    BlockedWindows() { qApp->installEventFilter(this); }
    ~BlockedWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) blocked.insert(watched);
        if (event->type() == QEvent::WindowUnblocked) blocked.erase(watched);
        return false;
    }
};

TEST(DioPanelModal, TheStripWorksWhileTheIoTestIsOpen) {
    test::TempDir dir;
    RealClock clock;  // the dialog's 100 ms timer runs on Qt's own
    const auto hardware = test::TestHardware();
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    Station station(options, clock, *hardware);
    gui::CMainFrame frame{(test::App(), station)};
    gui::QtSurface surface(station, &frame, frame.View());
    station.Attach(surface);
    station.typed.startMethod = StartMethod::PCL725NonIsolated;
    OpenDioBoard(station);
    frame.resize(kFrameWidth, kFrameHeight);
    frame.show();
    QApplication::processEvents();

    auto* panel = frame.findChild<gui::DioPanel*>();
    ASSERT_NE(panel, nullptr);
    BlockedWindows windows;
    bool pressed = false, mirrored = false, released = false, modal = false, reachable = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<IoTestDlgView*>(QApplication::activeModalWidget());
        modal = dialog != nullptr;
        if (!dialog) return;
        QTest::qWait(50);
        reachable = panel->isVisible() && windows.blocked.count(panel->window()) == 0;
        EXPECT_EQ(windows.blocked.count(&frame), 1u);  // the rest of the window is blocked
        QTest::mousePress(panel->StartSwitch(), Qt::LeftButton);
        pressed = hardware->Board().StartPressed();
        // The dialog's box follows the switch on its timer.
        for (int i = 0; i < 50 && !mirrored; ++i) {
            QTest::qWait(20);
            mirrored = dialog->Box(IoTestDlg::kStartBoxId)->isChecked();
        }
        // For the eye (build dir/screenshots/io-test-modal.png, whole under Xvfb).
        QDir().mkpath(QStringLiteral(ORVANE_SCREENSHOT_DIR));
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral(ORVANE_SCREENSHOT_DIR "/io-test-modal.png"));
        QTest::mouseRelease(panel->StartSwitch(), Qt::LeftButton);
        released = !hardware->Board().StartPressed();
        dialog->findChild<QPushButton*>(QStringLiteral("control1"))->click();  // E&xit
    });
    frame.RunCommand(static_cast<int>(CommandId::IoTest));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(reachable);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(released);

    // Back in the window, where it was.
    QApplication::processEvents();
    EXPECT_EQ(panel->parentWidget(), &frame);
    EXPECT_EQ(frame.toolBarArea(panel), Qt::BottomToolBarArea);
    EXPECT_TRUE(panel->isVisible());
    station.Detach();
}

}  // namespace
}  // namespace orvane
