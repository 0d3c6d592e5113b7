// The station's TOLVA link end to end: a station over the simulated jig, its TOLVA line on a
// pseudo-terminal to the simulated TOLVA PC, driven by the cycle's two TOLVA calls and the bus
// step of the cycle.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "serials/SequenceDlg.h"
#include "serials/SequenceDlgLogic.h"
#include "station/Commands.h"
#include "station/Environment.h"
#include "station/InputPath.h"
#include "station/RepaintTable.h"
#include "station/TolvaCalls.h"
#include "tests/station_links/LinkRig.h"

namespace orvane::test {
namespace {

constexpr const char* kDell256 = "LHWDEL41F43D6C.ddc";

// The TOLVA line is on COM2, where LinkRig::Start maps the peer, with replies switched on. Station
// "0" writes units and "1" reads them; interface type 2 is the wired jig, so no infrared peer is
// needed.
std::string WriteStation(TolvaHardware hardware, const char* station = "0") {
    return SettingLines({{kStationTypeKey, station},
                         {kTolvaHardwareKey, std::to_string(static_cast<int>(hardware))},
                         {kTolvaPortKey, "2"},
                         {kTolvaReplyKey, "1"},
                         {kInterfaceKey, "2"}});
}

// A field that was never painted gives a text of its own, so a comparison fails with a readable
// message and no null paint is dereferenced.
std::string Painted(const LinkRig& rig, int field) {
    const ScriptedSurface::Paint* p = rig.ui.LastPaint(field);
    return p ? p->text : "<not painted>";
}

// The old line's messages carry the time stamp of the moment they were framed.
bool StampedOnce(const std::string& text, const std::string& message) {
    // The stamp is 16 characters: a colon, eight digits, a colon and six digits. The size check
    // below counts on that number, so a second stamp or a missing one fails: a 10-character unit
    // label must arrive as 26 characters.
    static const std::regex stamp(":1[0-9]{6}[1-7]:[0-9]{6}");
    return text.size() == message.size() + 16 && text.rfind(message, 0) == 0 &&
           std::regex_match(text.substr(message.size()), stamp);
}

// Each pass builds its own rig, so the counter, the peer's log and the unsent queue start empty
// for both kinds of line.
TEST(StationTolva, AWriteStationScansItsPoAndReportsTwoUnitsOnBothLines) {
    for (TolvaHardware hardware : {TolvaHardware::NewRs232, TolvaHardware::OldRs422}) {
        const bool old = hardware == TolvaHardware::OldRs422;
        SCOPED_TRACE(old ? "old line" : "new line");
        LinkRig rig;
        rig.StartTolvaPeer(hardware);
        ASSERT_TRUE(rig.Start(WriteStation(hardware)));
        Station& st = rig.S();
        EXPECT_TRUE(rig.ui.LogContains("[Port Open] TOLVA Port: (2,9600,N,8,2) [ OK ]\r\n"))
            << rig.ui.log;
        // Only the old RS-422 line runs with RTS handshaking; the port settings in the log line
        // above are the same for both.
        EXPECT_EQ(st.links.tolvaLine.Handshaking(), old ? kHandshakeRts : kHandshakeNone);
        ASSERT_TRUE(st.typed.tolvaInUse);
        EXPECT_TRUE(st.screen.TolvaPanelVisible());
        // The sample is loaded as buyer 5, so the 6 expected after the P/O label can only come
        // from handling that label.
        rig.LoadSample(kDell256, 5);

        // The P/O label: sent, answered with its range, which the range check and the screen
        // take; its 'H' switches DELL to DELL(K).
        ASSERT_TRUE(TolvaCheckLabel(st, kPo)) << rig.ui.log;
        EXPECT_EQ(st.lastTolvaLabel, kPo);
        EXPECT_EQ(st.serial.range.start, kPoStart);
        EXPECT_EQ(st.serial.range.end, kPoEnd);
        EXPECT_EQ(Painted(rig, field::kTolvaValue1), kPoStart);
        EXPECT_EQ(Painted(rig, field::kTolvaValue2), kPoEnd);
        EXPECT_EQ(st.serial.buyerIndex, 6);

        for (const char* unit : {"CN00H00150", "CN00H00151"}) {
            // The false result tells the caller that the label was not consumed as a P/O, so the
            // unit still has to be written and then reported. WriteUnit puts the label in the
            // input buffer, which the read station's test fills by hand before each report.
            EXPECT_FALSE(TolvaCheckLabel(st, unit)) << "a unit's label is not TOLVA's";
            ASSERT_TRUE(rig.WriteUnit(unit)) << rig.ui.log;
            TolvaReportUnit(st);
        }
        EXPECT_EQ(rig.Port1Eeprom(256), rig.sample) << "both units written";
        // The P/O label counts as a message too: one P/O and two units make three. The first
        // number counts the messages that got through and the second those attempted; with a line
        // that does not open, one report shows [000/001].
        EXPECT_EQ(st.screen.TolvaCounter(), "[003/003]");
        EXPECT_TRUE(st.screen.TolvaHighlight()) << "the last report was answered OK";
        // A reported unit is painted padded with spaces to 16 characters, unlike the P/O's end
        // serial, which was painted in this same field without padding.
        EXPECT_EQ(Painted(rig, field::kTolvaValue2), "CN00H00151      ");
        EXPECT_TRUE(st.serial.unitSerialText.empty());

        bool whole = false;
        const std::vector<std::string> got = rig.TolvaReceived(&whole);
        EXPECT_TRUE(whole) << "header, length, '#', XOR and trailer, or STX .. ETX";
        const std::vector<std::string> sent = {kPo, "CN00H00150", "CN00H00151"};
        ASSERT_EQ(got.size(), sent.size());
        // On the old line each text ends in the time it was framed, which the test cannot know, so
        // only its form is checked. On the new line the text must match exactly.
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (old)
                EXPECT_TRUE(StampedOnce(got[i], sent[i])) << got[i];
            else
                EXPECT_EQ(got[i], sent[i]);
        }
    }
}

// A read station sends the P/O label when it is scanned and once more ahead of the first unit
// reported. That report clears lastTolvaLabel, so the second unit goes out alone and the peer sees
// four messages: P/O, P/O, unit, unit.
TEST(StationTolva, AReadStationReportsItsLabelOnceWithTheUnitAndNothingAfterDisconnect) {
    LinkRig rig;
    rig.StartTolvaPeer(TolvaHardware::NewRs232);
    ASSERT_TRUE(rig.Start(WriteStation(TolvaHardware::NewRs232, "1")));
    Station& st = rig.S();
    rig.LoadSample(kDell256, 5);

    ASSERT_TRUE(TolvaCheckLabel(st, kPo));
    st.inputBuffer = "CN00H00150";
    TolvaReportUnit(st);
    EXPECT_EQ(st.lastTolvaLabel, "") << "reported with its unit";
    st.inputBuffer = "CN00H00151";
    TolvaReportUnit(st);
    EXPECT_EQ(rig.TolvaReceived(),
              (std::vector<std::string>{kPo, kPo, "CN00H00150", "CN00H00151"}));

    // Rework: nothing reaches TOLVA, and a P/O label is not taken as one.
    ASSERT_EQ(ExecuteCommand(st, CommandId::DisConnect), CommandResult::Done);
    EXPECT_FALSE(TolvaCheckLabel(st, kPo));
    EXPECT_EQ(st.lastTolvaLabel, "");
    st.inputBuffer = "CN00H00152";
    TolvaReportUnit(st);
    // The peer's log still holds the four messages from before the disconnect, so an unchanged
    // count shows that neither the label nor the unit was sent.
    EXPECT_EQ(rig.TolvaReceived().size(), 4u);
}

// The P/O runs from CN00H00100 to CN00H00200, so 00300 lies past its end and 00050 before its
// start. Each opens the sequence dialog once.
TEST(StationTolva, AUnitOutsideThePoRangeGoesOutOnlyAfterTheOperatorsYes) {
    LinkRig rig;
    rig.StartTolvaPeer(TolvaHardware::NewRs232);
    ASSERT_TRUE(rig.Start(WriteStation(TolvaHardware::NewRs232)));
    Station& st = rig.S();
    rig.LoadSample(kDell256, 5);
    ASSERT_TRUE(TolvaCheckLabel(st, kPo));

    // Past the end: mode 3. A scanner's Return presses nothing; No refuses it.
    std::vector<DialogField> shown;
    // The handler runs inside TolvaReportUnit, while the dialog is up. It copies the fields for
    // the check after the call, and shows that Return leaves the dialog open, so the Return a
    // scanner sends after a label cannot confirm an out-of-range unit.
    rig.ui.dialogs[kSequenceDlgTemplate] = [&](DialogLogic& d) {
        // The label step's sequence dialog, which the window draws as such.
        EXPECT_NE(dynamic_cast<SequenceDlgLogic*>(&d), nullptr);
        shown = d.Fields();
        EXPECT_FALSE(d.Act(action::Key("Return")).closed);
        return d.Act(action::Click(kIdCancel)).result;
    };
    st.inputBuffer = "CN00H00300";
    TolvaReportUnit(st);
    EXPECT_EQ(shown,
              (std::vector<DialogField>{{std::to_string(kSeqTitle), "Check Serial No.: PO Over!!"},
                                        {"PO: End S/N", kPoEnd},
                                        {"Current S/N", "CN00H00300"},
                                        {"Buttons", "Yes | No"}}));
    EXPECT_TRUE(rig.ui.LogContains("[TOLVA] Canceled to send TOLVA !!!\r\n"));

    // Before the start: mode 4, taken with Y.
    rig.ui.dialogs.clear();
    // The handler above is cleared first, so that this scripted answer serves the second dialog.
    rig.ui.Answer(kSequenceDlgTemplate, {action::Key("Y")});
    st.inputBuffer = "CN00H00050";
    TolvaReportUnit(st);
    EXPECT_EQ(rig.ui.dialogsShown, (std::vector<int>{kSequenceDlgTemplate, kSequenceDlgTemplate}));
    // The refused CN00H00300 is missing from the peer's log, while the accepted unit follows the
    // P/O directly.
    EXPECT_EQ(rig.TolvaReceived(), (std::vector<std::string>{kPo, "CN00H00050"}));
}

// The screen and the dialogs belong to the user-interface thread: a report made on another
// thread pumps nothing, posts the panel, and cannot ask about an out-of-range unit.
TEST(StationTolva, OffTheUserInterfaceThreadThePanelIsPostedAndNothingIsPumped) {
    LinkRig rig;
    // The P/O's reply comes late, so that the station surely waits for it.
    rig.StartTolvaPeer(TolvaHardware::NewRs232,
                       {"--fault", "late", "--fault-times", "1", "--late-ms", "300"});
    ASSERT_TRUE(rig.Start(WriteStation(TolvaHardware::NewRs232)));
    Station& st = rig.S();
    rig.LoadSample(kDell256, 5);
    // The counts are taken just before each step, because starting the station and loading the
    // sample may pump as well.
    int pumps = rig.ui.pumps;
    ASSERT_TRUE(TolvaCheckLabel(st, kPo));
    EXPECT_GT(rig.ui.pumps, pumps) << "the wait for the reply keeps the screen alive";

    pumps = rig.ui.pumps;
    const std::string counter = st.screen.TolvaCounter();
    // The thread is joined before anything is checked, so the station is never used from two
    // threads at once. The first unit is in range and is sent; the second would need the
    // operator's answer.
    std::thread worker([&st] {
        st.inputBuffer = "CN00H00150";
        TolvaReportUnit(st);
        st.inputBuffer = "CN00H00300";  // past the P/O's end
        TolvaReportUnit(st);
    });
    worker.join();
    EXPECT_EQ(rig.ui.pumps, pumps);
    EXPECT_EQ(st.screen.TolvaCounter(), counter) << "posted, not yet shown";
    // With no dialog possible off the user-interface thread, the out-of-range unit is treated as
    // refused, with the same log line as an operator's No.
    EXPECT_TRUE(rig.ui.dialogsShown.empty());
    EXPECT_TRUE(rig.ui.LogContains("[TOLVA] Canceled to send TOLVA !!!\r\n"));
    // Running the posted work on the test's thread brings the panel up to date. The counter shows
    // two messages, the P/O and the unit in range; the canceled unit is not counted.
    rig.ui.RunPosted();
    EXPECT_EQ(st.screen.TolvaCounter(), "[002/002]");
    EXPECT_EQ(Painted(rig, field::kTolvaValue2), "CN00H00150      ");
    EXPECT_EQ(rig.TolvaReceived(), (std::vector<std::string>{kPo, "CN00H00150"}));
}

// Messages that TOLVA has not answered outlive the station in a queue file. The file must be in
// place before Start, which reads it and announces what it found.
TEST(StationTolva, ReportsAPreviousRunLeftUnsentGoOutFirst) {
    LinkRig rig;
    // The queue file of a run that ended before TOLVA answered: "UNIT01" for the new line.
    rig.dir.Write(kTolvaQueueFile, "# TOLVA messages not sent yet\n0 02554E4954303103\n");
    rig.StartTolvaPeer(TolvaHardware::NewRs232);
    ASSERT_TRUE(rig.Start(WriteStation(TolvaHardware::NewRs232)));
    Station& st = rig.S();
    const std::size_t carried = rig.ui.log.find(
        "[TOLVA] 1 unsent message(s) carried over from the last run: they are sent first.\r\n");
    ASSERT_NE(carried, std::string::npos) << rig.ui.log;
    // The queue is read before the line opens, so the carried-over message is announced ahead of
    // the port's own log line.
    EXPECT_LT(carried, rig.ui.log.find("[Port Open] TOLVA Port:"));
    EXPECT_TRUE(rig.TolvaReceived().empty()) << "nothing goes out before the next send";

    rig.LoadSample(kDell256, 5);
    // The next report triggers the sending: the old message goes out first and the new one after
    // it, which keeps the order in which they were made.
    st.inputBuffer = "UNIT0002";
    TolvaReportUnit(st);
    EXPECT_EQ(rig.TolvaReceived(), (std::vector<std::string>{"UNIT01", "UNIT0002"}));
    EXPECT_EQ(st.links.tolva.Queue().Pending(), 0);
    // An unsent entry is a line beginning with "0 ". The file is searched as well as the queue in
    // memory, since an entry left there would be sent again by the next run.
    EXPECT_EQ(rig.dir.Read(kTolvaQueueFile).find("\n0 "), std::string::npos) << "none kept";
}

// A TOLVA line that cannot be opened does not fail the start. The panel stays visible, and a
// report then shows the unit in the first value field and the failure in the second.
TEST(StationTolva, ALineThatDoesNotOpenLeavesTheStationRunningAndSaysSo) {
    LinkRig rig;  // COM2 leads nowhere
    ASSERT_TRUE(rig.Start(WriteStation(TolvaHardware::NewRs232)));
    Station& st = rig.S();
    EXPECT_TRUE(
        rig.ui.LogContains("[Port Open Error] TOLVA Port: Check Com Port(2), 9600,N,8,2\r\n"));
    EXPECT_TRUE(st.screen.TolvaPanelVisible());
    rig.LoadSample(kDell256, 5);
    st.inputBuffer = "CN00H00150";
    TolvaReportUnit(st);
    EXPECT_TRUE(rig.ui.LogContains("[TOLVA] Fail....Can't Send data.......\r\n"));
    EXPECT_EQ(Painted(rig, field::kTolvaValue1), "CN00H00150");
    EXPECT_EQ(Painted(rig, field::kTolvaValue2), "TOLVA not Connect.");
    EXPECT_EQ(st.screen.TolvaCounter(), "[000/001]");
    // The failed report counts as attempted but not as sent, and its message stays queued, so it
    // is not lost when the line is down.
    EXPECT_EQ(st.links.tolva.Queue().Pending(), 1) << "kept for the next send";
}

TEST(StationPorts, TheScannerPageSaveClosesAndReopensTheLinesWithTheNewHardware) {
    LinkRig rig;
    rig.StartTolvaPeer(TolvaHardware::NewRs232);
    ASSERT_TRUE(rig.Start(WriteStation(TolvaHardware::NewRs232)));
    Station& st = rig.S();
    ASSERT_TRUE(st.links.tolvaLine.IsOpen());
    // The log is emptied so that the closing lines can be expected at its very beginning, position
    // 0.
    rig.ui.log.clear();

    CEnvironment sheet(st);
    sheet.ActivatePage(1);
    CSystemComportDlg& page = sheet.Comport();
    // The peer still speaks for the new line, which does not matter here: no message is sent, and
    // only the reopened port and its handshaking are checked.
    page.Select(CSystemComportDlg::kConnectionTypeId, 1);  // the old RS-422 line
    page.Select(CSystemComportDlg::kTolvaPortId, 2);
    page.Select(CSystemComportDlg::kTolvaReplyId, 1);
    ASSERT_TRUE(page.Save());
    // Both lines are logged as closed, even the infrared one, which has port 0 because none is
    // configured.
    const std::string close =
        "[Port Close] TOLVA Port: (2,9600,N,8,2)\r\n"
        "[Port Close] IR Port: (0,9600,N,8,1)\r\n";
    const std::string open = "[Port Open] TOLVA Port: (2,9600,N,8,2) [ OK ]\r\n";
    const std::size_t save = rig.ui.log.find("[Save] System Info.:");
    ASSERT_NE(save, std::string::npos) << rig.ui.log;
    // The order is close, save, open: the old lines are released before the settings are stored,
    // and the port opens only afterwards, with the new handshaking.
    EXPECT_EQ(rig.ui.log.find(close), 0u) << rig.ui.log;
    EXPECT_GT(rig.ui.log.find(open), save) << rig.ui.log;
    EXPECT_TRUE(st.links.tolvaLine.IsOpen());
    EXPECT_EQ(st.links.tolvaLine.Handshaking(), kHandshakeRts);
    EXPECT_TRUE(st.typed.tolvaInUse);
}

// The TOLVA hardware type counts only above 0: a hand-edited -1 is no TOLVA, at start-up, for
// Auto Count and after a Save of the Scanner page.
TEST(StationPorts, AHandEditedNegativeTolvaTypeIsNoTolva) {
    LinkRig rig;
    // A port number is set on purpose, so that only the hardware type can be what turns TOLVA off.
    ASSERT_TRUE(rig.Start(
        SettingLines({{kStationTypeKey, "0"}, {kTolvaHardwareKey, "-1"}, {kTolvaPortKey, "2"}})));
    Station& st = rig.S();
    EXPECT_FALSE(st.typed.tolvaInUse);
    EXPECT_FALSE(st.screen.TolvaPanelVisible());
    EXPECT_FALSE(CommandEnabled(st, CommandId::AutoCount));
    EXPECT_EQ(ExecuteCommand(st, CommandId::AutoCount), CommandResult::Disabled);
    EXPECT_FALSE(TolvaCheckLabel(st, kPo));

    CEnvironment sheet(st);
    sheet.ActivatePage(1);
    ASSERT_TRUE(sheet.Comport().Save()) << (rig.ui.boxes.empty() ? "" : rig.ui.boxes[0].text);
    // Saving keeps the -1 as it was and does not turn it into 0, so code that asks whether TOLVA
    // is in use must test for a type above 0, not for one other than 0.
    EXPECT_EQ(static_cast<int>(st.typed.tolvaHardware), -1);
    EXPECT_FALSE(st.typed.tolvaInUse);
    EXPECT_FALSE(st.screen.TolvaPanelVisible());
}

// The same units through the operator's input path: the input cycle's TOLVA steps.
TEST(StationTolva, ScannedPoAndTwoUnitsThroughTheInputCycle) {
    for (TolvaHardware hardware : {TolvaHardware::NewRs232, TolvaHardware::OldRs422}) {
        LinkRig rig;
        rig.StartTolvaPeer(hardware);
        ASSERT_TRUE(rig.Start(WriteStation(hardware)));
        Station& st = rig.S();
        rig.LoadSample("LHWGSM5A3A6862.ddc", 0);  // BASIC: any label, nothing stamped
        // Labels go in one character at a time, as from a scanner, and the closing Return ends the
        // input. The cycle then runs within that last call, so the results can be checked as soon
        // as scan returns.
        auto scan = [&st](const std::string& text) {
            for (char c : text) FeedKeyboard(st, static_cast<unsigned char>(c));
            FeedKeyboard(st, '\r');
        };
        // The cycle itself recognizes the P/O label: the range and both panel fields are filled
        // without a direct call to TolvaCheckLabel.
        scan(kPo);
        EXPECT_EQ(st.serial.range.start, kPoStart);
        EXPECT_EQ(Painted(rig, field::kTolvaValue1), kPoStart);
        EXPECT_EQ(Painted(rig, field::kTolvaValue2), kPoEnd);
        scan("CN00H00150");
        scan("CN00H00151");
        EXPECT_EQ(rig.ui.verdicts.back(), 1) << rig.ui.log;  // DDC OK
        const std::vector<std::string> got = rig.TolvaReceived();
        // Exactly three messages: the cycle sends the P/O and each unit once. The count is
        // asserted first because the loop below indexes the list.
        ASSERT_EQ(got.size(), 3u) << rig.ui.log;
        const std::vector<std::string> sent = {kPo, "CN00H00150", "CN00H00151"};
        for (std::size_t i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(hardware == TolvaHardware::OldRs422 ? StampedOnce(got[i], sent[i])
                                                            : got[i] == sent[i])
                << got[i];
    }
}

}  // namespace
}  // namespace orvane::test
