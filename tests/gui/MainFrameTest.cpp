// The main frame: menus by language (switched by the settings page at once), the F9 toggle
// and the status panes, command enabling, the two-DVI-I indicator, the keyboard filter and
// the about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include "gui/AboutDlgView.h"
#include "gui/DioPanel.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "gui/PaintedField.h"
#include "gui/QtSurface.h"
#include "models/ModelInfoTable.h"
#include "platform/Clock.h"
#include "station/Commands.h"
#include "station/MainFrame.h"
#include "station/RepaintTable.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "station/SystemIniDlg.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// The working directory and the profile both lie inside dir, so what a test saves stays out of the
// real station's files and other tests' files. The fixture declares dir before the station, so the
// path exists when these options are built.
StationOptions InTemp(const test::TempDir& dir) {
    StationOptions o;
    o.workingDir = dir.Path().string();
    o.profilePath = dir / "profile.ini";
    return o;
}

// Member order matters here: the station is given the clock and the hardware, the frame is given
// the station, and the surface is given the station and the frame's view. Moving one above what it
// is built from would hand it an object not yet constructed.
struct FrameFixture {
    test::TempDir dir;
    VirtualClock clock;
    std::unique_ptr<hardware::ChosenHardware> hardware = test::TestHardware();
    Station station{InTemp(dir), clock, *hardware};
    // The comma operator runs test::App() first and passes only station on, because Qt needs its
    // application object before the first widget is built.
    gui::CMainFrame frame{(test::App(), station)};
    gui::QtSurface surface{station, &frame, frame.View()};
    FrameFixture() {
        station.Attach(surface);
        // The two tests that expect a modal dialog turn this off again before they trigger it.
        surface.SetUnattended(true);
    }
    // Reads the menu bar afresh on each call, so it shows the menus in place now, also after a
    // language switch has replaced them.
    QStringList BarTexts() {
        QStringList texts;
        for (QAction* a : frame.menuBar()->actions()) texts << a->text();
        return texts;
    }
    std::string PaneText(int id) { return frame.Pane(id)->text().toStdString(); }
};

TEST(MainFrame, MenusSwitchAtOnceFromTheSettingsPage) {
    FrameFixture f;
    EXPECT_EQ(f.frame.MenuShown(), 128);
    EXPECT_EQ(f.BarTexts(), (QStringList{"&File && Week", "&Config", "&Help", "E&xit",
                                         "Change IR or IIC[ F9 ]"}));
    EXPECT_FALSE(f.frame.Action(32793)->isEnabled());  // greyed by the resource

    // The settings page is driven without a window: Open, then Select, then Save. In the language
    // list index 0 is Korean and index 1 English. Nothing refreshes the frame or runs events
    // between Save and the checks, so the switch must be complete when Save returns.
    CSystemIniDlg page(f.station);
    page.Open();
    ASSERT_TRUE(page.Select(CSystemIniDlg::kLanguageId, 0));
    page.Save();
    EXPECT_EQ(f.frame.MenuShown(), 129);
    EXPECT_EQ(f.BarTexts(), (QStringList{"파일, 주차[&F]", "환경설정[&C]", "도움말[&H]",
                                         "끝내기[&x]", "리모콘 - IIC방식변경[ F9 ]"}));
    // Fetched after the switch, so these are the Korean popups; pointers taken earlier would
    // belong to the English menu.
    QMenu* file = f.frame.menuBar()->actions()[0]->menu();
    QMenu* config = f.frame.menuBar()->actions()[1]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_NE(config, nullptr);
    // QMenu::actions() counts separators as well: the Korean popup's 2 are both commands, the
    // English one's 3 further down are 2 commands and a separator, and the 8 of the second popup
    // are 5 commands and 3 separators.
    EXPECT_EQ(file->actions().size(), 2);    // no separator in the Korean first popup
    EXPECT_EQ(config->actions().size(), 8);  // 3 separators, as in English
    EXPECT_EQ(f.frame.Action(32776)->text(), "&System 환경설정");

    // The page is used again without another Open, so Save has to leave it ready for a further
    // change.
    page.Select(CSystemIniDlg::kLanguageId, 1);
    page.Save();
    EXPECT_EQ(f.frame.MenuShown(), 128);
    EXPECT_EQ(f.frame.menuBar()->actions()[0]->menu()->actions().size(), 3);  // 1 separator
    EXPECT_EQ(f.frame.menuBar()->actions()[1]->menu()->actions().size(), 8);  // 3 separators
}

