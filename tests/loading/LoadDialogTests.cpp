// The load dialog: layouts by jig, the buttons' file kinds and refusals, the 5-port jig's
// port choice by kind, the 2 DVI-I button, "&Next" and Cancel.
#include <gtest/gtest.h>

#include "edid/LoadEdidFileDlg.h"
#include "edid/LoadedPortSet.h"
#include "edid/Loader.h"
#include "edid/RecentFiles.h"
#include "tests/loading/LoadFixture.h"

namespace orvane::test {
namespace {

class LoadDialogTest : public LoadFixture {
  protected:
    // Replaces the dialog opened before, so a test that calls Open twice must go on with the newer
    // reference. The fixture's context, load state and recorded boxes carry over, which is why
    // tests clear ui.boxes or look at back().
    CLoadEdidFileDlg& Open(InterfaceType jig) {
        ctx.interfaceType = jig;
        dialog.emplace(ctx);
        dialog->OnInitDialog();
        return *dialog;
    }
    std::optional<CLoadEdidFileDlg> dialog;
};

// A port set is a hex number with one digit per port, port 1 leftmost: 0x10000 is port 1 and 0x1
// is port 5. So 0x10011 reads as "#1,4,5" and 0x01010 as ports 2 and 4.
TEST(PortSets, FourteenSetsWithTheirOptionsAndTexts) {
    ASSERT_EQ(PortSetTable().size(), 14u);
    EXPECT_EQ(FindPortSet(0x01010)->optionId, 1030);
    EXPECT_STREQ(FindPortSet(0x10011)->screenText, "#1,4,5");
    EXPECT_EQ(FindPortSetByOption(1035)->value, 0x01100u);
    // Options 1035 and 1028 share the value 0x01100, ports 2 and 3, so the value alone doesn't
    // tell which of the two buttons was used.
    EXPECT_EQ(FindPortSetByOption(1028)->value, 0x01100u);
    // The five ports together are not a set, and the lookup answers null for an unknown value;
    // callers have to check before using the result.
    EXPECT_EQ(FindPortSet(0x11111), nullptr);
    EXPECT_EQ(PortValue(1), 0x10000u);
    EXPECT_EQ(PortValue(5), 0x1u);
    // Compares addresses, not contents: two rows with the same option id would fail here, because
    // the lookup can return just one of them.
    for (const PortSetInfo& set : PortSetTable())
        EXPECT_EQ(FindPortSetByOption(set.optionId), &set);
}

TEST_F(LoadDialogTest, LayoutFollowsTheJig) {
    struct Case {
        InterfaceType jig;
        std::vector<int> disabled, hidden, usable;
    };
    const Case cases[] = {
        {InterfaceType::ZAR2055,
         {1023, 1027, 1028, 1032},
         {1181, 1182, 1183},
         {1021, 1022, 1026, 1035}},
        {InterfaceType::IR, {1023, 1027, 1028, 1032}, {1181, 1182, 1183}, {1021, 1022, 1026, 1035}},
        {InterfaceType::ZUV2058,
         {},
         {1182, 1183, 1024, 1025, 1029, 1033},
         {1021, 1023, 1028, 1032, 1035}},
        {InterfaceType::RAD2059,
         {},
         {1022, 1023, 1027, 1028, 1031, 1034},
         {1021, 1026, 1032, 1035}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.jig));
        // The surface outlives the dialogs, so its log is emptied to see what this opening writes:
        // a single line of 122 dashes.
        ui.log.clear();
        CLoadEdidFileDlg& d = Open(c.jig);
        EXPECT_EQ(d.Title(), "Load EDID File... What do you want to connect port no.....");
        for (int id : c.disabled) EXPECT_FALSE(d.Control(id)->enabled) << id;
        for (int id : c.hidden) EXPECT_FALSE(d.Control(id)->visible) << id;
        for (int id : c.usable) EXPECT_TRUE(d.Control(id)->visible && d.Control(id)->enabled) << id;
        EXPECT_FALSE(d.Control(CLoadEdidFileDlg::kNextId)->enabled);
        EXPECT_EQ(ui.LogLines(), std::vector<std::string>{std::string(122, '-')});
        for (int id : c.disabled) EXPECT_FALSE(d.Click(id));  // nothing to click
        // The requests are not cleared between the cases, so this also shows that no earlier jig
        // asked for a file.
        EXPECT_TRUE(ui.fileRequests.empty());
    }
    // The dialog left over from the loop is the last case, RAD2059, so these captions are the ones
    // of that jig.
    EXPECT_EQ(dialog->Control(1021)->caption, "&One EDID");
    EXPECT_EQ(dialog->Control(1026)->caption, "&Two EDID");
    EXPECT_EQ(dialog->Control(1032)->caption, "T&hree EDID");
}

// On this jig 1021 wants an analog file and 1022 a digital one. A wrong kind is shown in a box,
// repeated in the dialog log with a line end added, and leaves the option at 0, the name empty and
// "&Next" disabled.
TEST_F(LoadDialogTest, ThreePortButtonsRefuseTheWrongKind) {
    Write("D.DDC", {.kind = Kind::Digital});
    Write("A.DDC", {.kind = Kind::Analog});
    struct Case {
        MenuLanguage language;
        int button;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {MenuLanguage::English, 1021, "D.DDC", "[Load File Error] D.DDC is Digital File!"},
        {MenuLanguage::Korean, 1021, "D.DDC", "[파일 열기 실패] D.DDC는 Digital File입니다.!"},
        {MenuLanguage::English, 1022, "A.DDC",
         "[Load File Error] A.DDC is Not Digital File!  \r\n\t You have to select Digital File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ctx.edid.language = c.language;
        ui.boxes.clear();
        CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
        Choose(c.file);
        ASSERT_TRUE(d.Click(c.button));
        EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(d.LogText(), std::string(c.message) + "\r\n");
        EXPECT_EQ(d.OptionValue(c.button), 0);
        EXPECT_EQ(d.Names().analog, "");
        EXPECT_FALSE(d.NextEnabled());
    }
}

// The answers are queued before the click and used in the order the boxes are asked, analog first
// and digital second. The second title quotes the first pick, so it can be built only once that
// file is known.
TEST_F(LoadDialogTest, AnalogAndDigitalPairCommitsFromTheThreePortJig) {
    Write("A.DDC", {.kind = Kind::Analog});
    Write("D.DDC", {.kind = Kind::Digital});
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("A.DDC");
    Choose("D.DDC");
    ASSERT_TRUE(d.Click(1027));
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_EQ(ui.fileRequests[0].title, "1st Open Analog file ?");
    EXPECT_EQ(ui.fileRequests[0].filter, "Analog DDC File (*.ddc)|*.ddc||");
    EXPECT_EQ(ui.fileRequests[1].title, "1st Analog file: [A.DDC]... 2nd Open Digital file?");
    EXPECT_EQ(ui.fileRequests[1].filter, "Digital(DVI-2/HDMI) DDC File (*.ddc)|*.ddc||");
    EXPECT_EQ(ui.BoxTexts(),
              std::vector<std::string>{"[Load File] A.DDC is Analog File\r\n\tConnect to 1-Port"});
    EXPECT_EQ(d.OptionValue(1027), 1);
    // The text field shows the file picked last, not the analog one picked first.
    EXPECT_EQ(d.Control(1181)->text, "D.DDC");
    EXPECT_TRUE(d.NextEnabled());

    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kNextId));
    EXPECT_TRUE(d.Closed());
    EXPECT_EQ(d.Result(), DialogResult::Ok);
    // Port 1 is 0x10000 and port 3 is 0x00100, which gives 0x10100 together.
    EXPECT_EQ(loadedPortSet, 0x10100u);
    EXPECT_EQ(Row(1), "#1: A.DDC,#3: D.DDC");
    EXPECT_EQ(state.Slot(1).fileName, "A.DDC");
    // Slots follow the order of the files, not the ports: the digital file goes to port 3 but sits
    // in slot 2.
    EXPECT_EQ(state.Slot(2).fileName, "D.DDC");
    EXPECT_EQ(indicator, std::vector<bool>{false});
}

