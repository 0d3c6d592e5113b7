// "Load File... by Modelcode", the Service station's File-Open: the dialog's combo events over
// the demo's model code table, and the loads its "&OK" commits at the station.
#include <gtest/gtest.h>

#include "edid/WeekInputDlg.h"
#include "models/LoadByModelCodeDlg.h"
#include "models/SelectModelCodeDlg.h"
#include "station/Commands.h"
#include "station/RepaintTable.h"
#include "tests/model_change/ChangeRig.h"

namespace orvane {
namespace {

using test::ChangeRig;
using test::StationSetup;
using Dlg = CLoadByModelCodeDlg;
using List = std::vector<std::string>;

constexpr int kByCode = Dlg::kTemplateId;
constexpr int kModelCombo = Dlg::kModelCodeComboId;
// Control IDs of the three port combos; the dialog's field list prints them before the label, as
// in "557 Port #3".
constexpr int kPort1 = 555, kPort2 = 556, kPort3 = 557;

// The demo's ddc_modelcode.txt: two comment lines, then these codes.
constexpr int kW2007 = 2, kP2217H = 3, kS2421HS = 6;

// Puts text in the combo's edit box instead of choosing a list item, so names outside the list can
// be entered; an empty text clears the port's name.
DialogAction TypeInto(int combo, const std::string& text) {
    return action::Make(DialogActionKind::Text, combo, 0, 0, text);
}

// A Service station at the jig given; the operator's "Select Model Code ..." takes the first
// code and the week dialog its day.
struct ServiceRig : ChangeRig {
    // ASSERT macros cannot be used in a constructor, so the result of Start is kept in started and
    // each test asserts it first.
    explicit ServiceRig(int jig = 2) {
        StationSetup setup;
        setup.stationType = 3;
        setup.jig = jig;
        setup.autoModelChange = 0;
        started = Start(setup);
        ui.Answer(CSelectModelCodeDlg::kTemplateId, {action::Click(kIdOk)});
        ui.Answer(WeekInputDlg::kTemplateId,
                  {action::Select(WeekInputDlg::kCalendarId, "2024-06-11"), action::Click(kIdOk)});
    }
    // Runs F5 with the dialog handed to check; what it returns closes the dialog.
    void FileOpen(std::function<DialogResult(Dlg&)> check) {
        // The cast to a reference throws if another kind of dialog opens under this ID, so check
        // never sees a wrong type. The command runs the dialog to its end before returning, which
        // lets a test read what its lambda captured by reference.
        ui.dialogs[kByCode] = [check](DialogLogic& d) { return check(dynamic_cast<Dlg&>(d)); };
        ASSERT_EQ(ExecuteCommand(S(), CommandId::FileOpen), CommandResult::Done);
    }
    bool started = false;
};

// Clicks a button and hands back the dialog's result, the value a FileOpen check has to return;
// the tests end with Cancel so that nothing is loaded on the way out.
DialogResult Press(Dlg& d, int button) {
    return d.Act(action::Click(button)).result;
}

TEST(LoadByModelCode, PortsOneAndThreeLoadAsTheSetWithThePort3FileSecond) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    rig.S().lastInput = "CN0JVA000100";
    // Item 0 means different files here: port 1's list starts with the model's first file,
    // P2217A.DDC, port 3's with its second, P2217D.DDC.
    rig.ui.Answer(kByCode, {action::Select(kModelCombo, kP2217H), action::Select(kPort1, 0),
                            action::Select(kPort3, 0), action::Click(kIdOk)});
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_TRUE(rig.ui.refusedActions.empty());
    // With no P/O to supply the week, the commit asks for the model code and then for the week, in
    // this order.
    EXPECT_EQ(rig.ui.dialogsShown, (std::vector<int>{kByCode, CSelectModelCodeDlg::kTemplateId,
                                                     WeekInputDlg::kTemplateId}));
    // Each port has its own hex digit: 0x10000 for port 1, 0x01000 for port 2 and 0x00100 for port
    // 3, so ports 1 and 3 give 0x10100. The slots below are filled in order of the files, not by
    // port number, which is why port 3's file sits in slot 2.
    EXPECT_EQ(rig.S().loadedPortSet, 0x10100u);
    EXPECT_EQ(rig.S().edid.Slot(1).fileName, "P2217A.DDC");
    EXPECT_EQ(rig.S().edid.Slot(2).fileName, "P2217D.DDC");
    EXPECT_EQ(rig.Painted(field::kPortNo), "#1,3");
    EXPECT_TRUE(
        rig.ui.LogContains("[AutoModelChange] Compleate !!! ( P2217H : P2217A.DDC,P2217D.DDC,)"))
        << rig.ui.log;
    EXPECT_EQ(rig.S().lastInput, "");
    // The recent entry names the real port, #3, although the file is held in slot 2.
    EXPECT_EQ(rig.Recent(1), "#1: P2217A.DDC,#3: P2217D.DDC");
}

TEST(LoadByModelCode, APort2FileAloneLoadsOnPort2AsTheFirstName) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    rig.ui.Answer(kByCode, {action::Select(kModelCombo, kP2217H), action::Select(kPort2, 1),
                            action::Click(kIdOk)});
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_EQ(rig.S().loadedPortSet, 0x01000u);
    EXPECT_EQ(rig.S().edid.Slot(1).fileName, "P2217D.DDC");
    EXPECT_TRUE(rig.ui.LogContains("[AutoModelChange] Compleate !!! ( P2217H : P2217D.DDC,,)"))
        << rig.ui.log;
}

