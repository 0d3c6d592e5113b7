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
    IoTestDlgTest() : model(std::make_shared<sim::DioBoardModel>()), library(model) {
        board.SetLibrary(&library);
        board.Configure(StartMethod::PCI1761, 0x2A8, true);
        EXPECT_TRUE(board.Open(ui, MenuLanguage::English));
    }

    std::shared_ptr<sim::DioBoardModel> model;
    sim::SimDioLibrary library;
    DioBoard board;
    test::ScriptedSurface ui;
};

TEST_F(IoTestDlgTest, OpeningMirrorsTheBoardAndStartsTheTimer) {
    model->PressStart();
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
    EXPECT_EQ(board.Outputs(), 0x0E);
    EXPECT_EQ(model->Outputs(), 0x0E);
    dlg.SetOutput(IoTestDlg::kStartBoxId, true);  // the input box drives nothing
    EXPECT_EQ(board.Outputs(), 0x0E);
}

TEST_F(IoTestDlgTest, EscapeClearsTheOutputsAndLeavesTheDialogOpen) {
    IoTestDlg dlg(board, ui);
    dlg.Open();
    bool closed = true;
    DialogResult result = DialogResult::Ok;
    ASSERT_TRUE(dlg.ConsoleAction("check 622 1", &closed, &result));
    ASSERT_TRUE(dlg.ConsoleAction("click 623", &closed, &result));
    EXPECT_EQ(model->Outputs(), 0x06);
    for (const char* action : {"key Escape", "cancel", "click 2"}) {
        dlg.SetOutput(IoTestDlg::kOutput1Id, true);
        ASSERT_TRUE(dlg.ConsoleAction(action, &closed, &result)) << action;
        EXPECT_FALSE(closed) << action;
        EXPECT_EQ(model->Outputs(), 0x00) << action;
        EXPECT_FALSE(dlg.Checked(IoTestDlg::kOutput1Id)) << action;
        EXPECT_TRUE(dlg.Running()) << action;
    }
    EXPECT_EQ(ui.timers.count(IoTestDlg::kTimerId), 1u);
}

TEST_F(IoTestDlgTest, ExitStopsTheTimerAndKeepsTheOutputs) {
    IoTestDlg dlg(board, ui);
    dlg.Open();
    dlg.SetOutput(IoTestDlg::kOutput2Id, true);
    bool closed = false;
    DialogResult result = DialogResult::Cancel;
    ASSERT_TRUE(dlg.ConsoleAction("exit", &closed, &result));
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(ui.timers.count(IoTestDlg::kTimerId), 0u);
    EXPECT_TRUE(model->Output(kDioOkLamp));
    const auto fields = dlg.ConsoleFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].first, "Start ( DC 24V Input )");
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"Output 2 ( OK Signal )", "[x]"}));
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
    ui.dialogs[IoTestDlg::kTemplate] = [&](DialogLogic& d) {
        EXPECT_EQ(d.Title(), "Input/Output Test");
        EXPECT_EQ(ui.timers.count(IoTestDlg::kTimerId), 1u);
        bool closed = false;
        DialogResult result = DialogResult::Cancel;
        d.ConsoleAction("check 622 1", &closed, &result);
        d.ConsoleAction("click 1", &closed, &result);
        EXPECT_TRUE(closed);
        return result;
    };
    RunIoTestDialog(station);
    EXPECT_EQ(ui.dialogsShown, std::vector<int>{IoTestDlg::kTemplate});
    EXPECT_TRUE(ui.timers.empty());
    EXPECT_TRUE(hardware->Board().Output(kDioOkLamp));  // Exit leaves the lamp on
}

}  // namespace
}  // namespace orvane
