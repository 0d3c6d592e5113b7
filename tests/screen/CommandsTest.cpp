// The command table and the frame's tables, run against a fresh Station.
#include <gtest/gtest.h>

#include <set>

#include "station/AboutDlg.h"
#include "station/Commands.h"
#include "station/MainFrame.h"
#include "station/Station.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

// Sends commands through ExecuteCommand and compares the result code with what changed in the
// station's settings, screen or frame. Tests that need a station build their own fixture and write
// its typed settings directly; since enabling follows those settings at the time of the call, the
// order of assignments and checks matters. The table tests look up the ids used by menus, toolbar
// and accelerators with FindCommand, and compare pane, prompt and about texts without a station.
struct Fixture {
    test::StationRig rig;
    // The references are bound from rig, so rig has to be declared before them: members are
    // initialised in the order of declaration.
    Station& station = rig.S();
    test::ScriptedSurface& ui = rig.ui;
};

TEST(Commands, F9TogglesTheInterfaceForThisRunOnly) {
    Fixture f;
    // A reference, not a copy: the assignments below must reach the station, and the command's
    // changes are read back through it.
    TypedSettings& t = f.station.typed;
    t.interfaceType = t.previousInterfaceType = InterfaceType::ZUV2058;
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::ChangeIrOrIic), CommandResult::Done);
    EXPECT_EQ(t.interfaceType, InterfaceType::IR);
    // The switch to IR leaves the previous type alone, as this is where the second F9 finds the
    // type to return to.
    EXPECT_EQ(t.previousInterfaceType, InterfaceType::ZUV2058);
    ExecuteCommand(f.station, CommandId::ChangeIrOrIic);
    EXPECT_EQ(t.interfaceType, InterfaceType::ZUV2058);

    // Configured as IR: the previous type is IR as well, so F9 changes nothing visible.
    t.interfaceType = t.previousInterfaceType = InterfaceType::IR;
    // The first pass covers the switch to IR, the second the return to the previous type, which is
    // IR too.
    for (int i = 0; i < 2; ++i) {
        ExecuteCommand(f.station, CommandId::ChangeIrOrIic);
        EXPECT_EQ(t.interfaceType, InterfaceType::IR);
    }
}

TEST(Commands, TolvaConnectAndDisconnect) {
    Fixture f;
    TypedSettings& t = f.station.typed;
    EXPECT_FALSE(CommandEnabled(f.station, CommandId::AutoCount));  // no TOLVA hardware
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::AutoCount), CommandResult::Disabled);
    EXPECT_FALSE(CommandEnabled(f.station, CommandId::DisConnect));

    // Connecting needs hardware and no connection in use. Setting the type enables AutoCount,
    // running it sets tolvaInUse and so disables it again, while DisConnect goes from refused to
    // accepted.
    t.tolvaHardware = TolvaHardware::NewRs232;
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::AutoCount), CommandResult::Done);
    EXPECT_TRUE(t.tolvaInUse);
    EXPECT_TRUE(f.station.screen.TolvaPanelVisible());
    EXPECT_FALSE(CommandEnabled(f.station, CommandId::AutoCount));
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::DisConnect), CommandResult::Done);
    EXPECT_FALSE(t.tolvaInUse);
    EXPECT_FALSE(f.station.screen.TolvaPanelVisible());
}

TEST(Commands, IoTestNeedsABoard) {
    Fixture f;
    // Set explicitly so that the result does not depend on the start method the fixture begins
    // with.
    f.station.typed.startMethod = StartMethod::None;
    EXPECT_FALSE(CommandEnabled(f.station, CommandId::IoTest));
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::IoTest), CommandResult::Disabled);
    f.station.typed.startMethod = StartMethod::PCI1761;
    EXPECT_TRUE(CommandEnabled(f.station, CommandId::IoTest));
}

TEST(Commands, AboutAndExit) {
    Fixture f;
    std::string shown;
    // Runs while ExecuteCommand has the dialog open, and its return value becomes the dialog's
    // result. If it were not called, shown would stay empty and the title check would fail.
    f.ui.dialogs[CAboutDlg::kTemplateId] = [&](DialogLogic& d) {
        shown = d.Title();
        const ActionOutcome escape = d.Act(action::Key("Escape"));
        EXPECT_TRUE(escape.closed);
        return escape.result;
    };
    // The title is expected in English even when the menus are Korean.
    f.station.typed.language = MenuLanguage::Korean;
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::About), CommandResult::Done);
    EXPECT_EQ(shown, "About DDC");

    EXPECT_FALSE(f.station.frame.CloseRequested());
    int changes = 0;
    // The listener counts notifications, so Exit has to report the close request once, neither
    // silently nor twice.
    f.station.frame.SetListener([&] { ++changes; });
    ExecuteCommand(f.station, CommandId::Exit);
    EXPECT_TRUE(f.station.frame.CloseRequested());
    EXPECT_EQ(changes, 1);
}

