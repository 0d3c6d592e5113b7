/*
 * Exercises the environment sheet and its two pages against a started station, with no real window
 * behind them. A test starts the station from a model file and optional settings text, opens a
 * sheet on it, acts on controls by id, and then compares the page, the station's typed settings,
 * Orvane.ini, the log and the message boxes. The first page fills itself from the typed settings.
 * The second opens on activation, which reloads the typed settings and, at a Service station,
 * rewrites the file before anything is saved. Cases build their own rig, so no station state
 * carries over.
 */
#include <gtest/gtest.h>

#include "station/Environment.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

using test::StationRig;

// The tests both write settings lines and look values up with these strings, so they have to match
// the program's keys character for character. The spelling and the missing closing brackets are
// part of the keys; tidying them here would make the lines name different settings.
constexpr const char* kStationKey = "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)";
constexpr const char* kStartKey = "Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761";
constexpr const char* kTolvaHwKey = "TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))";
constexpr const char* kTolvaPortKey = "Port Number for TOLVA (0:Not Use 1~8:COM1~COM8)";
constexpr const char* kReplyKey = "Recieve Reply from TOLVA (0:No, 1:Yes)";
constexpr const char* kIrKey = "Port Number of IR for VUZ-E6100(0:Not Use 1~8:COM1~COM8)";
constexpr const char* kInterfaceKey = "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)";
constexpr const char* kLanguageKey = "Menu Language (0:Korean, 1:English)";
constexpr const char* kScannerTypeKey =
    "Scanner Type(0:No Use, 1:Keyboard Wedge, 2:MicroScan, 3:Keyence)";
constexpr const char* kScannerPortKey = "Port Number for Scanner (0:Keyboard, 1~8:COM1~COM8)";

// A station that is already running, as it is when an operator opens the settings. The start is
// checked with EXPECT_TRUE because gtest's fatal ASSERT macros return from the function and cannot
// be used in a constructor.
struct PagesRig : StationRig {
    explicit PagesRig(const std::string& settings = {}) {
        WriteModelFile();
        // Empty text writes no file at all, so the station runs on its defaults and a later save
        // has to create Orvane.ini.
        if (!settings.empty()) WriteSettings(settings);
        EXPECT_TRUE(StartStation(S()));
        // Start-up logs a log-on banner. Clearing the log and the boxes lets the tests compare the
        // whole log and count boxes, knowing that everything in them came from the pages.
        ui.log.clear();
        ui.boxes.clear();
    }
    // The exact line a successful save adds to the log, with the rig's own directory in the path.
    // A refused or failed save must not produce it.
    std::string SaveLine() const {
        return "[Save] System Info.: " + (dir / "Orvane.ini") + " file.\r\n";
    }
};

// There is no settings file here, so the texts are the list entries that belong to the station's
// default values.
TEST(SystemIniPage, OpensFromTheTypedCopies) {
    PagesRig rig;
    CEnvironment sheet(rig.S());
    sheet.Show();
    CSystemIniDlg& page = sheet.SystemIni();
    EXPECT_EQ(page.SelectedText(CSystemIniDlg::kLanguageId), "English");
    EXPECT_EQ(page.SelectedText(CSystemIniDlg::kInterfaceId), "ZAR-2055(2-Port)");
    EXPECT_EQ(page.SelectedText(CSystemIniDlg::kStationId), "QC Station(Without Serial No.)");
    EXPECT_EQ(page.SelectedText(CSystemIniDlg::kAutoModelChangeId), "NO Use");
    EXPECT_EQ(page.SelectedText(CSystemIniDlg::kMismatchId), "No Use");
    EXPECT_FALSE(page.Checked(CSystemIniDlg::kSnWeekFixId));
    // One entry for each station type in the key, 0 to 3.
    EXPECT_EQ(page.Control(CSystemIniDlg::kStationId)->entries.size(), 4u);
    EXPECT_FALSE(sheet.Comport().Opened());  // the second page opens only when shown
}

