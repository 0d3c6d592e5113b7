/*
 * Drives the input/output test dialog against a simulated digital I/O board and checks both ends:
 * the dialog's boxes and the board model's output bits. The fixture links model, library and
 * board, so a change made on the model reaches the dialog when its timer fires, and a change made
 * in the dialog reaches the model at once. The scripted surface holds the timers, which run only
 * when a test fires them. The last test goes through a whole station instead and runs the dialog
 * by its command function.
 */
#include <gtest/gtest.h>

#include <memory>

#include "links/DioBoard.h"
#include "sim/SimDioBoard.h"
#include "station/IoTestDlg.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

// The PCI-1761 through the library, on the simulated board.
class IoTestDlgTest : public ::testing::Test {
  protected:
    // The test and the library share one model, so pressing the switch on it is what the board
    // then reads. The library has to be set before Open, which is expected to succeed on it.
    IoTestDlgTest() : model(std::make_shared<sim::DioBoardModel>()), library(model) {
        board.SetLibrary(&library);
        board.Configure(StartMethod::PCI1761, 0x2A8, true);
        EXPECT_TRUE(board.Open(ui, MenuLanguage::English));
    }

    // The order of these members matters: the library is built from the model, and the board is
    // given the library's address. Members are destroyed in reverse order, so the board goes
    // before the library it points to.
    std::shared_ptr<sim::DioBoardModel> model;
    sim::SimDioLibrary library;
    DioBoard board;
    test::ScriptedSurface ui;
};

TEST_F(IoTestDlgTest, OpeningMirrorsTheBoardAndStartsTheTimer) {
    model->PressStart();
    // 0x06 is bits 1 and 2, which are the boxes of outputs 2 and 3; bit 0 is clear, so output 1
    // opens unchecked.
    board.WriteOutputs(0x06);  // both lamps on
    IoTestDlg dlg(board, ui);
    dlg.Open();
    EXPECT_TRUE(dlg.Checked(IoTestDlg::kStartBoxId));
    EXPECT_FALSE(dlg.Checked(IoTestDlg::kOutput1Id));
    EXPECT_TRUE(dlg.Checked(IoTestDlg::kOutput2Id));
    EXPECT_TRUE(dlg.Checked(IoTestDlg::kOutput3Id));
    EXPECT_EQ(ui.timers.at(IoTestDlg::kTimerId), 100);
}

TEST_F(IoTestDlgTest, TimerFollowsTheStartSwitch) {
    IoTestDlg dlg(board, ui);
    int changes = 0;
    dlg.onChanged = [&] { ++changes; };
    dlg.Open();
    EXPECT_FALSE(dlg.Checked(IoTestDlg::kStartBoxId));
    model->PressStart();
    ASSERT_TRUE(ui.FireTimer(IoTestDlg::kTimerId));
    EXPECT_TRUE(dlg.Checked(IoTestDlg::kStartBoxId));
    ui.FireTimer(IoTestDlg::kTimerId);  // no change, no redraw
    model->ReleaseStart();
    ui.FireTimer(IoTestDlg::kTimerId);
    EXPECT_FALSE(dlg.Checked(IoTestDlg::kStartBoxId));
    // Three ticks give two changes: the press and the release count, the tick between them does
    // not.
    EXPECT_EQ(changes, 2);
}

TEST_F(IoTestDlgTest, OutputBoxesDriveBitsZeroToTwo) {
    board.SetOutputBit(3, true);  // Scan#2, not the dialog's
    IoTestDlg dlg(board, ui);
    dlg.Open();
    dlg.SetOutput(IoTestDlg::kOutput2Id, true);
    EXPECT_TRUE(model->Output(kDioOkLamp));
    dlg.SetOutput(IoTestDlg::kOutput1Id, true);
    dlg.SetOutput(IoTestDlg::kOutput1Id, false);
    dlg.SetOutput(IoTestDlg::kOutput3Id, true);
    // Bit 3 (0x08) was set before the dialog opened and must survive. Output 2 adds 0x02, output 3
    // adds 0x04, and output 1 went on and off again: 0x0E.
    EXPECT_EQ(board.Outputs(), 0x0E);
    EXPECT_EQ(model->Outputs(), 0x0E);
    dlg.SetOutput(IoTestDlg::kStartBoxId, true);  // the input box drives nothing
    EXPECT_EQ(board.Outputs(), 0x0E);
}