// After start-up the window is the station's 1024 x 768 frame with the model file's version in
// its title and the log-on banner in its log box.
TEST(MainFrame, StartedWindowIsTitledAndSized) {
    FrameFixture f;
    ModelInfoTable table;
    // The model file, 27 default records, has to be written to the station's own path before
    // StartStation runs.
    table.records.resize(27);
    ASSERT_TRUE(SaveModelInfo(table, f.station.ModelInfoPath()));
    ASSERT_TRUE(StartStation(f.station));
    f.frame.UpdateCommandUi();
    f.frame.show();
    EXPECT_EQ(f.frame.windowTitle().toStdString(),
              "Orvane 5-Port or IR BY MORIVEX ELEC.Co. [DDC Ver: 4.65.1a ]  ----------- Program "
              "Version : 20050425");
    EXPECT_EQ(f.frame.size(), QSize(kFrameWidth, kFrameHeight));
    // Only the beginning is compared, so start-up may log more after the banner and its line of
    // 122 dashes.
    EXPECT_TRUE(f.frame.View()->Log()->toPlainText().startsWith("Orvane System Log On : [ Ok ]\n" +
                                                                QString(122, '-') + "\n"));
    // Stops what StartStation began while the frame, the surface and the hardware still exist; the
    // fixture takes them down right after.
    StopStation(f.station);
}

TEST(MainFrame, F9AndStatusPanes) {
    FrameFixture f;
    TypedSettings& t = f.station.typed;
    // Current and previous type start out equal, so the toggle below begins from a known state.
    t.interfaceType = t.previousInterfaceType = InterfaceType::RAD2059;
    t.startMethod = StartMethod::PCL725NonIsolated;
    t.snRangeCheck = true;
    // The settings were written straight into the station, past the settings page, so the frame is
    // told to refresh before its panes are read.
    f.frame.UpdateCommandUi();
    EXPECT_EQ(f.PaneText(kPaneManagerType), "DDC Manager Type: 5-Port");
    EXPECT_EQ(f.PaneText(kPaneStartSignal), "Start signal type: PCL-725(Non Isolate)");
    EXPECT_EQ(f.PaneText(kPaneSnRange), "Check S/N Range:Enable");

    f.frame.show();
    f.frame.activateWindow();
    // Key shortcuts work only in the active window. Without this check a window that never became
    // active would look like a broken F9.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    QTest::keyClick(&f.frame, Qt::Key_F9);  // the greyed menu item's key still works
    EXPECT_EQ(f.PaneText(kPaneManagerType), "DDC Manager Type: IR:VUZ-E6100");
    // The command behind the greyed item does the same as the key: F9 went from 5-Port to IR, and
    // this run goes back to 5-Port.
    f.frame.RunCommand(32793);
    EXPECT_EQ(f.PaneText(kPaneManagerType), "DDC Manager Type: 5-Port");
}

TEST(MainFrame, CommandEnablingAndIndicator) {
    FrameFixture f;
    f.station.typed.startMethod = StartMethod::None;
    f.frame.UpdateCommandUi();
    EXPECT_FALSE(f.frame.Action(32777)->isEnabled());
    f.station.typed.startMethod = StartMethod::PCI1761;
    f.station.typed.tolvaHardware = TolvaHardware::OldRs422;
    f.frame.UpdateCommandUi();
    EXPECT_TRUE(f.frame.Action(32777)->isEnabled());
    EXPECT_TRUE(f.frame.Action(32784)->isEnabled());
    EXPECT_FALSE(f.frame.Action(32785)->isEnabled());
    // Commands 32784 and 32785 are a pair with one enabled at a time. No UpdateCommandUi follows,
    // so RunCommand itself must bring the enabling up to date.
    f.frame.RunCommand(32784);
    EXPECT_FALSE(f.frame.Action(32784)->isEnabled());
    EXPECT_TRUE(f.frame.Action(32785)->isEnabled());
    EXPECT_EQ(f.frame.Action(32784)->toolTip(), "Auto Count");
    EXPECT_EQ(f.frame.Action(32771)->statusTip(), "Open DDC Data file");

    // The frame is not shown in this test, so isVisible() would be false for both buttons;
    // isHidden() tells which one was hidden explicitly.
    EXPECT_TRUE(f.frame.TwoDviButton(true)->isHidden());
    EXPECT_FALSE(f.frame.TwoDviButton(false)->isHidden());
    // The indicator is switched in the station's frame model, not on the buttons, and pending
    // events are run before the buttons are read.
    f.station.frame.ShowTwoDviIndicator(true);
    QApplication::processEvents();
    EXPECT_FALSE(f.frame.TwoDviButton(true)->isHidden());
    EXPECT_TRUE(f.frame.TwoDviButton(false)->isHidden());
    // The two states are two different images.
    EXPECT_NE(f.frame.TwoDviButton(true)->icon().pixmap(150, 28).toImage(),
              f.frame.TwoDviButton(false)->icon().pixmap(150, 28).toImage());
}