TEST(SystemIniPage, FirstSaveCreatesEveryKeyAndSwitchesTheMenuAtOnce) {
    PagesRig rig;
    // Start-up has already recorded a menu switch. With that dropped, the comparison with a single
    // Korean entry below proves that Save switches the menu exactly once.
    rig.frame.menus.clear();
    EXPECT_EQ(rig.S().bus.selection.interfaceType, 0u);  // the frame's selection: ZAR-2055
    CEnvironment sheet(rig.S());
    sheet.Show();
    CSystemIniDlg& page = sheet.SystemIni();
    // Select takes the entry's index, and for these lists the index is also the stored value: 0 is
    // Korean, 2 is the third interface type.
    ASSERT_TRUE(page.Select(CSystemIniDlg::kLanguageId, 0));
    ASSERT_TRUE(page.Select(CSystemIniDlg::kInterfaceId, 2));
    ASSERT_TRUE(page.SetCheck(CSystemIniDlg::kSnWeekFixId, true));
    EXPECT_EQ(rig.S().frameMenu, kMenuEnglish);  // nothing changes before Save
    ASSERT_TRUE(page.Click(CSystemIniDlg::kSaveId));

    EXPECT_EQ(rig.S().frameMenu, kMenuKorean);
    EXPECT_EQ(rig.frame.menus, std::vector<int>{kMenuKorean});
    EXPECT_EQ(rig.S().typed.language, MenuLanguage::Korean);
    EXPECT_EQ(rig.S().typed.interfaceType, InterfaceType::RAD2059);
    EXPECT_EQ(rig.S().typed.previousInterfaceType, InterfaceType::ZAR2055);  // F9's copy stays
    EXPECT_TRUE(rig.S().typed.snWeekFix);
    // The bus is selected again with the new interface type (port 1, analog lines).
    EXPECT_EQ(rig.S().bus.selection.interfaceType, 2u);
    EXPECT_EQ(rig.S().bus.CurrentPort(), 1);
    // The whole log is compared, so selecting the bus again during the save must not add lines of
    // its own here.
    EXPECT_EQ(rig.ui.log, rig.SaveLine());

    const std::string file = rig.dir.Read("Orvane.ini");
    std::size_t keys = 0, at = 0, last = 0;
    for (int i = 0; i < StationSettings::Count(); ++i) {
        // Each search starts from the previous hit, so a key that stands before its predecessor
        // fails just as a missing key does. This pins the order of the keys as well as their
        // presence.
        at = file.find(std::string(StationSettings::Key(i)) + "=", last);
        ASSERT_NE(at, std::string::npos) << StationSettings::Key(i);
        last = at;
        ++keys;
    }
    // The loop bound comes from the program, so the literal is what catches a setting that was
    // added or dropped by accident. Change it together with the settings table.
    EXPECT_EQ(keys, 17u);
    // rfind with position 0 can match only at the very start of the text, so this is a prefix
    // test: the section header has to be the first thing in the file.
    EXPECT_EQ(file.rfind("[DDC System Initialize]\r\n", 0), 0u);
    EXPECT_EQ(rig.Setting(kLanguageKey), "0");
    EXPECT_EQ(rig.Setting(kInterfaceKey), "2");
    // The station type was not touched on the page and was not in any file, yet its default, 2 for
    // QC, is written. A first save stores every item, not just the changed ones.
    EXPECT_EQ(rig.Setting(kStationKey), "2");
}

// The two lists follow the station type selected on the page, not the saved one: they change state
// below without any Save in between.
TEST(SystemIniPage, ServiceStationDisablesModelChangeAndMismatch) {
    PagesRig rig(std::string(kStationKey) + "=3\r\n");
    CEnvironment sheet(rig.S());
    sheet.Show();
    CSystemIniDlg& page = sheet.SystemIni();
    EXPECT_FALSE(page.Enabled(CSystemIniDlg::kAutoModelChangeId));
    EXPECT_FALSE(page.Enabled(CSystemIniDlg::kMismatchId));
    EXPECT_FALSE(page.Select(CSystemIniDlg::kMismatchId, 2));  // a disabled list takes nothing
    page.Select(CSystemIniDlg::kStationId, 0);
    EXPECT_TRUE(page.Enabled(CSystemIniDlg::kAutoModelChangeId));
    EXPECT_TRUE(page.Enabled(CSystemIniDlg::kMismatchId));
    page.Select(CSystemIniDlg::kStationId, 3);
    EXPECT_FALSE(page.Enabled(CSystemIniDlg::kMismatchId));
}