TEST_F(LoadDialogTest, ThreeFilesAtTheThreePortJig) {
    Write("A.DDC", {.kind = Kind::Analog});
    Write("D1.DDC", {.kind = Kind::Digital});
    Write("D2.DDC", {.kind = Kind::Digital});
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("A.DDC");
    Choose("D1.DDC");
    Choose("D2.DDC");
    ASSERT_TRUE(d.Click(1032));
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests[0].title, "1st Open Analog file?");
    EXPECT_EQ(ui.fileRequests[1].title, "First Analog file: [A.DDC]... 2nd Open Digital-1 file?");
    EXPECT_EQ(ui.fileRequests[1].filter, "Digital(DVI-1) DDC File (*.ddc)|*.ddc||");
    EXPECT_EQ(ui.fileRequests[2].title,
              "Analog file: [A.DDC], DVI-1 file: [D1.DDC]... 3rd Open DVI-2 file?");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kNextId));
    // With three files the recent row drops the extensions, unlike the rows for one pair, while
    // the slots keep the full names.
    EXPECT_EQ(Row(1), "#1: A,#2: D1,#3: D2");
    EXPECT_EQ(state.Slot(3).fileName, "D2.DDC");

    // The two digital files of 1028 must differ.
    CLoadEdidFileDlg& again = Open(InterfaceType::ZUV2058);
    Choose("D1.DDC");
    Choose("D1.DDC");
    ASSERT_TRUE(again.Click(1028));
    EXPECT_EQ(ui.fileRequests.back().title, "1st DVI-1 file: [D1.DDC]... 2nd Open Digital file?");
    EXPECT_EQ(ui.BoxTexts().back(),
              "[Load File] The same file name between Digital_1 and Digital_2... Error !!!");
    EXPECT_EQ(again.OptionValue(1028), 0);
}