TEST(MainFrame, TypedCharactersReachTheInputPath) {
    FrameFixture f;
    f.frame.show();
    f.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    const auto inputField = [&] {
        return f.frame.View()->Field(field::kInput)->Text().toStdString();
    };
    // The keys go to the view, not to the input field, and arrive in capitals: "ab12" becomes
    // "AB12" in the station's buffer and in the painted field alike.
    QTest::keyClicks(f.frame.View(), "ab12");
    EXPECT_EQ(f.station.inputBuffer, "AB12");
    EXPECT_EQ(inputField(), "AB12");
    QTest::keyClick(f.frame.View(), Qt::Key_Backspace);
    EXPECT_EQ(inputField(), "AB1");
    // Enter runs the input cycle: with nothing loaded it is a system error, and the input is
    // empty for the next scan.
    QTest::keyClick(f.frame.View(), Qt::Key_Return);
    EXPECT_EQ(f.frame.View()->Verdict()->Code(), 10);
    EXPECT_EQ(f.station.inputBuffer, "");
    // Shows that Enter left nothing behind: the buffer becomes "X9", not "AB1X9".
    QTest::keyClicks(f.frame.View(), "x9");
    EXPECT_EQ(f.station.inputBuffer, "X9");
    QTest::keyClick(f.frame.View(), Qt::Key_Escape);
    EXPECT_EQ(f.station.inputBuffer, "");
    EXPECT_EQ(inputField(), "");
}

TEST(MainFrame, SimulatedBoardPanel) {
    FrameFixture f;
    auto* panel = f.frame.findChild<gui::DioPanel*>();
    ASSERT_NE(panel, nullptr);
    // The switch is momentary: the board sees Start as pressed from the mouse press until the
    // release, which is why the two are sent separately rather than as a click.
    QTest::mousePress(panel->StartSwitch(), Qt::LeftButton);
    EXPECT_TRUE(f.hardware->Board().StartPressed());
    QTest::mouseRelease(panel->StartSwitch(), Qt::LeftButton);
    EXPECT_FALSE(f.hardware->Board().StartPressed());
    // The other direction, from board to panel. A lamp's index is its bit number: 0x02 is bit 1,
    // so lamp 1 lights and lamp 2 stays dark.
    f.hardware->Board().WriteOutputs(0x02);  // the OK lamp
    QApplication::processEvents();
    EXPECT_TRUE(panel->LampLit(1));
    EXPECT_FALSE(panel->LampLit(2));
}

TEST(MainFrame, HiddenKeyOpensTheModelEditor) {
    FrameFixture f;
    f.surface.SetUnattended(false);
    f.frame.show();
    f.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    QString shown;
    // The key press below does not return while the dialog is open, so the look at it is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // ASSERT leaves only this lambda, not the test. shown then stays empty, and the comparison
        // at the end fails too.
        ASSERT_NE(modal, nullptr);
        shown = modal->metaObject()->className();
        // Ends the modal loop; without it the key press below would never return.
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::keyClick(&f.frame, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown.toStdString(), "orvane::ModelInfoDlgView");
}

TEST(MainFrame, AboutBoxAndExit) {
    FrameFixture f;
    f.surface.SetUnattended(false);
    f.station.typed.language = MenuLanguage::Korean;
    // Copied out while the dialog is open, since the checks run after it has closed.
    QString caption, history;
    QFont historyFont;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<gui::AboutDlgView*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        caption = about->windowTitle();
        history = about->History()->toPlainText();
        historyFont = about->History()->font();
        QDir().mkpath(QStringLiteral(ORVANE_SCREENSHOT_DIR));
        about->grab().save(QStringLiteral(ORVANE_SCREENSHOT_DIR "/about-korean.png"));
        about->accept();
    });
    f.frame.RunCommand(57664);
    EXPECT_EQ(caption, "About DDC");
    EXPECT_TRUE(history.startsWith("◆ 버젼 갱신 정보\n\n  -. 050425 : ")) << history.toStdString();
    // The Korean header is drawn in the edit's Korean face, not in a system fallback.
    if (QFontDatabase::hasFamily(gui::kKoreanMonoFont)) {
        // A QFont names only the family asked for. The glyph runs of a finished layout carry the
        // font that was really used, so a fallback face shows up as another family name. The
        // layout needs at least one line, made between beginLayout and endLayout, to have runs at
        // all.
        QTextLayout layout(QStringLiteral("버젼갱신정보"), historyFont);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // With no runs the loop below would check nothing and pass.
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs)
            EXPECT_EQ(run.rawFont().familyName().toStdString(), gui::kKoreanMonoFont);
    }

    // Shown first, so that the final isVisible() check proves the exit command closed the window;
    // a frame never shown would pass it as well.
    f.frame.show();
    f.frame.RunCommand(57665);
    QApplication::processEvents();
    EXPECT_TRUE(f.station.frame.CloseRequested());
    EXPECT_FALSE(f.frame.isVisible());
}

}  // namespace
}  // namespace orvane