TEST(Commands, TableCoversMenusToolbarAndKeys) {
    for (MenuLanguage language : {MenuLanguage::English, MenuLanguage::Korean}) {
        for (const MenuEntry& e : MenuTable(language)) {
            // An id of 0 means the entry carries no command, so there is nothing to look up; the
            // toolbar loop skips 0 for the same reason.
            if (e.commandId) {
                EXPECT_NE(FindCommand(CommandId(e.commandId)), nullptr) << e.text;
            }
        }
    }
    for (int id : ToolbarButtons()) {
        if (id) {
            EXPECT_NE(FindCommand(CommandId(id)), nullptr) << id;
        }
    }
    for (const Accelerator& a : AcceleratorTable()) {
        EXPECT_NE(FindCommand(CommandId(a.commandId)), nullptr) << a.keys;
    }
    std::set<std::string_view> names;
    for (const CommandInfo& c : AllCommands()) {
        // insert reports false in second when the name is already in the set, so a duplicate name
        // fails here.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        // Both lookups must return the same entry. Two commands sharing an id would fail for one
        // of them, as the lookup by id can return only one.
        EXPECT_EQ(FindCommand(c.name), FindCommand(c.id));
    }
    EXPECT_EQ(FindCommand(CommandId(12345)), nullptr);
    Fixture f;
    // Unknown and NoAction are kept apart: the first answers an id that FindCommand does not find,
    // the second a command that has nothing to carry out.
    EXPECT_EQ(ExecuteCommand(f.station, CommandId(12345)), CommandResult::Unknown);
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::TwoDviOn), CommandResult::NoAction);
}

TEST(MainFrameTables, MenusSeparatorsAndPanes) {
    // English: separators after File-Open, View HexEDID, System Config, Input/Output Test.
    // Korean: the same, except none in the first popup.
    auto separatorsAfter = [](MenuLanguage language) {
        std::vector<int> before;
        int last = 0;
        for (const MenuEntry& e : MenuTable(language)) {
            // A separator is identified by the last command id seen before it, so 32771 in the
            // result means a separator follows that command. A 0 would mean one ahead of the first
            // command.
            if (e.kind == MenuEntryKind::Separator) before.push_back(last);
            if (e.commandId) last = e.commandId;
            if (e.commandId == 32793) {
                EXPECT_TRUE(e.grayed);
            }
        }
        return before;
    };
    EXPECT_EQ(separatorsAfter(MenuLanguage::English),
              (std::vector<int>{32771, 32773, 32776, 32777}));
    EXPECT_EQ(separatorsAfter(MenuLanguage::Korean), (std::vector<int>{32773, 32776, 32777}));

    EXPECT_EQ(ManagerTypePaneText(InterfaceType::IR), "DDC Manager Type: IR:VUZ-E6100");
    EXPECT_EQ(StartSignalPaneText(StartMethod::PCI1761), "Start signal type: PCI-1761");
    // Only asks that some text follows the prefix; the wording for this board is not fixed here.
    EXPECT_NE(StartSignalPaneText(StartMethod::PCL725NonIsolated), "Start signal type: ");
    EXPECT_EQ(SnRangePaneText(false), "Check S/N Range:Disable");
    EXPECT_EQ(PromptFor(32784).tip, "Auto Count");
    EXPECT_EQ(PromptFor(32784).status, "Connect to TOLVA Gathering PC for auto result count");
    EXPECT_EQ(PromptFor(32793).tip, "Change DDC method: Use IR or MTI-205X...");
}

TEST(MainFrameTables, AboutTextForm) {
    const std::string en = AboutText(MenuLanguage::English);
    const std::string ko = AboutText(MenuLanguage::Korean);
    // rfind with position 0 can match only at the start, so this is a prefix test and gives npos
    // otherwise.
    EXPECT_EQ(en.rfind("◆ Information of Version change\r\n\r\n  -. ", 0), 0u);
    EXPECT_EQ(ko.rfind("◆ 버젼 갱신 정보\r\n\r\n  -. ", 0), 0u);
    // "  -. YYMMDD : text", continuation lines indented by 20 blanks.
    const VersionEntry& first = VersionHistory()[0];
    EXPECT_NE(en.find(std::string("\r\n  -. ") + first.date + " : " + first.lines[0]),
              std::string::npos);
    // Needs a second history entry with at least two lines. Adding an entry at the front moves
    // another one to index 1, which must meet this as well.
    EXPECT_NE(en.find("\r\n" + std::string(20, ' ') + VersionHistory()[1].lines[1]),
              std::string::npos);
}

}  // namespace
}  // namespace orvane