// The one file would also be the wrong kind for the digital box, yet the last message is about the
// equal names. The refusal drops the analog name as well, though that pick was fine on its own.
TEST_F(LoadDialogTest, SameFileTwiceIsRefused) {
    Write("A.DDC", {.kind = Kind::Analog});
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("A.DDC");
    Choose("A.DDC");
    ASSERT_TRUE(d.Click(1026));
    EXPECT_EQ(ui.BoxTexts().back(),
              "[Load File] The same file name between Analog and Digital... Error !!!");
    EXPECT_EQ(d.OptionValue(1026), 0);
    EXPECT_EQ(d.Names().analog, "");
}

// Here the kind of a file decides its port: a digital file takes #2 and an HDMI file #4. The picks
// mark the ports as taken, and the port set is worked out from these marks when "&Next" is
// clicked.
TEST_F(LoadDialogTest, FivePortTwoEdidDigitalAndHdmiCommitsPortsTwoAndFour) {
    Write("D.DDC", {.kind = Kind::Digital});
    Write("H.DDC", {.kind = Kind::Hdmi});
    CLoadEdidFileDlg& d = Open(InterfaceType::RAD2059);
    Choose("D.DDC");
    Choose("H.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kTwoEdid));
    EXPECT_EQ(ui.fileRequests[0].title, "[Open] 1/2 For Two Model: ");
    EXPECT_EQ(ui.fileRequests[1].filter, "Analog,DVI or HDMI DDC File (*.ddc)|*.ddc||");
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{
                                 "[Load File] D.DDC is Digital File\r\n\t Connect to #2-Port",
                                 "[Load File] H.DDC is HDMI File\r\n\t Connect to #4-Port"}));
    EXPECT_TRUE(load.taken.dvi1 && load.taken.hdmi1);
    EXPECT_FALSE(load.taken.analog || load.taken.dvi2 || load.taken.hdmi2);
    // The options stay at 0 after the picks, because the button stands for a number of files and
    // not for a port set. "&Next" then sets 1030, whose set 0x01010 is 0x01000 for port 2 plus
    // 0x00010 for port 4.
    for (int id = 1021; id <= 1034; ++id) EXPECT_EQ(d.OptionValue(id), 0) << id;

    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kNextId));
    EXPECT_EQ(d.OptionValue(1030), 1);
    EXPECT_EQ(d.Result(), DialogResult::Ok);
    EXPECT_EQ(loadedPortSet, 0x01010u);
    EXPECT_EQ(Row(1), "#2: D.DDC,#4: H.DDC");
    EXPECT_EQ(load.texts.portText, "#2,4");
}

