// The two EDID viewers as the station opens them: DDC Information and View HexEDID over the
// Station's slots, serial numbers and colour check, answered through the operator surface.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "edid/DdcInfoDlg.h"
#include "edid/EdidBasic.h"
#include "edid/HexViewDlg.h"
#include "serials/SerialDisplayText.h"
#include "station/Commands.h"
#include "station/ViewerDialogs.h"
#include "tests/edid_viewers/Samples.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

using Lines = std::vector<std::string>;

// What a dialog showed when the operator closed it.
struct Seen {
    DdcInfoContent info;
    HexViewContent hex;
};

class Viewers : public ::testing::Test {
  protected:
    void SetUp() override {
        test::LoadSample(S().edid.Slot(1), "LHWDEL41F43D6C.ddc");
        S().edid.fileLoaded = true;
    }
    Station& S() { return rig.S(); }
    void LoadSlot2() { test::LoadSample(S().edid.Slot(2), "LHWCPQ28262635.ddc"); }

    // Runs the command with the actions given; keeps what the dialog showed at the end.
    Seen Run(CommandId command, int templateId, std::vector<DialogAction> actions) {
        Seen seen;
        rig.ui.dialogs[templateId] = [&seen, actions](DialogLogic& logic) {
            DialogResult result = DialogResult::Cancel;
            for (const DialogAction& a : actions) {
                const ActionOutcome outcome = logic.Act(a);
                EXPECT_TRUE(outcome.taken) << "refused: control " << a.control;
                if (outcome.closed) {
                    result = outcome.result;
                    break;
                }
            }
            if (auto* info = dynamic_cast<CDdcInfoDlg*>(&logic)) seen.info = info->Content();
            if (auto* hex = dynamic_cast<CHexViewDlg*>(&logic)) seen.hex = hex->Content();
            return result;
        };
        EXPECT_EQ(ExecuteCommand(S(), command), CommandResult::Done);
        return seen;
    }

    test::StationRig rig{true};
};

TEST_F(Viewers, BothCommandsAreWiredAndEnabled) {
    for (CommandId id : {CommandId::DdcInformation, CommandId::ViewHexEdid}) {
        EXPECT_TRUE(CommandWired(id));
        EXPECT_TRUE(CommandEnabled(S(), id));
    }
}

TEST_F(Viewers, OnlySlotOneLoadedLeavesTheOtherRadiosDisabled) {
    const Seen seen = Run(CommandId::DdcInformation, CDdcInfoDlg::kTemplate, {});
    EXPECT_EQ(seen.info.modelsLoaded, "1 Model(s) loaded :");
    EXPECT_TRUE(seen.info.radios[0].checked);
    EXPECT_FALSE(seen.info.radios[1].enabled);
    EXPECT_FALSE(seen.info.radios[2].enabled);
    EXPECT_EQ(seen.info.Field(ddc_info::kMfrName), "DEL");

    // A disabled radio cannot be chosen, from any front end.
    CDdcInfoDlg dialog(S().edid, MakeDdcInfoSources(S()), S().ddcInfoSlot);
    dialog.Open();
    EXPECT_FALSE(dialog.Act(action::Click(1022)).taken);
    EXPECT_FALSE(dialog.Act(action::Check(1023, true)).taken);
    EXPECT_EQ(dialog.Content().slotIndex, 0);
}

// The slot chosen stays the station's after the dialog closes (the serial text of other
// screens reads it); the next opening starts on slot 1 again.
TEST_F(Viewers, TheChosenSlotIsKeptBetweenOpenings) {
    LoadSlot2();
    S().serial.buyerIndex = 0;
    const Seen seen = Run(CommandId::DdcInformation, CDdcInfoDlg::kTemplate,
                          {action::Click(1022), action::Select(ddc_info::kDescriptorTabs, 0),
                           action::Click(ddc_info::kExit)});
    EXPECT_EQ(S().ddcInfoSlot, 1);
    EXPECT_EQ(seen.info.Field(ddc_info::kMfrName), "CPQ");
    EXPECT_EQ(seen.info.tab, 0);
    EXPECT_EQ(seen.info.Field(ddc_info::kUpperNo),
              SerialDisplayText(S().serial, S().edid.Slot(2).workingImage));
    EXPECT_EQ(HeldSlotSerialText(S()), seen.info.Field(ddc_info::kUpperNo));
    EXPECT_NE(HeldSlotSerialText(S()),
              SerialDisplayText(S().serial, S().edid.Slot(1).workingImage));

    const Seen again = Run(CommandId::DdcInformation, CDdcInfoDlg::kTemplate, {});
    EXPECT_EQ(again.info.slotIndex, 0);
    EXPECT_EQ(S().ddcInfoSlot, 0);

    // The main screen asks for slot 1, which the station then holds.
    S().ddcInfoSlot = 1;
    EXPECT_EQ(MainScreenSerialText(S()),
              SerialDisplayText(S().serial, S().edid.Slot(1).workingImage));
    EXPECT_EQ(S().ddcInfoSlot, 0);
}

