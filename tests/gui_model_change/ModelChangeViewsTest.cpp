// The windows of the model change, offscreen: "Confirm P/O Number & Model Code..." as painted,
// "Load File... by Modelcode" over its logic, and the main window's "Check S/N Range" pane
// after a P/O scanned at the station.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "gui/ConfirmPoView.h"
#include "gui/DialogViews.h"
#include "gui/LoadByModelCodeView.h"
#include "gui/MainWindow.h"
#include "gui/PaintedField.h"
#include "gui/QtSurface.h"
#include "station/MainFrame.h"
#include "station/PoInput.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using gui::ConfirmPoView;
using gui::LoadByModelCodeView;
using gui::PaintedField;
using Dlg = CLoadByModelCodeDlg;

const fs::path kDemo = fs::path(ORVANE_SOURCE_DIR) / "demo-files";

void CopyDemo(const test::TempDir& dir) {
    for (const auto& e : fs::directory_iterator(kDemo))
        fs::copy_file(e.path(), dir.Path() / e.path().filename());
}

TEST(ConfirmPoView, BoxesCaptionsAndValuesAsThePaintTableDrawsThem) {
    test::App();
    CConfirmPoDlg logic("10000001", "P2217H");
    auto view = CreateDialogView(logic, nullptr);
    auto* confirm = dynamic_cast<ConfirmPoView*>(view.get());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->windowTitle(), "Confirm P/O Number & Model Code...");
    const struct {
        int id;
        const char* text;
        int height;
        Rgb colour, background;
    } fields[] = {
        {1145, "", 40, {0, 0, 0}, {236, 233, 216}},
        {1147, "P/O", 40, {0, 0, 0}, {236, 233, 216}},
        {1148, "Number", 40, {0, 0, 0}, {236, 233, 216}},
        {1144, "10000001", 80, {0, 0, 0}, {200, 230, 255}},
        {1146, "", 40, {0, 0, 0}, {236, 233, 216}},
        {1149, "Model", 40, {0, 0, 0}, {236, 233, 216}},
        {1150, "Code", 40, {0, 0, 0}, {236, 233, 216}},
        {1093, "P2217H", 80, {255, 0, 0}, {200, 230, 255}},
    };
    for (const auto& f : fields) {
        PaintedField* shown = confirm->Field(f.id);
        ASSERT_NE(shown, nullptr) << f.id;
        EXPECT_EQ(shown->Text().toStdString(), f.text) << f.id;
        EXPECT_EQ(shown->CellHeight(), f.height) << f.id;
        EXPECT_EQ(shown->TextColour(), f.colour) << f.id;
        EXPECT_EQ(shown->Background(), f.background) << f.id;
    }
    // Readable from the line: the values' boxes hold their 80-pixel letters.
    confirm->show();
    EXPECT_GE(confirm->Field(1144)->height(), 80);
    EXPECT_GT(confirm->Field(1144)->width(), confirm->Field(1145)->width() * 3);

    // "&OK" goes on; Escape stops the change.
    confirm->findChild<QPushButton*>("control1")->click();
    EXPECT_TRUE(logic.Closed());
    EXPECT_EQ(logic.Result(), DialogResult::Ok);
    CConfirmPoDlg escaped("10000001", "P2217H");
    ConfirmPoView second(escaped, nullptr);
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_TRUE(escaped.Closed());
    EXPECT_EQ(escaped.Result(), DialogResult::Cancel);
}

struct ByCodeRig {
    test::TempDir dir;
    test::ScriptedSurface ui;
    std::vector<ByModelCodeCommit> commits;
    bool commitOk = true;
    Dlg logic;
    explicit ByCodeRig(InterfaceType jig)
        : logic(ui, MenuLanguage::English, jig, dir.Path().string(),
                {[this](const ByModelCodeCommit& c) {
                     commits.push_back(c);
                     return commitOk;
                 },
                 {}}) {
        CopyDemo(dir);
        logic.OnInitDialog();
    }
};

QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