// The port set holds one hex digit per port with port 1 leftmost, so 0x11010 means ports 1, 2 and
// 4. Type 0 accepts ports 1 and 2 and warns about port 3 or 5, type 1 accepts port 3 but warns
// about port 4, and type 2 accepts all five.
TEST(SystemIniPage, InterfaceWarningsDoNotBlockSaving) {
    const struct {
        unsigned loaded;
        int interfaceType;
        const char* warning;  // null: none
    } cases[] = {
        {0x10100, 0, kZar2055MismatchEnglish},  // ports 1 and 3
        {0x00001, 0, kZar2055MismatchEnglish},  // port 5
        {0x11000, 0, nullptr},
        {0x11010, 1, kZuv2058MismatchEnglish},  // port 4
        {0x11100, 1, nullptr},
        {0x11111, 2, nullptr},
    };
    for (const auto& c : cases) {
        // The file starts with 3, a value that no case selects, so the file check at the end of
        // the loop can pass only if Save really stored the new type.
        PagesRig rig(std::string(kInterfaceKey) + "=3\r\n");
        // The set is put straight into the station; no model is opened for this test.
        rig.S().loadedPortSet = c.loaded;
        CEnvironment sheet(rig.S());
        sheet.Show();
        sheet.SystemIni().Select(CSystemIniDlg::kInterfaceId, c.interfaceType);
        if (c.warning) {
            ASSERT_EQ(rig.ui.boxes.size(), 1u) << std::hex << c.loaded;
            EXPECT_EQ(rig.ui.boxes[0].text, c.warning);
        } else {
            EXPECT_TRUE(rig.ui.boxes.empty()) << std::hex << c.loaded;
        }
        // Save runs in the warned cases too. The chosen type must reach the file either way,
        // because the warning only informs the operator.
        sheet.SystemIni().Save();
        EXPECT_EQ(rig.Setting(kInterfaceKey), std::to_string(c.interfaceType));
    }
    // In Korean the Korean text.
    PagesRig korean(std::string(kLanguageKey) + "=0\r\n");
    // Port 3 alone is enough to warn for the two-port type.
    korean.S().loadedPortSet = 0x100;
    CEnvironment sheet(korean.S());
    sheet.Show();
    // The list already stands at entry 0, the default, because this rig's settings name no
    // interface type. Choosing the same entry again still runs the check.
    sheet.SystemIni().Select(CSystemIniDlg::kInterfaceId, 0);
    ASSERT_EQ(korean.ui.boxes.size(), 1u);
    EXPECT_EQ(korean.ui.boxes[0].text, kZar2055MismatchKorean);
}

