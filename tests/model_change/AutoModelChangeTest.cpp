// The automatic model change at the station: a scanned P/O number handed to the input cycle's
// P/O step, on the simulated bench, with the demo's tables, EDIDs and model file (and tables
// changed by the test where a case needs it).
#include <gtest/gtest.h>

#include "edid/WeekInputDlg.h"
#include "models/ConfirmPoDlg.h"
#include "serials/LabelStep.h"
#include "station/AutoModelChange.h"
#include "station/EdidRoutines.h"
#include "station/MainFrame.h"
#include "station/PoInput.h"
#include "station/RepaintTable.h"
#include "tests/model_change/ChangeRig.h"

namespace orvane {
namespace {

using test::ChangeRig;
using test::StationSetup;

constexpr int kConfirm = CConfirmPoDlg::kTemplateId;

std::string ModelLine(const std::string& code, const std::string& files) {
    std::string line = code;
    line.resize(20, ' ');
    return line + files + "\n";
}

// The operator confirms whatever the dialog shows, and the test keeps what it showed.
void ConfirmAndRecord(ChangeRig& rig, std::vector<DialogField>* shown) {
    rig.ui.dialogs[kConfirm] = [shown](DialogLogic& d) {
        *shown = d.Fields();
        return d.Act(action::Click(kIdOk)).result;
    };
}

TEST(AutoModelChange, AScannedPoLoadsItsModelWithItsDateAndRange) {
    ChangeRig rig;
    ASSERT_TRUE(rig.Start());
    Station& s = rig.S();
    std::vector<DialogField> shown;
    ConfirmAndRecord(rig, &shown);
    s.lastInput = "CN0JVA000100";  // the previous P/O's last unit
    rig.ui.log.clear();
    const int framesBefore = rig.frameChanges;

    ASSERT_TRUE(CheckPoInput(s, "10000001"));

    EXPECT_EQ(shown, (std::vector<DialogField>{{"1144 P/O Number", "10000001"},
                                               {"1093 Model Code", "P2217H"}}));
    // The model code is known and the week comes from the P/O: no other dialog.
    EXPECT_EQ(rig.ui.dialogsShown, (std::vector<int>{kConfirm}));
    EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk);
    EXPECT_EQ(s.loadedPortSet, 0x11000u);
    EXPECT_EQ(s.edid.Slot(1).fileName, "P2217A.DDC");
    EXPECT_EQ(s.edid.Slot(2).fileName, "P2217D.DDC");
    EXPECT_TRUE(s.edid.fileLoaded);
    EXPECT_EQ(s.load.modelCodeText, "P2217H");
    EXPECT_EQ(rig.Painted(field::kModelCode), "P2217H");
    EXPECT_EQ(rig.Painted(field::kPortNo), "#1,2");
    EXPECT_EQ(rig.Painted(field::kWeek), "11st of 2024");  // 2024-03-15, in the station's words
    EXPECT_EQ(s.edid.Slot(1).workingImage[16], 11);
    EXPECT_EQ(s.edid.Slot(1).workingImage[17], 2024 - 1990);
    EXPECT_EQ(s.edid.productionDate.year, 2024);
    EXPECT_EQ(s.edid.productionDate.month, 3);
    EXPECT_EQ(s.edid.productionDate.day, 15);
    EXPECT_EQ(s.serial.range.start, "CN0JVA000134");
    EXPECT_EQ(s.serial.range.end, "CN0JVA010034");
    EXPECT_TRUE(s.typed.snRangeCheck);
    EXPECT_FALSE(s.serial.range.found);  // the commit has used it
    EXPECT_EQ(s.lastInput, "");          // the next label starts a new sequence
    EXPECT_EQ(s.links.tolva.poNumber, "10000001");
    EXPECT_GT(rig.frameChanges, framesBefore);  // the status bar is shown again
    EXPECT_EQ(SnRangePaneText(s.typed.snRangeCheck), "Check S/N Range:Enable");
    EXPECT_EQ(rig.Recent(1), "#1: P2217A.DDC,#2: P2217D.DDC");
    for (const char* line : {
             "[BARCODE] Find S/N Range : CN0JVA000134 ~ CN0JVA010034",
             "[AutoModelChange] Compleate !!! (10000001 : P2217H : P2217A.DDC,P2217D.DDC,)",
         })
        EXPECT_TRUE(rig.ui.LogContains(line)) << line << "\n" << rig.ui.log;
    // The step ends with its separator.
    EXPECT_EQ(rig.ui.LogLines().back(), std::string(122, '-'));
}

// The labels after the change, through the label step as the input cycle runs it: inside the
// P/O's range a unit is stamped, outside it refused; a P/O without a range refuses none.
TEST(AutoModelChange, TheLabelStepChecksTheLabelsAgainstTheRangeThePoBrought) {
    const struct {
        const char* po;
        const char* label;
        int result;
    } cases[] = {
        {"10000001", "CN0JVA000234", label_result::Accepted},
        {"10000001", "CN0JVA020034", label_result::OutOfRange},
        {"123456789", "CN0JVA020034", label_result::Accepted},  // the next P/O's range
        // A P/O whose range is the factory's "00000000" mark, or that has no range: with the
        // range check on, every label would be out of range.
        {"10000006", "CN0JVA000234", label_result::Accepted},
        {"10000007", "CN0JVA000234", label_result::Accepted},
    };
    for (const auto& c : cases) {
        ChangeRig rig;
        ASSERT_TRUE(rig.Start());
        std::string table = rig.dir.Read("po_model.dat");
        table +=
            "10000006  P2217H              2024031500000000                 00000000\n"
            "10000007  P2217H              20240315\n";
        rig.dir.Write("po_model.dat", table);
        rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
        Station& s = rig.S();
        ASSERT_TRUE(CheckPoInput(s, c.po));
        ASSERT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk) << c.po;
        EdidContext e = MakeEdidContext(s);
        LabelContext l(e, s.serial, s.lastInput);
        l.stationType = s.typed.stationType;
        l.autoModelChange = s.typed.autoModelChange;
        l.rangeCheckOn = s.typed.snRangeCheck;
        EXPECT_EQ(ReadLabel(l, c.label, 12), c.result) << c.po << " " << c.label << rig.ui.log;
    }
}