// Port 3's typed name differs from port 1's only in case, and that counts as equal when OK is
// pressed. The check made on choosing a list item does not run for typed text, so OK is the last
// place to catch the pair.
TEST(LoadByModelCode, EqualNamesOnThreePortsKeepTheDialogOpenAndLoadNothing) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    bool stayedOpen = false;
    rig.FileOpen([&](Dlg& d) {
        d.Act(action::Select(kModelCombo, kP2217H));
        d.Act(action::Select(kPort1, 0));
        d.Act(action::Select(kPort2, 1));
        d.Act(TypeInto(kPort3, "p2217a.ddc"));  // typed: no comparison with the other ports
        EXPECT_EQ(d.PortNames(),
                  (std::array<std::string, 3>{"P2217A.DDC", "P2217D.DDC", "p2217a.ddc"}));
        // Both the answer to the click and the dialog's own state must say it is still open.
        stayedOpen = !d.Act(action::Click(kIdOk)).closed && !d.Closed();
        return Press(d, kIdCancel);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rig.ui.dialogsShown, (std::vector<int>{kByCode}));  // no commit was tried
    EXPECT_FALSE(rig.S().edid.fileLoaded);
    EXPECT_TRUE(rig.ui.boxes.empty());  // without a message
}

// The port chosen last gives way: port 1 keeps P2217A.DDC, while port 2 loses its name, its
// selection (-1) and its text. Another item can then be chosen in the same list.
TEST(LoadByModelCode, APortChoiceEqualToAnotherPortIsEmptied) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    rig.FileOpen([](Dlg& d) {
        d.Act(action::Select(kModelCombo, kP2217H));
        d.Act(action::Select(kPort1, 0));
        d.Act(action::Select(kPort2, 0));  // P2217A.DDC, port 1's
        EXPECT_EQ(d.PortNames()[1], "");
        EXPECT_EQ(d.ComboOf(kPort2).selected, -1);
        EXPECT_EQ(d.ComboOf(kPort2).text, "");
        d.Act(action::Select(kPort2, 1));
        EXPECT_EQ(d.PortNames()[1], "P2217D.DDC");
        EXPECT_EQ(d.ComboOf(kPort2).selected, 1);
        // A model code chosen later refills the lists and leaves the names in force.
        d.Act(action::Select(kModelCombo, kW2007));
        // W2007 has a single file, so the old item 1 no longer exists and the selection drops to
        // -1; the name held for the port is stored apart from the list and survives.
        EXPECT_EQ(d.ComboOf(kPort2).items, (List{"W2007A.DDC"}));
        EXPECT_EQ(d.ComboOf(kPort2).selected, -1);
        EXPECT_EQ(d.PortNames()[1], "P2217D.DDC");
        return Press(d, kIdCancel);
    });
}