// For a Service station, activating the second page is itself a write: the start method and the
// three TOLVA items become 0 in the file. The settings start with nonzero values so that each of
// these changes can be seen.
TEST(ComportPage, OpeningOnAServiceStationRewritesTheFileFirst) {
    PagesRig rig(std::string(kStationKey) + "=3\r\n" + kStartKey + "=2\r\n" + kTolvaHwKey +
                 "=1\r\n" + kTolvaPortKey + "=1\r\n" + kReplyKey + "=2\r\n" + kScannerTypeKey +
                 "=2\r\n" + kScannerPortKey + "=3\r\n");
    CEnvironment sheet(rig.S());
    sheet.Show();
    EXPECT_EQ(rig.Setting(kStartKey), "2");  // the first page touches nothing
    // This is the step that rewrites the file; the check before it shows that building and showing
    // the sheet did not.
    sheet.ActivatePage(1);
    for (const char* key : {kStartKey, kTolvaHwKey, kTolvaPortKey, kReplyKey})
        EXPECT_EQ(rig.Setting(key), "0") << key;
    EXPECT_EQ(rig.Setting(kStationKey), "3");
    CSystemComportDlg& page = sheet.Comport();
    for (int id : {CSystemComportDlg::kStartMethodId, CSystemComportDlg::kConnectionTypeId,
                   CSystemComportDlg::kTolvaPortId, CSystemComportDlg::kTolvaReplyId}) {
        EXPECT_FALSE(page.Enabled(id)) << id;
        EXPECT_EQ(page.Selection(id), 0) << id;
    }
    // The file says 2 for the scanner type, but the page shows the keyboard wedge and locks the
    // list. The override lives in the typed settings, and the checks after Save show that the file
    // still holds 2 and port 3.
    EXPECT_EQ(page.SelectedText(CSystemComportDlg::kScannerTypeId), "Keyboard wedge type");
    EXPECT_FALSE(page.Enabled(CSystemComportDlg::kScannerTypeId));
    EXPECT_TRUE(rig.ui.log.empty());  // no Save line: nothing was saved

    // The wedge scanner is this run's only: the page never saves the scanner items.
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(rig.S().typed.scannerType, ScannerType::KeyboardWedge);
    EXPECT_EQ(rig.S().typed.scannerPort, 0);
    EXPECT_EQ(rig.Setting(kScannerTypeKey), "2");
    EXPECT_EQ(rig.Setting(kScannerPortKey), "3");
}

// The station type can change on the first page while the second has already been opened. The rule
// therefore has to run on every activation, not just on the first one.
TEST(ComportPage, ShowingThePageAgainReappliesTheStationRule) {
    PagesRig rig(std::string(kTolvaHwKey) + "=1\r\n" + kTolvaPortKey + "=1\r\n");
    CEnvironment sheet(rig.S());
    sheet.Show();
    sheet.ActivatePage(1);
    CSystemComportDlg& page = sheet.Comport();
    // The starting point: at the default QC station the TOLVA controls are open and the file keeps
    // its values when the page is activated.
    EXPECT_TRUE(page.Enabled(CSystemComportDlg::kConnectionTypeId));
    EXPECT_EQ(rig.Setting(kTolvaHwKey), "1");

    sheet.ActivatePage(0);
    sheet.SystemIni().Select(CSystemIniDlg::kStationId, 3);
    sheet.SystemIni().Save();
    EXPECT_EQ(rig.Setting(kTolvaHwKey), "1");  // the first page keeps the TOLVA items
    // The page reference taken earlier is used again after this call, so the sheet has to keep the
    // same page object when it is activated a second time.
    sheet.ActivatePage(1);
    EXPECT_EQ(rig.Setting(kTolvaHwKey), "0");
    EXPECT_EQ(rig.Setting(kTolvaPortKey), "0");
    EXPECT_EQ(rig.S().typed.tolvaHardware, TolvaHardware::None);
    EXPECT_FALSE(page.Enabled(CSystemComportDlg::kConnectionTypeId));
    EXPECT_FALSE(page.Enabled(CSystemComportDlg::kTolvaReplyId));
}

// The second page does not open from the typed settings as the first one does. It loads the stored
// items back into them, which is why the typed port goes from 0 back to 2 below.
TEST(ComportPage, OtherStationsReloadFromTheItems) {
    PagesRig rig(std::string(kTolvaHwKey) + "=2\r\n" + kTolvaPortKey + "=2\r\n" + kReplyKey +
                 "=2\r\n" + kIrKey + "=3\r\n");
    rig.S().typed.tolvaPort = 0;  // a run-only change (TOLVA disconnect) is undone by the page
    CEnvironment sheet(rig.S());
    // The second page can be activated without calling Show first; several tests here rely on
    // that.
    sheet.ActivatePage(1);
    CSystemComportDlg& page = sheet.Comport();
    EXPECT_EQ(page.SelectedText(CSystemComportDlg::kConnectionTypeId), "New type(Direct:RS232C)");
    EXPECT_EQ(page.SelectedText(CSystemComportDlg::kTolvaPortId), "COM2");
    EXPECT_EQ(page.SelectedText(CSystemComportDlg::kTolvaReplyId), "Only P/O");
    EXPECT_EQ(page.SelectedText(CSystemComportDlg::kIrPortId), "COM3");
    EXPECT_TRUE(page.Enabled(CSystemComportDlg::kTolvaPortId));
    EXPECT_EQ(rig.S().typed.tolvaPort, 2);
}