// What the cycle hands over: only P/O numbers are taken, and only with the setting on.
TEST(AutoModelChange, OnlyPoNumbersAreTakenAndANinthLetterIsCut) {
    const struct {
        const char* input;
        int mode;
        bool taken;
        int verdict;         // 0: none shown
        const char* logged;  // a line the change logs
        unsigned ports;      // the port set afterwards
    } cases[] = {
        {"12345678", 1, true, 16, "[AutoModelChange] Can't find PO(12345678) in <po_model.dat>", 0},
        {"A2345678", 1, false, 0, "", 0},  // a label
        {"1234567", 1, false, 0, "", 0},
        {"1234567X", 1, false, 0, "", 0},
        {"123456789", 1, true, 15, "(123456789 : P2217H-DA : P2217A.DDC,P2217D.DDC,)", 0x11000},
        // The ninth letter is cut: the P/O 10000003 (W2007), not a label.
        {"10000003X", 1, true, 15, "(10000003 : W2007 : W2007A.DDC,,)", 0x10000},
        {"10000001", 0, false, 0, "", 0},  // without automatic model change it is a label
    };
    for (const auto& c : cases) {
        ChangeRig rig;
        StationSetup setup;
        setup.autoModelChange = c.mode;
        ASSERT_TRUE(rig.Start(setup));
        rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
        rig.ui.verdicts.clear();
        EXPECT_EQ(CheckPoInput(rig.S(), c.input), c.taken) << c.input;
        if (!c.taken) {
            EXPECT_TRUE(rig.ui.verdicts.empty()) << c.input;
            EXPECT_TRUE(rig.ui.dialogsShown.empty()) << c.input;
            continue;
        }
        EXPECT_EQ(rig.ui.LastVerdict(), c.verdict) << c.input;
        EXPECT_TRUE(rig.ui.LogContains(c.logged)) << c.input << "\n" << rig.ui.log;
        EXPECT_EQ(rig.S().loadedPortSet, c.ports) << c.input;
    }
}