// A second analog file has no port left, so the whole selection is dropped, the first file
// included. The dialog log keeps the line of the first file and adds the cancel line; the error
// text itself appears in the box but not in that log.
TEST_F(LoadDialogTest, FivePortTwoAnalogFilesAreCanceled) {
    Write("A.DDC", {.kind = Kind::Analog});
    Write("B.DDC", {.kind = Kind::Analog});
    CLoadEdidFileDlg& d = Open(InterfaceType::RAD2059);
    Choose("A.DDC");
    Choose("B.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kTwoEdid));
    EXPECT_EQ(ui.BoxTexts().back(), "[Load File] The Analog file is already Selected ...ERROR !!!");
    EXPECT_EQ(
        d.LogText(),
        "[Load File] A.DDC is Analog File\r\n\tConnect to 1-Port\r\n[Load File] Canceled...\r\n");
    EXPECT_FALSE(load.taken.analog);
    EXPECT_EQ(d.Names().analog, "");
    EXPECT_FALSE(d.NextEnabled());
}

TEST_F(LoadDialogTest, EveryButtonStartsAFreshSelection) {
    Write("D.DDC", {.kind = Kind::Digital});
    Write("E.DDC", {.kind = Kind::Digital});
    CLoadEdidFileDlg& d = Open(InterfaceType::RAD2059);
    Choose("D.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kOneEdid));
    Choose("E.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kOneEdid));
    // The second digital file gets #2 again, which shows that the click released the port D.DDC
    // had taken. Without that reset #2 would still be occupied by the first selection.
    EXPECT_EQ(ui.BoxTexts().back(), "[Load File] E.DDC is Digital File\r\n\t Connect to #2-Port");
    EXPECT_EQ(d.Names().dvi1, "E.DDC");
    EXPECT_FALSE(load.taken.dvi2);

    // Whatever was taken before, a button whose first box is cancelled leaves nothing chosen
    // and "&Next" enabled.
    const struct {
        InterfaceType jig;
        std::vector<int> buttons;
    } jigs[] = {{InterfaceType::ZUV2058, {1021, 1022, 1023, 1026, 1027, 1028, 1032, 1035}},
                {InterfaceType::RAD2059, {1021, 1026, 1032, 1035}}};
    for (const auto& jig : jigs) {
        for (int button : jig.buttons) {
            SCOPED_TRACE(button);
            CLoadEdidFileDlg& fresh = Open(jig.jig);
            // The five marks are set by hand so that a button that forgets to clear them before
            // its first box is caught, even when the operator picks nothing.
            load.taken = {true, true, true, true, true};
            Choose("");
            ASSERT_TRUE(fresh.Click(button));
            EXPECT_FALSE(load.taken.analog || load.taken.dvi1 || load.taken.dvi2 ||
                         load.taken.hdmi1 || load.taken.hdmi2);
            EXPECT_TRUE(fresh.NextEnabled());
        }
    }
}

// The maker and product of both files match the table row with the remark 2DVI_I. The one-file
// button turns such a file away, and the 2 DVI-I button takes the pair whatever their video input:
// P is analog and Q digital, yet they become dvi1 and dvi2.
TEST_F(LoadDialogTest, TwoDviModelFileNeedsTheTwoDviButton) {
    Write("P.DDC", {.kind = Kind::Analog, .product = kTwoDviProduct});
    Write("Q.DDC", {.kind = Kind::Digital, .product = kTwoDviProduct});
    CLoadEdidFileDlg& d = Open(InterfaceType::ZAR2055);
    Choose("P.DDC");
    ASSERT_TRUE(d.Click(1021));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(
        ui.boxes[0].text.starts_with("ERROR !!!\r\n\r\n[Load File] One(Both) of these file"));
    EXPECT_TRUE(ui.LogContains("If You want 2 DVI-I, Select 2 DVI-I button"));
    EXPECT_EQ(d.OptionValue(1021), 0);
    EXPECT_EQ(d.Names().analog, "");
    EXPECT_FALSE(d.NextEnabled());

    // The same dialog is used on after the refusal, so the old box is cleared to leave just those
    // of the second click.
    ui.boxes.clear();
    Choose("P.DDC");
    Choose("Q.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kTwoDviButton));
    // The model notice appears once per file, while the analog notice comes between them for P.DDC
    // alone.
    EXPECT_EQ(ui.BoxTexts(),
              (std::vector<std::string>{
                  "[Load File] One(Both) of these file is(are) selected for 2 DVI-I model",
                  "[Load File] P.DDC is Analog File",
                  "[Load File] One(Both) of these file is(are) selected for 2 DVI-I model"}));
    EXPECT_EQ(d.OptionValue(1028), 1);
    EXPECT_TRUE(d.TwoDviMode());
    EXPECT_EQ(d.Names().dvi1, "P.DDC");
    EXPECT_EQ(d.Names().dvi2, "Q.DDC");

    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kNextId));
    EXPECT_EQ(d.Result(), DialogResult::Ok);
    // Both names carry the mark #23 in the row, where an ordinary pair has one port number per
    // file. The set is still 0x01100, ports 2 and 3.
    EXPECT_EQ(Row(1), "#23:P.DDC,#23:Q.DDC");
    EXPECT_EQ(loadedPortSet, 0x01100u);
    EXPECT_TRUE(model.twoDviLoaded);
    EXPECT_EQ(load.texts.saveKindText, "EEPROM(2DVII)");
    EXPECT_EQ(indicator, std::vector<bool>{true});
}

// A.DDC has the default product 0x1234, which is not in the model table, so nothing marks it as a
// 2 DVI-I file. The mode must stay off after the refusal, or a later selection would be treated as
// such a pair.
TEST_F(LoadDialogTest, TwoDviButtonRefusesOtherModels) {
    Write("A.DDC", {.kind = Kind::Analog});
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("A.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kTwoDviButton));
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{
                                 "ERROR !!!\r\n[Load File] A.DDC isn't file for 2 DVI-I model"});
    EXPECT_EQ(d.LogText(), "");  // a box only
    EXPECT_FALSE(d.TwoDviMode());
    EXPECT_FALSE(d.NextEnabled());
}

// The text holds three bytes where an image needs at least 128. The click itself refuses it, so
// the operator doesn't have to reach "&Next" to learn of it.
TEST_F(LoadDialogTest, UnreadableFileIsRefusedAtOnce) {
    dir.Write("S.DDC", "00FFFF");  // far too short
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("S.DDC");
    ASSERT_TRUE(d.Click(1021));
    EXPECT_EQ(ui.BoxTexts(),
              std::vector<std::string>{"[Load File Error] S.DDC can't be read as a DDC file!"});
    EXPECT_EQ(d.OptionValue(1021), 0);
}

// A cancelled box leaves "&Next" enabled, so the click on it has to check for an empty selection
// itself. It then warns and keeps the dialog open.
TEST_F(LoadDialogTest, NextWithoutAFileWarnsAndCancelCloses) {
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("");
    ASSERT_TRUE(d.Click(1026));  // box cancelled: "&Next" usable, nothing chosen
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kNextId));
    EXPECT_FALSE(d.Closed());
    EXPECT_EQ(d.LogText(), "[Load] No selected DATA_FILE....  WARNING!!!!\r\n");
    EXPECT_EQ(ui.LogLines().back(), "[Load] No selected DATA_FILE....  WARNING!!!!");
    EXPECT_EQ(d.LastName(), "[Load] No selected DATA_FILE....  WARNING!!!!");

    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kCancelId));
    EXPECT_TRUE(d.Closed());
    EXPECT_EQ(d.Result(), DialogResult::Cancel);
    const auto lines = ui.LogLines();
    // Cancel writes two lines, its message and then the row of dashes, so the message is the last
    // but one.
    EXPECT_EQ(lines[lines.size() - 2], "[Load] The File....  Cancel !!!");
    EXPECT_EQ(lines.back(), std::string(122, '-'));
    EXPECT_FALSE(d.Click(1021));  // closed
    EXPECT_EQ(Row(1), "");
}