// Comment lines keep their places as empty items, so an item's index equals its line in the table;
// that is why the constants above start at 2 for W2007.
TEST(LoadByModelCode, ThePortListsFollowTheModelsFilesAndTheCommentLinesShowEmpty) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    rig.FileOpen([](Dlg& d) -> DialogResult {
        const List& codes = d.ComboOf(kModelCombo).items;
        EXPECT_EQ(codes.size(), 9u);
        // EXPECT does not stop the test, and ASSERT cannot be used in a lambda that returns a
        // value; this return keeps the indexing below inside the list.
        if (codes.size() < 9u) return Press(d, kIdCancel);
        EXPECT_EQ(codes[0], "");  // the table's two comment lines, at their places
        EXPECT_EQ(codes[1], "");
        EXPECT_EQ(codes[kS2421HS], "S2421HS");
        const std::vector<DialogField> fields = d.Fields();
        // 34 characters is exactly the length of the expected beginning, so the rest of the codes
        // does not matter here.
        EXPECT_EQ(fields[1].text.substr(0, 34), "0: (empty) | 1: (empty) | 2: W2007");

        d.Act(action::Select(kModelCombo, kW2007));  // one name: in every port list
        for (int port : {kPort1, kPort2, kPort3})
            EXPECT_EQ(d.ComboOf(port).items, (List{"W2007A.DDC"})) << port;
        d.Act(action::Select(kModelCombo, kS2421HS));  // three names
        // With three files, ports 1 and 2 offer the first and second, port 3 the second and third.
        EXPECT_EQ(d.ComboOf(kPort1).items, (List{"S2421HA.DDC", "S2421HD.DDC"}));
        EXPECT_EQ(d.ComboOf(kPort2).items, (List{"S2421HA.DDC", "S2421HD.DDC"}));
        EXPECT_EQ(d.ComboOf(kPort3).items, (List{"S2421HD.DDC", "S2421HH.DDC"}));
        EXPECT_EQ(d.ModelCode(), "S2421HS");
        EXPECT_EQ(d.ComboOf(kModelCombo).text, "S2421HS");
        // An item named by its text, as the console may give it.
        EXPECT_TRUE(d.Act(action::Select(kPort3, "S2421HH.DDC")).taken);
        EXPECT_EQ(d.PortNames()[2], "S2421HH.DDC");
        // Choosing by text needs an item already in the list; the same name typed into the box
        // would be accepted.
        EXPECT_FALSE(d.Act(action::Select(kPort3, "NOSUCH.DDC")).taken);
        EXPECT_FALSE(d.Act(action::Select(kModelCombo, 999)).taken);
        return Press(d, kIdCancel);
    });
}

TEST(LoadByModelCode, TypedTextFindsTheFirstCodeAndLeavesThePort3List) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    auto line = [](const std::string& code, const std::string& files) {
        std::string l = code;
        l.resize(20, ' ');
        return l + files + "\n";
    };
    // XAB1 contains "AB" but does not begin with it, so the search for "ab" has to pass over it
    // and stop at AB-22. The comment line takes index 0, which puts XAB1 at index 1.
    rig.dir.Write("ddc_modelcode.txt", "; factory export\n" + line("XAB1", "X1.DDC,X2.DDC,X3.DDC") +
                                           line("AB-22", "A1.DDC,A2.DDC,A3.DDC") +
                                           line("AB-33", "B1.DDC "));
    rig.FileOpen([](Dlg& d) {
        d.Act(action::Select(kModelCombo, 1));  // XAB1
        d.Act(action::Click(kModelCombo));      // the focus back on the model code box
        EXPECT_TRUE(d.Act(action::Type("ab")).taken);
        EXPECT_EQ(d.ComboOf(kModelCombo).text, "ab");  // the typed text stays in the box
        EXPECT_EQ(d.ModelCode(), "AB-22");
        EXPECT_EQ(d.ComboOf(kPort1).items, (List{"A1.DDC", "A2.DDC"}));
        EXPECT_EQ(d.ComboOf(kPort2).items, (List{"A1.DDC", "A2.DDC"}));
        // Still XAB1's second and third files: typing a code refills the lists of ports 1 and 2
        // only, unlike choosing one from the list.
        EXPECT_EQ(d.ComboOf(kPort3).items, (List{"X2.DDC", "X3.DDC"}));
        // Further keys edit the same text; a prefix nobody has changes nothing.
        d.Act(action::Key("-"));
        // The box goes from "ab" over "ab-" to "ab-3"; AB-22 remains the first match until the 3,
        // which only AB-33 fits.
        d.Act(action::Key("3"));
        EXPECT_EQ(d.ModelCode(), "AB-33");
        // No code begins with "ab-39", so the box shows the new text while the model code and the
        // port lists stay with AB-33.
        d.Act(action::Key("9"));
        EXPECT_EQ(d.ComboOf(kModelCombo).text, "ab-39");
        EXPECT_EQ(d.ModelCode(), "AB-33");
        EXPECT_EQ(d.ComboOf(kPort1).items, (List{"B1.DDC"}));
        return Press(d, kIdCancel);
    });
}

