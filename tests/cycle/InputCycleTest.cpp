// The input cycle over the simulated jig: what typed characters and a scan do, step by step.
#include <gtest/gtest.h>

#include "serials/SequenceDlgLogic.h"
#include "station/InputCycle.h"
#include "station/InputPath.h"
#include "station/ProcessCycle.h"
#include "station/RepaintTable.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

using sim::DdcLine;
constexpr unsigned kPort2 = 0x1000;
// Two DELL labels in sequence for the station date (month letter 6, year digit 5).
constexpr const char* kLabel = "CN0T4X00AB65";
constexpr const char* kNextLabel = "CN0T4X00AC65";

std::string SerialDescriptor(const std::vector<int>& image) {
    std::string text;
    for (int i = 77; i < 77 + 13; ++i) text += static_cast<char>(image[i]);  // 4th descriptor
    return text;
}

TEST(InputCycle, TypedCharactersAreEditedUpperCasedAndShownInTheInputField) {
    CycleRig rig;
    rig.Type("abc\x08");
    const auto* shown = rig.ui.LastPaint(field::kInput);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "AB");
    EXPECT_EQ(shown->height, 45);
    EXPECT_EQ(shown->textColour, colour::kBlue);
    EXPECT_EQ(shown->background, colour::kLightYellow);
    EXPECT_EQ(rig.S().inputBuffer, "AB");
    rig.Type("\x08\x08\x08");  // Backspace on an empty input changes nothing
    EXPECT_EQ(rig.S().inputBuffer, "");
    rig.Type("x1\x1b");
    EXPECT_EQ(rig.S().inputBuffer, "");
    EXPECT_EQ(rig.ui.LastPaint(field::kInput)->text, "");
}

TEST(InputCycle, FilesMissingOrBadAreASystemErrorEveryTimeWithNoLamp) {
    struct Case {
        bool load;
        MenuLanguage language;
        std::string line;
    };
    const Case cases[] = {
        {false, MenuLanguage::English, "[ERROR] Please... Load EDID Data File!!"},
        {false, MenuLanguage::Korean, "[ERROR] 먼저 DDC 파일을 열어주세요"},
        {true, MenuLanguage::English,
         "[ERROR] Please... Check EDID Data File!!...(Header or Checksum)"},
        {true, MenuLanguage::Korean,
         "[ERROR] DDC 파일에 오류가 감지되었습니다...(Header or Checksum)"},
    };
    for (const Case& c : cases) {
        CycleRig rig;
        if (c.load) {
            ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
            rig.S().edid.fileValid = false;
        }
        rig.S().typed.language = c.language;
        rig.Scan(kLabel);
        rig.Scan(kLabel);
        EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{10, 10})) << c.line;
        EXPECT_EQ(rig.ui.LogLines(),
                  (std::vector<std::string>{c.line, LogSeparator(), c.line, LogSeparator()}));
        EXPECT_TRUE(rig.outputs.empty());
        EXPECT_EQ(rig.S().inputBuffer, "");
        EXPECT_FALSE(rig.S().inputLocked);
    }
}

TEST(InputCycle, ALabelTheStepRefusesShowsItsVerdictPulsesNgAndKeepsTheImages) {
    struct Case {
        const char* label;
        int verdict;
    };
    const Case cases[] = {
        {"CN0T4X00AB6", 4},   // wrong length: Barcode NG
        {"CN0T4X00AB75", 5},  // another month: Year/Week NG
        {"CN0T4X00OB65", 4},  // a letter the serial rule cannot use
    };
    for (const Case& c : cases) {
        CycleRig rig;
        ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
        rig.S().lastInput = "CN0T4X00AA65";
        const std::vector<int> before = rig.Working(1, 128);
        rig.Scan(c.label);
        EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, c.verdict})) << c.label;
        EXPECT_EQ(rig.Pulses(kDioNgLamp), 1) << c.label;
        EXPECT_EQ(rig.Count("[DDC] Processing...."), 0);
        EXPECT_EQ(rig.Working(1, 128), before) << c.label;
        EXPECT_EQ(rig.S().lastInput, "CN0T4X00AA65") << c.label;
    }
}

// A label refused while the unit before still blinks "DDC OK": the blink ends with the scan, so
// success never paints over the refusal.
TEST(InputCycle, ARefusalWithinTheBlinkOfAGoodUnitStaysOnTheScreen) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan(kLabel);
    ASSERT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
    ASSERT_EQ(rig.ui.timers.size(), 2u);  // blinking
    rig.Scan("CN0T4X00AB6");              // one character short: Barcode NG
    EXPECT_EQ(rig.ui.LastVerdict(), 4);
    EXPECT_TRUE(rig.ui.timers.empty());
    EXPECT_FALSE(rig.ui.FireTimer(kBlinkTimer));
    EXPECT_EQ(rig.ui.LastVerdict(), 4);
}

TEST(InputCycle, APoRangeTheLabelIsOutsideOfShowsOutOfRange) {
    CycleSettings s;
    s.autoModelChange = AutoModelChangeMode::ModelAndWeek;
    CycleRig rig(s);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    ASSERT_TRUE(rig.S().typed.snRangeCheck);
    rig.S().serial.range = {"CN0T4X00AB65", "CN0T4X00AZ65"};
    rig.Scan("CN0T4X00BA65");
    EXPECT_EQ(rig.ui.LastVerdict(), 6) << rig.ui.log;
    EXPECT_EQ(rig.Pulses(kDioNgLamp), 1);
}