// Scanner type 0 is a valid choice and not a missing selection, so it must neither raise a box nor
// stop an unrelated change, here the IR port, from being stored.
TEST(ComportPage, StationWithoutAScannerCanBeSaved) {
    PagesRig rig(std::string(kScannerTypeKey) + "=0\r\n" + kIrKey + "=0\r\n");
    CEnvironment sheet(rig.S());
    sheet.ActivatePage(1);
    CSystemComportDlg& page = sheet.Comport();
    page.Select(CSystemComportDlg::kIrPortId, 3);
    EXPECT_TRUE(page.Save());
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.Setting(kIrKey), "3");
    EXPECT_EQ(rig.Setting(kScannerTypeKey), "0");
}

// Equal ports are refused only when they name a real port. The pair 0 and 0 is saved because 0
// means that neither link is used, while 1 and 1 or 2 and 2 is refused.
TEST(ComportPage, IrAndTolvaCannotShareAPort) {
    const struct {
        int ir, tolva;
        bool saved;
    } cases[] = {{2, 2, false}, {3, 2, true}, {0, 0, true}, {1, 1, false}};
    for (const auto& c : cases) {
        PagesRig rig;
        CEnvironment sheet(rig.S());
        sheet.ActivatePage(1);
        CSystemComportDlg& page = sheet.Comport();
        page.Select(CSystemComportDlg::kIrPortId, c.ir);
        // The connection type has to be chosen first, because changing it clears the port and the
        // reply. Both must then be filled in, or Save would stop at a missing selection before the
        // port conflict could be tested.
        if (c.tolva) {
            page.Select(CSystemComportDlg::kConnectionTypeId, 2);
            page.Select(CSystemComportDlg::kTolvaPortId, c.tolva);
            page.Select(CSystemComportDlg::kTolvaReplyId, 1);
        }
        EXPECT_EQ(page.Save(), c.saved) << c.ir << " " << c.tolva;
        if (c.saved) {
            EXPECT_EQ(rig.Setting(kIrKey), std::to_string(c.ir));
            EXPECT_EQ(rig.Setting(kTolvaPortKey), std::to_string(c.tolva));
            // Closed and opened again around the save (lines of their own).
            EXPECT_TRUE(rig.ui.LogContains(rig.SaveLine())) << rig.ui.log;
        } else {
            // A refusal shows one box and leaves the IR port at 0 in the settings, so nothing of
            // the page is stored when one item is rejected.
            ASSERT_EQ(rig.ui.boxes.size(), 1u);
            EXPECT_EQ(rig.ui.boxes[0].text, "ERROR!!!\n\nSame port no. between IR and TOLVA.....");
            EXPECT_EQ(rig.Setting(kIrKey), "0");
        }
    }
}