// A disabled combo refuses a list choice, typed text and even the click that would give it the
// focus, so no name can reach port 3 at this jig.
TEST(LoadByModelCode, TheTwoPortJigDisablesPort3) {
    ServiceRig rig(0);
    ASSERT_TRUE(rig.started);
    rig.FileOpen([](Dlg& d) {
        EXPECT_FALSE(d.ComboOf(kPort3).enabled);
        EXPECT_TRUE(d.ComboOf(kPort2).enabled);
        d.Act(action::Select(kModelCombo, kP2217H));
        EXPECT_FALSE(d.Act(action::Select(kPort3, 0)).taken);
        EXPECT_FALSE(d.Act(TypeInto(kPort3, "P2217D.DDC")).taken);
        EXPECT_FALSE(d.Act(action::Click(kPort3)).taken);
        EXPECT_EQ(d.PortNames()[2], "");
        const std::vector<DialogField> fields = d.Fields();
        EXPECT_NE(std::find(fields.begin(), fields.end(), DialogField{"557 Port #3", "(disabled)"}),
                  fields.end());
        return Press(d, kIdCancel);
    });
}

TEST(LoadByModelCode, WithoutTheTableTypedNamesStillLoad) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    // Removed after the start but before the dialog opens, so the dialog is what meets the missing
    // table and shows the box.
    std::filesystem::remove(rig.dir / "ddc_modelcode.txt");
    rig.ui.Answer(kByCode, {TypeInto(kPort1, "w2007a.ddc"), action::Click(kIdOk)});
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    ASSERT_FALSE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.ui.boxes.front().text, "Can't NOT found file DDC_ModeCode.txt");
    EXPECT_EQ(rig.S().loadedPortSet, 0x10000u);
    // The name was typed in lower case; the slot carries it in upper case.
    EXPECT_EQ(rig.S().edid.Slot(1).fileName, "W2007A.DDC");
    EXPECT_EQ(rig.S().load.modelCodeText, "Not Registered");
    // Both the P/O and the model code are empty here, which leaves the two spaces before the
    // colon.
    EXPECT_TRUE(rig.ui.LogContains("[AutoModelChange] Compleate !!! (  : W2007A.DDC,,)"))
        << rig.ui.log;
}

// The names are moved up before the file is looked for, and a failure does not move them back:
// port 3's NOSUCH.DDC ends in port 1, in the names as well as in the combo's text. Clearing port 1
// therefore leaves no name at all for the second OK.
TEST(LoadByModelCode, AFailedCommitKeepsTheDialogOpenWithItsMovedNames) {
    ServiceRig rig;
    ASSERT_TRUE(rig.started);
    rig.FileOpen([&](Dlg& d) {
        d.Act(TypeInto(kPort3, "NOSUCH.DDC"));
        EXPECT_FALSE(d.Act(action::Click(kIdOk)).closed);  // "Can't Find File!!"
        EXPECT_EQ(d.PortNames(), (std::array<std::string, 3>{"NOSUCH.DDC", "", ""}));
        EXPECT_EQ(d.ComboOf(kPort1).text, "NOSUCH.DDC");
        // Nothing chosen at all: the commit's warning, and the dialog still open.
        d.Act(TypeInto(kPort1, ""));
        EXPECT_FALSE(d.Act(action::Click(kIdOk)).closed);
        return Press(d, kIdCancel);
    });
    // One line from each press of OK: the first could not find the file, the second had no name to
    // load.
    EXPECT_TRUE(rig.ui.LogContains("[File Open] Error!!... Can't find File : "));
    EXPECT_TRUE(rig.ui.LogContains("[Load] No selected DATA_FILE....  WARNING!!!!"));
    EXPECT_FALSE(rig.S().edid.fileLoaded);
    EXPECT_FALSE(rig.ui.LogContains("Compleate !!!"));
}

}  // namespace
}  // namespace orvane
