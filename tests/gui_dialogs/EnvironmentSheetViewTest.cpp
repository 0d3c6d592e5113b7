/*
 * Works the environment sheet's window the way an operator does and checks what reaches the
 * station, the settings file and the message boxes. The fixture builds a Station, a CEnvironment
 * sheet over it and the view that CreateDialogView picks for that sheet. A test sends picks and
 * clicks to the view's widgets, then reads the result from the widgets, from station.typed and
 * from Orvane.ini. A pick may change which other lists are enabled, while the checks on the
 * station's values and on the file come after a page's Save button.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "gui/DialogViews.h"
#include "gui/EnvironmentSheetView.h"
#include "platform/Clock.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// A station in a fresh working directory (no settings file: the defaults), its sheet and view.
class EnvironmentSheetViewTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, not the order written here: Options()
    // reads dir, and the station takes clock and *hardware, so all three must stay declared above
    // station.
    EnvironmentSheetViewTest() : station(Options(), clock, *hardware) {
        // Qt needs a QApplication before the first widget exists, so this call has to come before
        // CreateDialogView.
        test::App();
        station.Attach(ui);
        sheet = std::make_unique<CEnvironment>(station);
        dialog = CreateDialogView(*sheet, nullptr);
        // The cast gives null when the factory returns another kind of view, which is why each
        // test starts with ASSERT_NE on view before using it.
        view = dynamic_cast<EnvironmentSheetView*>(dialog.get());
    }
    StationOptions Options() {
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        return options;
    }
    // Gives null when the control is missing or is not a combo box, and Pick would then crash
    // rather than fail cleanly; a new id is worth an ASSERT_NE first.
    QComboBox* List(int page, int id) {
        return qobject_cast<QComboBox*>(view->ControlWidget(page, id));
    }
    // What the operator's pick in a drop list sends.
    void Pick(int page, int id, int index) { emit List(page, id)->activated(index); }
    // The page number chooses the button, since both pages use the same kSaveButtonId. click()
    // does nothing on a disabled button.
    void Save(int page) {
        qobject_cast<QPushButton*>(view->ControlWidget(page, kSaveButtonId))->click();
    }
    std::string SettingsFile() const { return dir.Read("Orvane.ini"); }

    // Destruction runs from the bottom up: the dialog goes before the sheet it shows, the sheet
    // before its station, and the station before the hardware, surface and clock it was given.
    test::TempDir dir;
    VirtualClock clock;
    test::ScriptedSurface ui;
    std::unique_ptr<hardware::ChosenHardware> hardware = test::TestHardware();
    Station station;
    std::unique_ptr<CEnvironment> sheet;
    std::unique_ptr<QDialog> dialog;
    // Points into dialog, which owns the object; it must not be deleted here.
    EnvironmentSheetView* view = nullptr;
};

TEST_F(EnvironmentSheetViewTest, SystemIniPageShowsTheSettingsAndSavesThem) {
    ASSERT_NE(view, nullptr);
    view->show();
    EXPECT_EQ(view->windowTitle(), "Environment Setup");
    ASSERT_EQ(view->Tabs()->count(), 2);
    EXPECT_EQ(view->Tabs()->tabText(0), "System Ini.");

    QComboBox* language = List(0, CSystemIniDlg::kLanguageId);
    ASSERT_NE(language, nullptr);
    ASSERT_EQ(language->count(), 2);
    EXPECT_EQ(language->itemText(0), "Korean");
    EXPECT_EQ(language->currentIndex(), 1);  // English by default
    EXPECT_EQ(List(0, CSystemIniDlg::kStationId)->currentText(), "QC Station(Without Serial No.)");
    EXPECT_EQ(List(0, CSystemIniDlg::kInterfaceId)->itemText(3), "IR by VUZ-E6100");

    // A Service station cannot use auto model change or the mismatch check.
    Pick(0, CSystemIniDlg::kStationId, 3);
    EXPECT_FALSE(List(0, CSystemIniDlg::kAutoModelChangeId)->isEnabled());
    EXPECT_FALSE(List(0, CSystemIniDlg::kMismatchId)->isEnabled());
    // Going back to entry 0 must lift the restriction again, and this entry is also the one saved
    // below as StationType::Write.
    Pick(0, CSystemIniDlg::kStationId, 0);
    EXPECT_TRUE(List(0, CSystemIniDlg::kMismatchId)->isEnabled());

    auto* fix = qobject_cast<QCheckBox*>(view->ControlWidget(0, CSystemIniDlg::kSnWeekFixId));
    ASSERT_NE(fix, nullptr);
    fix->click();
    Pick(0, CSystemIniDlg::kLanguageId, 0);
    Save(0);
    EXPECT_EQ(station.typed.language, MenuLanguage::Korean);
    EXPECT_EQ(station.typed.stationType, StationType::Write);
    EXPECT_TRUE(station.typed.snWeekFix);
    EXPECT_EQ(station.frameMenu, 129);  // the Korean menu at once
    // Read only after Save, so the two lines below prove that the picks reached the disk and not
    // just station.typed.
    const std::string file = SettingsFile();
    EXPECT_NE(file.find("Menu Language (0:Korean, 1:English)=0"), std::string::npos);
    EXPECT_NE(file.find("S/N & Week Fix -PDP Only- (0:No, 1:Yes)=1"), std::string::npos);
    EXPECT_TRUE(ui.LogContains("[Save] System Info.: "));

    // OK closes the sheet and does nothing further.
    view->accept();
    EXPECT_EQ(view->result(), QDialog::Accepted);
}

TEST_F(EnvironmentSheetViewTest, ScannerPageRefusesIrAndTolvaOnOnePort) {
    ASSERT_NE(view, nullptr);
    view->show();
    view->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet->ActivePage(), 1);
    EXPECT_FALSE(List(1, CSystemComportDlg::kScannerTypeId)->isEnabled());

    QComboBox* tolvaPort = List(1, CSystemComportDlg::kTolvaPortId);
    Pick(1, CSystemComportDlg::kConnectionTypeId, 0);
    EXPECT_FALSE(tolvaPort->isEnabled());  // no TOLVA connection, no port
    Pick(1, CSystemComportDlg::kConnectionTypeId, 2);
    EXPECT_TRUE(tolvaPort->isEnabled());
    EXPECT_EQ(tolvaPort->currentIndex(), -1);  // the choice is cleared for the operator

    // Both ports are set to 2 to provoke the clash. The refused save leaves irPort at 0 in the
    // station, although the list had 2 picked.
    Pick(1, CSystemComportDlg::kIrPortId, 2);
    Pick(1, CSystemComportDlg::kTolvaPortId, 2);
    Pick(1, CSystemComportDlg::kTolvaReplyId, 1);
    Save(1);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, kSamePortText);
    EXPECT_EQ(station.typed.irPort, 0);

    Pick(1, CSystemComportDlg::kIrPortId, 3);
    // The refusal above has already left a box in the list, so the next save is judged by the
    // count not growing rather than by the list being empty.
    const std::size_t boxes = ui.boxes.size();
    Save(1);
    EXPECT_EQ(ui.boxes.size(), boxes);
    EXPECT_EQ(station.typed.irPort, 3);
    EXPECT_EQ(station.typed.tolvaPort, 2);
    EXPECT_NE(SettingsFile().find("Port Number of IR for VUZ-E6100(0:Not Use 1~8:COM1~COM8)=3"),
              std::string::npos);
}

}  // namespace
}  // namespace orvane