// A P/O without a range of its own is not range-checked: the line would otherwise stop with
// every label "S/No Out of Range".
TEST(AutoModelChange, APoWithoutAUsableRangeKeepsTheRangeCheckOff) {
    const struct {
        const char* po;
        bool box;  // the "<mesddc.pbd>" box of a line that ends at column 38
        const char* start;
        unsigned ports;
    } cases[] = {
        {"10000003", true, "", 0x10000},
        {"10000004", false, "0000000000000", 0x01100},  // the 2 DVI-I pair, "00000000" start
    };
    for (const auto& c : cases) {
        ChangeRig rig;
        ASSERT_TRUE(rig.Start());
        Station& s = rig.S();
        rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
        s.typed.snRangeCheck = true;  // left on by an earlier P/O
        ASSERT_TRUE(CheckPoInput(s, c.po));
        EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk) << c.po << rig.ui.log;
        EXPECT_FALSE(s.typed.snRangeCheck) << c.po;
        EXPECT_EQ(s.serial.range.start, c.start) << c.po;
        EXPECT_EQ(s.loadedPortSet, c.ports) << c.po;
        EXPECT_TRUE(
            rig.ui.LogContains("[BARCODE] Can't Find S/N Range....  Disable S/N Range Check"))
            << c.po;
        const auto boxes = rig.BoxTexts();
        const bool pbd = std::find(boxes.begin(), boxes.end(),
                                   "<mesddc.pbd> file Not Update...\r\nPlease update this file to "
                                   "...\\Orvane\\TolvaFtp\\") != boxes.end();
        EXPECT_EQ(pbd, c.box) << c.po;
        EXPECT_EQ(SnRangePaneText(s.typed.snRangeCheck), "Check S/N Range:Disable");
    }
}

TEST(AutoModelChange, ATwoDviPairIsShiftedAndLightsTheIndicator) {
    ChangeRig rig;
    StationSetup setup;
    setup.jig = 1;
    ASSERT_TRUE(rig.Start(setup));
    rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
    ASSERT_TRUE(CheckPoInput(rig.S(), "10000004"));
    EXPECT_EQ(rig.S().loadedPortSet, 0x01100u);
    EXPECT_TRUE(rig.S().loadedModel.twoDviLoaded);
    EXPECT_TRUE(rig.S().frame.TwoDviOn());
    EXPECT_EQ(rig.Recent(1), "#23:FPD17A.DDC,#23:FPD17D.DDC");
    EXPECT_TRUE(rig.ui.LogContains(
        "[AutoModelChange] Compleate !!! (10000004 : FPD1765-2DVI : ,FPD17A.DDC,FPD17D.DDC)"))
        << rig.ui.log;
}

TEST(AutoModelChange, TheTwoPortJigDropsTheThirdFileAfterItsBox) {
    ChangeRig rig;
    StationSetup setup;
    setup.jig = 0;
    ASSERT_TRUE(rig.Start(setup));
    rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
    ASSERT_TRUE(CheckPoInput(rig.S(), "10000002"));
    EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk);
    const auto boxes = rig.BoxTexts();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                        "Current DDC Interface Type : VED-2055(2-Port)\n\nCan NOT load 3'rd file "
                        "(S2421HH.DDC)"),
              boxes.end());
    EXPECT_EQ(rig.S().loadedPortSet, 0x11000u);
    EXPECT_TRUE(rig.ui.LogContains("(10000002 : S2421HS : S2421HA.DDC,S2421HD.DDC,)"));
}