TEST(LoadByModelCodeView, CombosFollowTheLogicAndOkCommits) {
    test::App();
    ByCodeRig rig(InterfaceType::ZUV2058);
    auto view = CreateDialogView(rig.logic, nullptr);
    auto* dlg = dynamic_cast<LoadByModelCodeView*>(view.get());
    ASSERT_NE(dlg, nullptr);
    QComboBox* model = dlg->Combo(554);
    QComboBox* port1 = dlg->Combo(555);
    QComboBox* port2 = dlg->Combo(556);
    QComboBox* port3 = dlg->Combo(557);
    EXPECT_EQ(model->count(), 9);
    EXPECT_EQ(model->itemText(0), "");  // the comment line
    EXPECT_TRUE(port3->isEnabled());

    model->setCurrentIndex(3);  // P2217H
    EXPECT_EQ(rig.logic.ModelCode(), "P2217H");
    EXPECT_EQ(Items(port1), (QStringList{"P2217A.DDC", "P2217D.DDC"}));
    EXPECT_EQ(Items(port3), (QStringList{"P2217D.DDC", ""}));

    port1->setCurrentIndex(0);
    port2->setCurrentIndex(0);  // port 1's file: emptied, nothing selected
    EXPECT_EQ(port2->currentIndex(), -1);
    EXPECT_EQ(port2->currentText(), "");
    EXPECT_EQ(rig.logic.PortNames()[1], "");
    port3->setCurrentIndex(0);
    EXPECT_EQ(rig.logic.PortNames()[2], "P2217D.DDC");

    // Typed into the model code box: the first code beginning with it, the text kept.
    model->lineEdit()->clear();
    model->setFocus();
    QTest::keyClicks(model->lineEdit(), "s2421");
    EXPECT_EQ(model->currentText(), "s2421");
    EXPECT_EQ(rig.logic.ModelCode(), "S2421HS");
    EXPECT_EQ(Items(port1), (QStringList{"S2421HA.DDC", "S2421HD.DDC"}));
    EXPECT_EQ(Items(port3), (QStringList{"P2217D.DDC", ""}));  // unchanged by typed text
    EXPECT_EQ(port1->currentText(), "P2217A.DDC");             // the name stays in force

    // "&OK": ports 1 and 3, the port 3 name moved forward, the dialog closed.
    dlg->findChild<QPushButton*>("control1")->click();
    ASSERT_EQ(rig.commits.size(), 1u);
    EXPECT_EQ(rig.commits[0].portSet, 0x10100);
    EXPECT_EQ(rig.commits[0].names, (std::array<std::string, 3>{"P2217A.DDC", "P2217D.DDC", ""}));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(rig.logic.Closed());
}

TEST(LoadByModelCodeView, TheTwoPortJigDisablesPort3AndAFailedCommitStaysOpen) {
    test::App();
    ByCodeRig rig(InterfaceType::ZAR2055);
    rig.commitOk = false;
    LoadByModelCodeView dlg(rig.logic, nullptr);
    dlg.show();
    // The model code box has the focus, so its list has dropped down; the operator closes it.
    QApplication::processEvents();
    EXPECT_TRUE(dlg.Combo(554)->view()->isVisible());
    dlg.Combo(554)->hidePopup();
    EXPECT_FALSE(dlg.Combo(557)->isEnabled());
    dlg.Combo(556)->lineEdit()->setFocus();
    QTest::keyClicks(dlg.Combo(556)->lineEdit(), "p2217d.ddc");
    EXPECT_EQ(rig.logic.PortNames()[1], "p2217d.ddc");
    dlg.findChild<QPushButton*>("control1")->click();
    ASSERT_EQ(rig.commits.size(), 1u);
    EXPECT_EQ(rig.commits[0].portSet, 0x01000);
    EXPECT_FALSE(rig.logic.Closed());
    EXPECT_TRUE(dlg.isVisible());
    // "&OK" upper-cased the name and moved it forward to the first name.
    EXPECT_EQ(dlg.Combo(555)->currentText(), "P2217D.DDC");
    EXPECT_EQ(dlg.Combo(556)->currentText(), "");
    dlg.findChild<QPushButton*>("control2")->click();
    EXPECT_TRUE(rig.logic.Closed());
    EXPECT_EQ(rig.logic.Result(), DialogResult::Cancel);
}

// The window's status bar shows the range check a scanned P/O switched, without a command.
TEST(ModelChangeWindow, TheSnRangePaneFollowsAScannedPo) {
    test::App();
    test::TempDir dir;
    CopyDemo(dir);
    dir.Write("Orvane.ini",
              "[DDC System Initialize]\r\nDDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=0\r\n"
              "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=2\r\n"
              "Use Auto model change function?(0:No, 1:Yes)=1\r\n");
    VirtualClock clock;
    auto hardware = test::TestHardware(true);
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    options.directPortAccess = true;
    test::ScriptedSurface quiet;  // outlives the window, for the station's last words
    Station station(options, clock, *hardware);
    gui::CMainFrame frame(station);
    gui::QtSurface surface(station, &frame, frame.View());
    station.Attach(surface);
    surface.SetUnattended(true);  // the confirmation is answered with Enter: OK
    ASSERT_TRUE(StartStation(station));
    frame.UpdateCommandUi();

    const auto pane = [&] {
        QApplication::processEvents();
        return frame.Pane(kPaneSnRange)->text().toStdString();
    };
    ASSERT_TRUE(CheckPoInput(station, "10000001"));
    EXPECT_EQ(pane(), "Check S/N Range:Enable");
    EXPECT_EQ(station.loadedPortSet, 0x11000u);
    ASSERT_TRUE(CheckPoInput(station, "10000003"));  // no range of its own
    EXPECT_EQ(pane(), "Check S/N Range:Disable");
    ASSERT_TRUE(CheckPoInput(station, "10000002"));
    EXPECT_EQ(pane(), "Check S/N Range:Enable");
    StopStation(station);
    station.Attach(quiet);  // the window goes before the station
}

}  // namespace
}  // namespace orvane