TEST_F(IoTestDlgTest, EscapeClearsTheOutputsAndLeavesTheDialogOpen) {
    IoTestDlg dlg(board, ui);
    dlg.Open();
    ASSERT_TRUE(dlg.Act(action::Check(IoTestDlg::kOutput2Id, true)).taken);
    ASSERT_TRUE(dlg.Act(action::Click(IoTestDlg::kOutput3Id)).taken);  // toggles it on
    EXPECT_EQ(model->Outputs(), 0x06);
    EXPECT_FALSE(dlg.Act(action::Check(IoTestDlg::kStartBoxId, true)).taken);
    for (const DialogAction& clear :
         {action::Key("Escape"), action::Click(IoTestDlg::kAllClearId)}) {
        SCOPED_TRACE(clear.text + std::to_string(clear.control));
        // The pass before this one left the outputs at 0, so one is switched on again to give each
        // way of clearing something to clear.
        dlg.SetOutput(IoTestDlg::kOutput1Id, true);
        const ActionOutcome outcome = dlg.Act(clear);
        ASSERT_TRUE(outcome.taken);
        EXPECT_FALSE(outcome.closed);
        EXPECT_EQ(model->Outputs(), 0x00);
        EXPECT_FALSE(dlg.Checked(IoTestDlg::kOutput1Id));
        EXPECT_TRUE(dlg.Running());
    }
    EXPECT_EQ(ui.timers.count(IoTestDlg::kTimerId), 1u);
}

TEST_F(IoTestDlgTest, ExitStopsTheTimerAndKeepsTheOutputs) {
    IoTestDlg dlg(board, ui);
    dlg.Open();
    dlg.SetOutput(IoTestDlg::kOutput2Id, true);
    const ActionOutcome outcome = dlg.Act(action::Click(IoTestDlg::kExitId));
    EXPECT_TRUE(outcome.closed);
    EXPECT_EQ(outcome.result, DialogResult::Ok);
    EXPECT_EQ(ui.timers.count(IoTestDlg::kTimerId), 0u);
    EXPECT_TRUE(model->Output(kDioOkLamp));
    const auto fields = dlg.Fields();
    // The input box comes first and the three outputs follow, so index 2 is output 2.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].label, "Start ( DC 24V Input )");
    EXPECT_EQ(fields[2], (DialogField{"Output 2 ( OK Signal )", "[x]"}));
}

TEST(IoTestCommand, ShownOnlyWithABoardAndClosedWithTheTimerStopped) {
    VirtualClock clock;
    test::TempDir dir;
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    const auto hardware = test::TestHardware();
    Station station(options, clock, *hardware);
    test::ScriptedSurface ui;
    station.Attach(ui);

    RunIoTestDialog(station);  // start method 0: no board, no dialog
    EXPECT_TRUE(ui.dialogsShown.empty());

    station.typed.startMethod = StartMethod::PCI1761;
    station.dio.Configure(StartMethod::PCI1761, 0x2A8, true);
    ASSERT_TRUE(station.dio.Open(ui, MenuLanguage::English));
    // This runs while RunIoTestDialog has the dialog open, the only time the timer can be seen;
    // once the call returns it must be gone.
    ui.dialogs[IoTestDlg::kTemplate] = [&](DialogLogic& d) {
        EXPECT_EQ(d.Title(), "Input/Output Test");
        EXPECT_EQ(ui.timers.count(IoTestDlg::kTimerId), 1u);
        d.Act(action::Check(IoTestDlg::kOutput2Id, true));
        const ActionOutcome exit = d.Act(action::Click(kIdOk));
        EXPECT_TRUE(exit.closed);
        return exit.result;
    };
    RunIoTestDialog(station);
    EXPECT_EQ(ui.dialogsShown, std::vector<int>{IoTestDlg::kTemplate});
    EXPECT_TRUE(ui.timers.empty());
    EXPECT_TRUE(hardware->Board().Output(kDioOkLamp));  // Exit leaves the lamp on
}

}  // namespace
}  // namespace orvane