// Two consecutive labels write two consecutive serials; the second unit's monitor has its own.
TEST(InputCycle, ConsecutiveLabelsWriteConsecutiveSerials) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan(kLabel);
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, 1})) << rig.ui.log;
    const auto& eeprom = rig.MonitorAt(2, DdcLine::Digital).Eeprom();
    const std::vector<int> first(eeprom.begin(), eeprom.begin() + 128);
    EXPECT_EQ(first, rig.Working(1, 128));
    EXPECT_EQ(SerialDescriptor(first), std::string(kLabel) + "\n");
    EXPECT_EQ(rig.S().lastInput, kLabel);
    EXPECT_EQ(rig.Count("[BARCODE] Read: CN0T4X00AB65"), 1);

    rig.Scan(kNextLabel);
    const std::vector<int> second(eeprom.begin(), eeprom.begin() + 128);
    EXPECT_EQ(SerialDescriptor(second), std::string(kNextLabel) + "\n");
    EXPECT_EQ(rig.S().lastInput, kNextLabel);
    EXPECT_EQ(rig.ui.LastVerdict(), 1);
    // The main screen shows the serial back in the label's own form.
    EXPECT_EQ(rig.ui.LastPaint(field::kUpperSn)->text, "00AC");
}

// A label out of sequence stops for the operator: No refuses the unit, Yes takes it. Return
// (a scanner's trailing Enter) presses neither.
TEST(InputCycle, TheSequenceDialogDecidesAboutALabelOutOfSequence) {
    for (const bool take : {false, true}) {
        CycleRig rig;
        ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
        rig.Scan(kLabel);
        rig.ui.Answer(kSequenceDlgTemplate,
                      {action::Key("Return"), action::Click(take ? kIdOk : kIdCancel)});
        rig.Scan("CN0T4X00AE65");
        EXPECT_EQ(rig.ui.dialogsShown, std::vector<int>{kSequenceDlgTemplate});
        EXPECT_TRUE(rig.ui.refusedActions.empty());
        EXPECT_EQ(rig.ui.LastVerdict(), take ? 1 : 4) << rig.ui.log;
        EXPECT_EQ(rig.S().lastInput, take ? "CN0T4X00AE65" : kLabel);
    }
}

TEST(InputCycle, TheSameLabelAgainOpensTheDuplicateDialog) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan(kLabel);
    SequenceMode shown{};
    rig.ui.dialogs[kSequenceDlgTemplate] = [&](DialogLogic& d) {
        shown = dynamic_cast<SequenceDlgLogic&>(d).Dialog().Mode();
        return DialogResult::Cancel;
    };
    rig.Scan(kLabel);
    EXPECT_EQ(shown, SequenceMode::Duplicate);
    EXPECT_EQ(rig.ui.LastVerdict(), 4);
}

// What the scanner types while a cycle pumps its messages is swallowed: the cycle goes on
// with its own label.
TEST(InputCycle, CharactersTypedWhileACycleRunsAreSwallowed) {
    struct TypingSurface : ScriptedSurface {
        Station* station = nullptr;
        void PumpMessages() override {
            ScriptedSurface::PumpMessages();
            for (char c : std::string("ZZ9\r"))
                FeedKeyboard(*station, static_cast<unsigned char>(c));
        }
    };
    CycleRig rig;
    TypingSurface typing;
    typing.station = &rig.S();
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.S().Attach(typing);
    rig.Scan(kLabel);
    EXPECT_EQ(typing.LastVerdict(), 1) << typing.log;
    EXPECT_EQ(rig.S().lastInput, kLabel);
    EXPECT_EQ(rig.S().inputBuffer, "");
    EXPECT_GE(typing.pumps, 3);
    rig.S().Attach(rig.ui);
}

// A model without a serial descriptor: the input field says so and the file goes out as it is.
TEST(InputCycle, AModelWithoutSerialIsWrittenAsItsFileIs) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({"LHWPNP00103549.ddc"}, 0x10));  // an HDMI file: port 4
    ASSERT_FALSE(rig.S().serial.serialModel);
    rig.Scan("ANYTHING");
    EXPECT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
    bool shown = false;
    for (const auto& p : rig.ui.paints)
        shown = shown || (p.fieldId == field::kInput && p.text == "No Serial model..");
    EXPECT_TRUE(shown);
    EXPECT_EQ(rig.S().lastInput, "No Serial model..");
    EXPECT_EQ(rig.Count("[BARCODE]"), 0);
}

// With automatic model change on, an input that is not a P/O number goes on to the label step.
TEST(InputCycle, SevenDigitsAndALetterAreNoPoNumber) {
    CycleSettings s;
    s.autoModelChange = AutoModelChangeMode::ModelAndWeek;
    CycleRig rig(s);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.S().typed.snRangeCheck = false;  // no P/O range in force: a manual load
    rig.Scan("1234567a");
    EXPECT_EQ(rig.Count("[BARCODE] Read: 1234567A"), 1) << rig.ui.log;
    EXPECT_EQ(rig.ui.LastVerdict(), 4);
}

// A QC station with the TOLVA link in use processes only what the link took as its label;
// anything else runs the label step but not the bus.
TEST(InputCycle, AtAQcStationWithTolvaOnlyTolvaLabelsAreProcessed) {
    CycleSettings s;
    s.station = StationType::QC;
    s.tolva = TolvaHardware::NewRs232;
    CycleRig rig(s);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    ASSERT_TRUE(rig.S().typed.tolvaInUse);
    rig.Scan(kLabel);
    EXPECT_EQ(rig.Count("[READ TOLVA LABEL] ERROR!!! Different PO/Control Label"), 1);
    EXPECT_EQ(rig.ui.verdicts, std::vector<int>{9});
    EXPECT_EQ(rig.Count("[DDC] Processing...."), 0);
    EXPECT_EQ(rig.MonitorAt(2, DdcLine::Digital).Seen().starts, 0);
    EXPECT_FALSE(rig.S().inputLocked);
}

}  // namespace
}  // namespace orvane::test