// The buttons read the picked files into the slots to test them. A dialog that loads nothing
// (Cancel, a cancelled model code) leaves the model loaded before as it was: its images, the
// size and marker the write goes by, and a load still valid after an unreadable pick.
TEST_F(LoadDialogTest, PicksThatAreNotLoadedLeaveTheLoadedModel) {
    Write("A.DDC", {.kind = Kind::Analog, .marker = true});
    Write("D.DDC", {.kind = Kind::Digital});
    Write("H.DDC", {.kind = Kind::Hdmi});
    dir.Write("S.DDC", "00FFFF");
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#2 -------", false));
    // A copy by value, taken after the load and before the dialogs. The picks write to state, and
    // the comparison needs the contents from before them.
    const EdidState loaded = state;
    const auto expectLoadedModel = [&] {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            EXPECT_EQ(state.Slot(slot).fileImage, loaded.Slot(slot).fileImage) << slot;
            EXPECT_EQ(state.Slot(slot).imageSize, loaded.Slot(slot).imageSize) << slot;
        }
        EXPECT_EQ(state.mcuMarker, loaded.mcuMarker);
        EXPECT_TRUE(state.fileValid);
    };

    // S.DDC comes first to upset the valid flag, then D and H overwrite slots. H has 256 bytes, so
    // a slot not put back would also show in its image size, not just in its bytes.
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("S.DDC");
    ASSERT_TRUE(d.Click(1021));  // refused, the dialog stays open
    Choose("D.DDC");
    Choose("H.DDC");
    ASSERT_TRUE(d.Click(1028));
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kCancelId));
    expectLoadedModel();

    // The hook answers false, as when the operator cancels the model code. "&Next" then ends with
    // Cancel although two files were picked, and this path must restore the model just as the
    // Cancel button does.
    ctx.selectModelCode = [](const std::string&) { return false; };
    CLoadEdidFileDlg& again = Open(InterfaceType::ZUV2058);
    Choose("D.DDC");
    Choose("H.DDC");
    ASSERT_TRUE(again.Click(1028));
    ASSERT_TRUE(again.Click(CLoadEdidFileDlg::kNextId));
    EXPECT_EQ(again.Result(), DialogResult::Cancel);
    expectLoadedModel();
}