// A change that stops leaves the model loaded before it in place, with the range check off
// and no model code: the screen names no model the station did not load.
TEST(AutoModelChange, AStoppedChangeKeepsThePreviousModel) {
    const struct {
        const char* name;
        std::string poTable, codeTable;  // "" keeps the demo's table, "-" removes it
        int jig;
        bool cancel;
        std::vector<std::string> logged;
    } cases[] = {
        {"confirmation cancelled", "", "", 2, true, {}},
        {"no po_model.dat",
         "-",
         "",
         2,
         false,
         {"[Error]: Not Found po_model.dat File",
          "[AutoModelChange] Can't find PO(10000002) in <po_model.dat> file... ERROR !!!"}},
        {"no ddc_modelcode.txt",
         "",
         "-",
         2,
         false,
         {"[Error]: Not Found ddc_modelcode.txt File",
          "[AutoModelChange] Can't find Model(10000002:S2421HS)in <ddc_modelcode.txt> file... "
          "ERROR !!!",
          "[AutoModelChange] Not Register the model in ZELMOS"}},
        {"model code not listed",
         "",
         ModelLine("W2007", "W2007A.DDC "),
         2,
         false,
         {"[AutoModelChange] Not Register the model in ZELMOS"}},
        {"two analog files",
         "",
         ModelLine("S2421HS", "W2007A.DDC,P2217A.DDC "),
         2,
         false,
         {"[AutoModelChange] Find Duplicate Analog file in <Isdigitalfile.txt> file.... ERROR "
          "!!!"}},
        {"two DVI files after a DVI pair",
         "",
         ModelLine("S2421HS", "P2217D.DDC,S2421HD.DDC,P2217D.DDC"),
         2,
         false,
         {"[AutoModelChange] Find Duplicate DVI file in <Isdigitalfile.txt> file.... ERROR !!!"}},
        {"two digital files at the 3-port jig",
         "",
         ModelLine("S2421HS", "P2217D.DDC,S2421HD.DDC "),
         1,
         false,
         {"[AutoModelChange] Find Duplicate Digital file in <Isdigitalfile.txt> file.... ERROR "
          "!!!"}},
        {"a file the table names is missing",
         "",
         ModelLine("S2421HS", "S2421HA.DDC,NOSUCH.DDC "),
         2,
         false,
         {"[Load File Error] Can Not Open File : NOSUCH.DDC"}},
    };
    for (const auto& c : cases) {
        ChangeRig rig;
        StationSetup setup;
        setup.jig = c.jig;
        ASSERT_TRUE(rig.Start(setup));
        Station& s = rig.S();
        rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
        ASSERT_TRUE(CheckPoInput(s, "10000001")) << c.name;  // P2217H on ports 1 and 2
        ASSERT_EQ(s.loadedPortSet, 0x11000u) << c.name;
        const EdidSlot before = s.edid.Slot(2);

        if (c.poTable == "-") std::filesystem::remove(rig.dir / "po_model.dat");
        if (c.codeTable == "-") std::filesystem::remove(rig.dir / "ddc_modelcode.txt");
        if (!c.codeTable.empty() && c.codeTable != "-")
            rig.dir.Write("ddc_modelcode.txt", c.codeTable);
        if (c.cancel) rig.ui.Answer(kConfirm, {action::Click(kIdCancel)});
        rig.ui.log.clear();
        rig.ui.dialogsShown.clear();

        ASSERT_TRUE(CheckPoInput(s, "10000002")) << c.name;
        EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeNg) << c.name;
        for (const std::string& line : c.logged)
            EXPECT_TRUE(rig.ui.LogContains(line)) << c.name << ": " << line << "\n" << rig.ui.log;
        EXPECT_EQ(s.loadedPortSet, 0x11000u) << c.name;
        EXPECT_EQ(s.edid.Slot(1).fileName, "P2217A.DDC") << c.name;
        EXPECT_EQ(s.edid.Slot(2).fileName, "P2217D.DDC") << c.name;
        EXPECT_EQ(s.edid.Slot(2).fileImage, before.fileImage) << c.name;
        EXPECT_EQ(s.edid.Slot(2).workingImage, before.workingImage) << c.name;
        EXPECT_TRUE(s.edid.fileValid) << c.name;
        EXPECT_FALSE(s.loadedModel.twoDviLoaded) << c.name;
        EXPECT_EQ(s.load.modelCodeText, "") << c.name;
        EXPECT_EQ(rig.Painted(field::kModelCode), "") << c.name;
        EXPECT_FALSE(s.typed.snRangeCheck) << c.name;
        EXPECT_FALSE(s.serial.range.found) << c.name;
        EXPECT_EQ(s.serial.range.start, "") << c.name;
        EXPECT_EQ(s.links.tolva.poNumber, "10000001") << c.name;  // the P/O still running
        EXPECT_EQ(rig.Recent(1), "#1: P2217A.DDC,#2: P2217D.DDC") << c.name;
        EXPECT_EQ(rig.ui.LogLines().back(), std::string(122, '-')) << c.name;
        // No load was committed: no "Select Model Code ...", no week dialog.
        for (int shown : rig.ui.dialogsShown) EXPECT_EQ(shown, kConfirm) << c.name;
    }
}