// Save checks the TOLVA port before the reply type and stops at the first problem, showing one box
// and moving the focus to the control at fault. The test mends one item at a time, so three
// refusals come before the save that works.
TEST(ComportPage, ConnectionTypeChangeClearsPortAndReplyAndSaveRefusesBoth) {
    PagesRig rig;
    CEnvironment sheet(rig.S());
    sheet.ActivatePage(1);
    CSystemComportDlg& page = sheet.Comport();
    // Choosing a type leaves both lists with no selection instead of a default entry, so the
    // operator has to make each choice.
    ASSERT_TRUE(page.Select(CSystemComportDlg::kConnectionTypeId, 1));
    EXPECT_EQ(page.Selection(CSystemComportDlg::kTolvaPortId), kNoSelection);
    EXPECT_EQ(page.Selection(CSystemComportDlg::kTolvaReplyId), kNoSelection);
    EXPECT_TRUE(page.Enabled(CSystemComportDlg::kTolvaReplyId));

    EXPECT_FALSE(page.Save());  // no TOLVA port
    EXPECT_EQ(page.Focus(), CSystemComportDlg::kTolvaPortId);
    page.Select(CSystemComportDlg::kTolvaPortId, 0);
    EXPECT_FALSE(page.Save());  // a connection type but "No Use" as its port
    EXPECT_EQ(page.Focus(), CSystemComportDlg::kTolvaPortId);
    page.Select(CSystemComportDlg::kTolvaPortId, 1);
    EXPECT_FALSE(page.Save());  // no reply type: it would be stored as -1
    EXPECT_EQ(page.Focus(), CSystemComportDlg::kTolvaReplyId);
    ASSERT_EQ(rig.ui.boxes.size(), 3u);
    EXPECT_EQ(rig.ui.boxes[0].text, "ERROR!!!\n\nNo select Port no.....");
    EXPECT_EQ(rig.ui.boxes[1].text, "ERROR!!!\n\nNo select Port no.....");
    EXPECT_EQ(rig.ui.boxes[2].text, "ERROR!!!\n\nNo select Type of Reply from TOLVA.....");
    // A refused Save changes nothing: no TOLVA panel, the file as it was.
    EXPECT_FALSE(rig.S().typed.tolvaInUse);
    EXPECT_FALSE(rig.S().screen.TolvaPanelVisible());
    // The stored reply is still the default 1. The accepted save below picks entry 0, so its
    // result cannot be mistaken for this untouched value.
    EXPECT_EQ(rig.Setting(kReplyKey), "1");

    page.Select(CSystemComportDlg::kTolvaReplyId, 0);
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(rig.Setting(kTolvaHwKey), "1");
    EXPECT_EQ(rig.Setting(kTolvaPortKey), "1");
    EXPECT_EQ(rig.Setting(kReplyKey), "0");
    EXPECT_TRUE(rig.S().typed.tolvaInUse);
    EXPECT_TRUE(rig.S().screen.TolvaPanelVisible());

    // Back to "No Use": port and reply return to their first entries and are disabled.
    page.Select(CSystemComportDlg::kConnectionTypeId, 0);
    EXPECT_EQ(page.Selection(CSystemComportDlg::kTolvaPortId), 0);
    EXPECT_EQ(page.Selection(CSystemComportDlg::kTolvaReplyId), 0);
    EXPECT_FALSE(page.Enabled(CSystemComportDlg::kTolvaPortId));
}

// A missing board does not make Save fail: it returns true, puts the list back to its first entry
// and stores 0. Start-up treats the same situation differently and leaves the configured board in
// the file.
TEST(ComportPage, BoardThatCannotBeOpenedOnSaveStoresNoBoard) {
    PagesRig rig;
    rig.Board().SetPresent(false);
    CEnvironment sheet(rig.S());
    sheet.ActivatePage(1);
    CSystemComportDlg& page = sheet.Comport();
    page.Select(CSystemComportDlg::kStartMethodId, 2);
    EXPECT_TRUE(page.Save());
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "Can't find PCI-1761 Digital I/O !!");
    EXPECT_EQ(page.Selection(CSystemComportDlg::kStartMethodId), 0);
    EXPECT_EQ(rig.S().typed.startMethod, StartMethod::None);
    EXPECT_EQ(rig.Setting(kStartKey), "0");

    // The same page can try again once the board is there. An open count of 1 shows that the
    // earlier failure left no library handle open.
    rig.Board().SetPresent(true);
    page.Select(CSystemComportDlg::kStartMethodId, 2);
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(rig.S().dio.Method(), StartMethod::PCI1761);
    EXPECT_EQ(rig.hardware->SimLibrary().OpenCount(), 1);
    EXPECT_EQ(rig.Setting(kStartKey), "2");
}