// The box starts in the folder current at the click, and the pick then moves the current folder to
// models. The name is kept without its folder, so committing depends on that move having happened.
TEST_F(LoadDialogTest, FolderBrowsedToStaysCurrent) {
    Write("models/A.DDC", {.kind = Kind::Analog});
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    Choose("models/A.DDC");
    ASSERT_TRUE(d.Click(1021));
    EXPECT_EQ(ui.fileRequests[0].initialDir, dir.Path().string());
    EXPECT_EQ(load.currentFolder, dir / "models");
    EXPECT_EQ(d.Names().analog, "A.DDC");
    ASSERT_TRUE(d.Click(CLoadEdidFileDlg::kNextId));
    EXPECT_EQ(d.Result(), DialogResult::Ok);  // the entry's bare name is found there
}

// With 256 lines in the log the next append empties it first, so the new text stands alone. With
// 255 lines it is simply added, and the old lines stay at the front. The flag adds a line end:
// true gives "line" plus CR LF, false leaves the text as it is.
TEST_F(LoadDialogTest, DialogLogEmptiesPastTwoHundredFiftyFiveLines) {
    CLoadEdidFileDlg& d = Open(InterfaceType::ZUV2058);
    for (int i = 0; i < 256; ++i) d.AppendDialogLog("line", true);
    d.AppendDialogLog("two\r\nlines", false);
    EXPECT_EQ(d.LogText(), "two\r\nlines");
    CLoadEdidFileDlg& e = Open(InterfaceType::ZUV2058);
    for (int i = 0; i < 255; ++i) e.AppendDialogLog("line", true);
    e.AppendDialogLog("kept", true);
    EXPECT_EQ(e.LogText().substr(0, 6), "line\r\n");
}

}  // namespace
}  // namespace orvane::test