// The tables pass the files, the commit refuses them (a digital list that does not name the
// HDMI file, so that the table puts it on the analog port): the P/O's range, taken before the
// commit, goes with the change and so does the range check.
TEST(AutoModelChange, ACommitThatFailsLeavesTheRangeCheckOff) {
    ChangeRig rig;
    StationSetup setup;
    setup.jig = 1;
    ASSERT_TRUE(rig.Start(setup));
    Station& s = rig.S();
    rig.dir.Write("Isdigitalfile.txt", "P2217D.DDC\r\nS2421HD.DDC\r\n");
    rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
    ASSERT_TRUE(CheckPoInput(s, "10000005"));  // S2421HS-HDMI: S2421HH.DDC, range CN0XKA...
    EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeNg);
    EXPECT_TRUE(rig.ui.LogContains("[Load File Error]")) << rig.ui.log;
    EXPECT_FALSE(s.typed.snRangeCheck);
    EXPECT_FALSE(s.serial.range.found);
    EXPECT_EQ(s.serial.range.start, "");
    EXPECT_EQ(s.load.modelCodeText, "");
}

TEST(AutoModelChange, TheProductionDateFollowsThePoUnlessTheWeekIsFixedOrTheDateIsBroken) {
    {
        // "S/N & Week Fix": the week stays as the file has it, the date as the station has it.
        ChangeRig rig;
        StationSetup setup;
        setup.weekFix = true;
        ASSERT_TRUE(rig.Start(setup));
        rig.S().edid.productionDate = {2023, 1, 0, 2};
        rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
        ASSERT_TRUE(CheckPoInput(rig.S(), "10000001"));
        EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk) << rig.ui.log;
        EXPECT_EQ(rig.S().edid.productionDate.year, 2023);
        EXPECT_EQ(rig.S().edid.productionDate.day, 2);
    }
    for (const char* date : {"2024AB15", "20240231", "        "}) {
        // A garbled date is said and changes nothing; the change goes on.
        ChangeRig rig;
        ASSERT_TRUE(rig.Start());
        rig.dir.Write("po_model.dat", std::string("10000001  P2217H              ") + date +
                                          "CN0JVA000134             CN0JVA010034\n");
        rig.S().edid.productionDate = {2024, 6, 0, 11};
        rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
        ASSERT_TRUE(CheckPoInput(rig.S(), "10000001"));
        EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk) << date;
        EXPECT_TRUE(rig.ui.LogContains(std::string("[AutoModelChange] PO(10000001): the "
                                                   "production date (") +
                                       date + ") is not a date... the station's date is kept"))
            << rig.ui.log;
        EXPECT_EQ(rig.S().edid.productionDate.month, 6) << date;
        EXPECT_EQ(rig.Painted(field::kWeek), "24th of 2024") << date;
    }
}

// "Yes: Change Model Only": the week option of the commit is 2, so the operator picks the week.
TEST(AutoModelChange, ChangingTheModelOnlyAsksForTheWeek) {
    ChangeRig rig;
    StationSetup setup;
    setup.autoModelChange = 2;
    ASSERT_TRUE(rig.Start(setup));
    rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
    rig.ui.Answer(WeekInputDlg::kTemplateId,
                  {action::Select(WeekInputDlg::kCalendarId, "2024-06-11"), action::Click(kIdOk)});
    ASSERT_TRUE(CheckPoInput(rig.S(), "10000001"));
    EXPECT_EQ(rig.ui.dialogsShown, (std::vector<int>{kConfirm, WeekInputDlg::kTemplateId}));
    EXPECT_EQ(rig.ui.LastVerdict(), kVerdictFileChangeOk);
    EXPECT_EQ(rig.Painted(field::kWeek), "24th of 2024");
    EXPECT_TRUE(rig.S().typed.snRangeCheck);
}

// Korean menus: the change's own lines in Korean.
TEST(AutoModelChange, KoreanLinesAtKoreanMenus) {
    ChangeRig rig;
    StationSetup setup;
    setup.language = 0;
    ASSERT_TRUE(rig.Start(setup));
    rig.ui.Answer(kConfirm, {action::Click(kIdOk)});
    ASSERT_TRUE(CheckPoInput(rig.S(), "10000001"));
    EXPECT_TRUE(
        rig.ui.LogContains("[자동모델변경] 완료 !!! (10000001 : P2217H : P2217A.DDC,P2217D.DDC,)"))
        << rig.ui.log;
    ASSERT_TRUE(CheckPoInput(rig.S(), "99999999"));
    EXPECT_TRUE(
        rig.ui.LogContains("[자동모델변경] <po_model.dat> file에서 PO(99999999)를 찾을수 없음..."));
}

}  // namespace
}  // namespace orvane