// With colour data the coefficient tab shows what the colour check decodes from slot 1, whichever
// slot is chosen, and the chromaticity reaches the colour check's fields.
TEST_F(Viewers, ColourDataComesFromTheColourCheck) {
    LoadSlot2();
    EdidImage& image = S().edid.Slot(1).workingImage;
    for (int i = 72; i < 90; ++i) image[i] = 0;
    image[75] = 0x0F;  // descriptor 2: colour coefficients
    const auto word = [&image](int at, int value) {
        image[at] = value >> 8;
        image[at + 1] = value & 0xFF;
    };
    word(78, 120), word(80, 250), word(82, 5);    // red A3, A2, A1 (three-coefficient layout)
    word(96, 300), word(98, 0), word(100, 0);     // green
    word(102, 1234), word(104, 0), word(106, 0);  // blue
    S().serial.buyerIndex = 0;
    S().serial.colourDataMode = true;

    const Seen seen = Run(CommandId::DdcInformation, CDdcInfoDlg::kTemplate, {});
    EXPECT_EQ(seen.info.tab, 1);
    EXPECT_EQ(seen.info.descriptorLines,
              (Lines{"        RED ( GREEN    BLUE )", "A3 :   1.20     3.00    12.34",
                     "A2 :   2.50     0.00     0.00", "A1 :   0.05     0.00     0.00"}));
    const auto bytes = ImageBytes(image);
    const Chromaticity c = DecodeChromaticity(bytes);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(S().colourCheck.chromaticity[i], c.thousandths[i]) << i;

    // Slot 2 chosen, its own first descriptor shown: the coefficients are still slot 1's.
    const Seen other = Run(CommandId::DdcInformation, CDdcInfoDlg::kTemplate,
                           {action::Click(1022), action::Select(ddc_info::kDescriptorTabs, 0)});
    EXPECT_EQ(other.info.Field(ddc_info::kMfrName), "CPQ");
    ASSERT_EQ(other.info.descriptorLines.size(), 7u);  // a detailed timing: no colour lines
    EXPECT_EQ(S().colourCheck.coefficients[1][ColourCheck::A3], 300u);
}

TEST_F(Viewers, HexViewCountsDifferencesAndSavesThroughItsButton) {
    LoadSlot2();
    for (EdidSlot& slot : S().edid.slots) slot.readBackImage = slot.workingImage;
    S().edid.Slot(1).readBackImage[0x0C] ^= 0x10;
    S().edid.Slot(1).readBackImage[0xFF] ^= 0x01;

    const Seen seen = Run(
        CommandId::ViewHexEdid, CHexViewDlg::kTemplate,
        {action::ClickCell(hex_view::kReadGrid, 8, 15), action::Scroll(hex_view::kOriginalGrid, -3),
         action::Click(hex_view::kSave), action::Click(kIdOk)});
    EXPECT_EQ(seen.hex.tabTexts, (Lines{"LHWDEL41F43D6C.ddc", "LHWCPQ28262635.ddc"}));
    EXPECT_EQ(seen.hex.comparison.differences, 2);
    EXPECT_TRUE(seen.hex.comparison.readBack[1][13].red);
    EXPECT_TRUE(seen.hex.comparison.readBack[16][16].red);
    EXPECT_EQ(seen.hex.topRow, 4);
    const std::string path = (rig.dir.Path() / "LHWDEL41F43D6C.txt").string();
    EXPECT_EQ(seen.hex.status, "[File Save] " + path + " file Save... OK!!!");
    EXPECT_EQ(rig.dir.Read("LHWDEL41F43D6C.txt"), HexDumpText(TakeHexSnapshot(S().edid)));

    // Port 2 read back as written.
    const Seen second = Run(CommandId::ViewHexEdid, CHexViewDlg::kTemplate,
                            {action::Select(hex_view::kTabs, 1), action::Key("Escape")});
    EXPECT_EQ(second.hex.status, "[Compared] Result: OK!!!");
}

// A disk that fills while the dump is written: the status says so, the earlier dump stays.
TEST_F(Viewers, HexDumpOnAFullDiskIsReportedAndKeepsTheEarlierDump) {
    rig.dir.Write("LHWDEL41F43D6C.txt", "earlier dump");
    CHexViewDlg dialog(S().edid, HexDumpDirectory(S()));
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 64;  // a write past 64 bytes fails as on a full disk
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const ActionOutcome outcome = dialog.Act(action::Click(hex_view::kSave));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(outcome.taken);
    const std::string path = (rig.dir.Path() / "LHWDEL41F43D6C.txt").string();
    EXPECT_EQ(dialog.Content().status, "[File Save] " + path + " file Save... Error!!!");
    EXPECT_EQ(rig.dir.Read("LHWDEL41F43D6C.txt"), "earlier dump");
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

}  // namespace
}  // namespace orvane