// Drives the sheet through generic actions with control ids, the way a caller without the page
// classes would. Act reports whether an action was taken and whether it closed the sheet.
TEST(EnvironmentSheet, DrivenByTypedActions) {
    PagesRig rig;
    CEnvironment sheet(rig.S());
    sheet.Show();
    EXPECT_EQ(sheet.Title(), "Environment Setup");
    EXPECT_EQ(sheet.Fields()[0].text,
              "1 System Ini.   [1 System Ini. | 2 Scanner, TOLVA & DIO Board  Setup]");
    // The order matters: the first selection and the Save are meant for the first page, so they
    // come before the action that changes the tab.
    for (const DialogAction& taken :
         {action::Select(542, 0), action::Click(kSaveButtonId),
          action::Select(CEnvironment::kTabId, 1), action::Select(553, 2), action::Click(1045)}) {
        const ActionOutcome outcome = sheet.Act(taken);
        EXPECT_TRUE(outcome.taken) << taken.control;
        EXPECT_FALSE(outcome.closed);
    }
    // An action that cannot be carried out is reported as not taken. Tab index 2 is one example:
    // the sheet has two pages, so its valid indexes are 0 and 1.
    for (const DialogAction& refused :
         {action::Select(552, 9), action::Select(544, 1) /* shown only */,
          action::Select(CEnvironment::kTabId, 2), action::Check(541, true), action::Key("F1")})
        EXPECT_FALSE(sheet.Act(refused).taken) << refused.control;
    // Fields are found by a label that starts with the control id. Only the beginning of the text
    // is compared, so whatever follows the selected entry is left open.
    bool sawReply = false;
    for (const DialogField& field : sheet.Fields())
        if (field.label == "553 Type of Reply from TOLVA?")
            sawReply = field.text.rfind("Only P/O", 0) == 0;
    EXPECT_TRUE(sawReply);
    // OK closes the sheet and reports the result, and the file then holds both choices: station
    // type 0 from the first page and reply 2 from the second.
    const ActionOutcome ok = sheet.Act(action::Click(kIdOk));
    EXPECT_TRUE(ok.closed);
    EXPECT_EQ(ok.result, DialogResult::Ok);
    EXPECT_EQ(rig.Setting(kStationKey), "0");
    EXPECT_EQ(rig.Setting(kReplyKey), "2");
}

TEST(EnvironmentSheet, SystemConfigRunsTheSheetModally) {
    PagesRig rig;
    // The handler registered under the template id stands in for the operator while the dialog
    // runs. The cast to CEnvironment holds because this id is the sheet's own.
    rig.ui.dialogs[CEnvironment::kTemplateId] = [](DialogLogic& d) {
        auto& sheet = static_cast<CEnvironment&>(d);
        EXPECT_TRUE(sheet.SystemIni().Opened());
        return DialogResult::Cancel;
    };
    RunSystemConfig(rig.S());
    EXPECT_EQ(rig.ui.dialogsShown, std::vector<int>{141});
    EXPECT_FALSE(std::filesystem::exists(rig.dir / "Orvane.ini"));  // Cancel saves nothing
}

// A directory with something inside it cannot be replaced by a file, whatever rights the test runs
// with, so the failure does not depend on file permissions. It is made after the station has
// started, so start-up does not meet it.
TEST(SettingsFile, AWriteThatFailsIsReportedAndKeepsWhatWasThere) {
    PagesRig rig;
    // Something that cannot be replaced stands where the file goes.
    std::filesystem::create_directories(rig.dir.Path() / "Orvane.ini" / "keep");
    CEnvironment sheet(rig.S());
    sheet.Show();
    sheet.SystemIni().Select(CSystemIniDlg::kLanguageId, 0);
    sheet.SystemIni().Save();
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text.rfind("ERROR!!!\n\n", 0), 0u);
    EXPECT_TRUE(rig.ui.log.empty());  // no "[Save]" line for a save that did not happen
    EXPECT_TRUE(std::filesystem::exists(rig.dir.Path() / "Orvane.ini" / "keep"));
    // Counts what is left in the station's directory apart from the log directory. Each comparison
    // adds 1 or 0.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(rig.dir.Path()))
        entries += e.path().filename() != kLogDirectoryName;
    EXPECT_EQ(entries, 2);  // Orvane.ini and Model_Inform.mif: no temp file left behind
}

}  // namespace
}  // namespace orvane
