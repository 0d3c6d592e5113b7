// Display controller messages against the simulated monitor's controller.
#include <gtest/gtest.h>

#include "edid/Checksums.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

// The search resumes one character after each match's start, so overlapping matches count too.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The 128-byte sample with its display serial number descriptor (the second) set to serial.
std::vector<int> ImageWithSerial(const std::string& serial) {
    std::vector<int> image = SampleImage(kSample128);
    // The four 18-byte descriptors of an EDID start at byte 54, so the second is at 54 + 18 = 72.
    const int d = 72;
    for (int i = 0; i < 18; ++i) image[d + i] = 0;
    // Tag 0xFF marks a descriptor as the serial number; its 13 text bytes start at offset 5.
    image[d + 3] = 0xFF;
    // A line feed ends a text shorter than 13 characters and spaces fill the rest. "SN0123456789"
    // has 12, so it takes bytes 77 to 88, with the line feed at 89. Longer text is cut.
    for (int i = 0; i < 13; ++i)
        image[d + 5 + i] =
            i < int(serial.size()) ? serial[i] : (i == int(serial.size()) ? 0x0A : 0x20);
    EdidImage cells{};
    std::copy(image.begin(), image.end(), cells.begin());
    // Done last, because the checksum covers the descriptor just written.
    image[127] = BlockChecksum(cells, 0);
    return image;
}

TEST(DisplayCommands, NoAnswerFailsAfterFiveAttemptsAndTheProbe) {
    Bench b;
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    const std::uint64_t before = b.clock.NowMs();
    EXPECT_FALSE(b.ops.display.SendVcp(0x50));
    // A retry mark is logged between attempts, so five attempts leave four.
    EXPECT_EQ(Count(b.ui.log, "@["), 4);
    // At least 1800 ms on the simulated clock: 350 for each of the five attempts and 50 more.
    EXPECT_GE(b.clock.NowMs() - before, 5u * 350 + 50);
}

TEST(DisplayCommands, NoAnswerIsNeverAControllerTypeOrADigit) {
    Bench b;
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    b.ops.display.QueryControllerType();
    EXPECT_EQ(b.ops.display.controllerType, -1);  // not 0, which would mean user delete
    // A byte from the controller is 0 to 255, so -1 cannot be mistaken for a digit.
    EXPECT_EQ(b.ops.display.ReadOsdByte(0xC1, 0xF3, 1, 0xA0), -1);
}

TEST(DisplayCommands, OtherKindsOnlySendAndUserDeleteReportsItsOutcome) {
    {
        // Send only: no reply is read, and the command counts as done even unanswered.
        Bench b;
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        const std::uint8_t payload[] = {0x50};
        b.ops.display.SetMessage(0x51, payload);
        EXPECT_TRUE(b.ops.display.DisplayCommand(bus::DisplayCommandKind::SendOnly));
        // The retries still happen; only the result differs from the failing SendVcp above.
        EXPECT_EQ(Count(b.ui.log, "@["), 4);
    }
    {
        Bench b;
        b.Plug(1);
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        const std::uint8_t payload[] = {0x50};
        b.ops.display.SetMessage(0x51, payload);
        EXPECT_TRUE(b.ops.display.DisplayCommand(static_cast<bus::DisplayCommandKind>(3)));
        EXPECT_EQ(b.ui.log, "");  // sent at the first attempt
        // The monitor was there to answer, so this proves that the reply was left unread and not
        // merely missing.
        EXPECT_EQ(b.monitors.back()->Seen().repliesRead, 0);
    }
    {
        Bench b;
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        EXPECT_FALSE(b.ops.display.UserDelete());
        // The first 22 and last 10 characters are compared, which leaves whatever was logged
        // between them, such as retry marks, out of the check.
        EXPECT_EQ(b.ui.LogLines().back().substr(0, 22), "[DDC] User Delete ... ");
        EXPECT_EQ(b.ui.LogLines().back().substr(b.ui.LogLines().back().size() - 10), ": Fail !!!");
    }
}

TEST(DisplayCommands, OsdSerialMessageOfElevenCharacters) {
    Bench b;
    b.input = "ABCDEFGHIJK";
    EXPECT_EQ(b.ops.display.BuildOsdSerialMessage(), "ABCDEFGHIJK");
    // 0x80 plus the count of bytes that follow, without the checksum: C4, 09 and 11 characters
    // make 13, or 0x0D.
    EXPECT_EQ(b.ops.display.message[2], 0x8D);
    // The address byte and 16 bytes after it: source, length, C4 09, the text, checksum.
    EXPECT_EQ(b.ops.display.MessageLength(), 1u + 16u);
    // The checksum is the XOR of everything before it, address byte included: indices 0 to 15,
    // with the result at 16.
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < b.ops.display.MessageLength(); ++i)
        sum ^= b.ops.display.message[i];
    EXPECT_EQ(b.ops.display.message[16], sum);
}

TEST(DisplayCommands, OsdSerialIsWrittenAndReadBack) {
    Bench b;
    sim::Monitor& m = b.Plug(1);
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    b.model.serialToOsd = true;
    // Set by hand instead of queried. Type 1 takes the path that writes text to the OSD, and the
    // log below names its scaler; type 0 would mean user delete.
    b.ops.display.controllerType = 1;
    b.input = "ABCDEFGHIJK";
    EXPECT_TRUE(b.ops.display.WriteOsdSerial()) << b.ui.log;
    EXPECT_EQ(m.OsdSerial(), "ABCDEFGHIJK");
    EXPECT_EQ(b.ui.log,
              "[DDC] Write SerialNo to OSD for GenesisGm52xx scaler: OK !!!\r\n"
              "[DDC] Verify SerialNo from OSD for GenesisGm52xx scaler: ABCDEFGHIJK -> OK !!!\r\n");
}

TEST(DisplayCommands, OsdSerialThatReadsBackWrongFailsAndForgetsTheControllerType) {
    Bench b;
    sim::Monitor& m = b.Plug(1);
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    b.model.serialToOsd = true;
    b.ops.display.controllerType = 1;
    b.input = "ABC";
    // The monitor keeps the text but reports a different third character.
    m.onChange = [&](sim::MonitorMemory what) {
        if (what == sim::MonitorMemory::Osd) m.OsdSerial() = "ABX";
    };
    EXPECT_FALSE(b.ops.display.WriteOsdSerial());
    // "ABC" against "ABX" first differs at the third character. Four attempts each log it, and as
    // the retry number starts at 0 the last line says Retry(3).
    EXPECT_EQ(Count(b.ui.log, "\r\n3 digit error... !!!\r\n"), 4);
    EXPECT_EQ(b.ui.LogLines().back(), ": Error !!!  Retry(3)");
    // Back to -1, the same value an unanswered query leaves, so the old type is not relied on
    // after a failure.
    EXPECT_EQ(b.ops.display.controllerType, -1);
}

TEST(DisplayCommands, ControllerTypeZeroMeansUserDeleteAndTheOsdDigitCheck) {
    Bench b;
    sim::MonitorConfig c;
    c.controllerType = 0;
    sim::Monitor& m = b.Plug(1, DdcLine::Analog, c);
    b.Load(1, ImageWithSerial("SN0123456789"));
    // Port 1 alone, the same value as PortBit(1).
    b.loadedPortSet = 0x10000;
    b.model.userDelete = true;
    b.input = "SN0123456789";

    EXPECT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    // The type is not preset here: the 0 comes from the monitor's reply during the run, and it is
    // what selects the user delete and the digit check.
    EXPECT_EQ(b.ops.display.controllerType, 0);
    EXPECT_TRUE(b.ui.LogContains("[DDC] User Delete ... : Good !!!\r\n"));
    EXPECT_FALSE(b.ui.LogContains("Write SerialNo to OSD"));
    EXPECT_EQ(b.ui.LogLines().back(), "[DDC] Verify SerialNo on OSD ... : Good !!!");
    EXPECT_EQ(m.OsdSerial(), "");  // nothing was written as OSD text
}

TEST(DisplayCommands, OsdDigitThatNeverMatchesFailsOnItsSeventhRead) {
    Bench b;
    sim::Monitor& m = b.Plug(1);
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    b.Load(1, ImageWithSerial("SN0123456789"));
    // No EEPROM read runs in this test and Load leaves the read-back at zero, so a finished verify
    // is imitated by hand.
    b.edid.Slot(1).readBackImage = b.edid.Slot(1).workingImage;
    for (int i = 0; i < 10; ++i) m.OsdMemory()[0xF3 + i] = "SN0123456789"[i];
    // Index 4 is the fifth character, '2' in the image, and the log counts digits from 1. The four
    // before it match, so the check has to get that far.
    m.OsdMemory()[0xF3 + 4] = '?';
    EXPECT_FALSE(b.ops.display.VerifyOsdDigits());
    EXPECT_EQ(b.ui.LogLines().back(), "[DDC] Verify SerialNo on OSD ... : 5 digit. Error!!!")
        << b.ui.log;
}

TEST(DisplayCommands, OsdDigitsOfAnImageWithoutSerialTextFail) {
    Bench b;
    b.Plug(1);
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    b.Load(1, ImageWithSerial("SN0123456789"));
    // Only the tag changes and the text stays in place, so the serial must be found by its tag and
    // not by its position. The copy follows the edit to keep both images alike.
    b.edid.Slot(1).workingImage[72 + 3] = 0xFC;  // now nothing is tagged as the serial number
    b.edid.Slot(1).readBackImage = b.edid.Slot(1).workingImage;
    EXPECT_FALSE(b.ops.display.VerifyOsdDigits());
    EXPECT_EQ(b.ui.log, "[DDC] Verify SerialNo on OSD ... : No SerialNo in EDID. Error!!!\r\n");
}

TEST(DisplayCommands, BadReplyChecksumIsAcceptedOnlyFromEepromModels) {
    {
        Bench b;
        sim::MonitorConfig c;
        c.faults.badChecksum = 1;
        c.controllerType = 7;
        b.Plug(1, DdcLine::Analog, c);
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        // The damaged reply still carries type 7, which is taken at once without a retry.
        b.ops.display.QueryControllerType();
        EXPECT_EQ(b.ops.display.controllerType, 7);
        EXPECT_EQ(Count(b.ui.log, "@["), 0);
    }
    {
        Bench b;
        sim::MonitorConfig c;
        c.faults.badChecksum = 1;
        c.microcontroller = true;
        b.Plug(1, DdcLine::Analog, c);
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        // With this save kind the same fault has to cost a retry; the next reply is good, so the
        // command succeeds.
        b.model.saveKind = SaveKind::Mcu;
        const std::uint8_t payload[] = {0x69, 0x80, 1,  2,  3,  4,  5,  6,  7,
                                        8,    9,    10, 11, 12, 13, 14, 15, 16};
        b.ops.display.SetMessage(b.ops.display.ModelSource(), payload);
        EXPECT_TRUE(b.ops.display.DisplayCommand(bus::DisplayCommandKind::McuWrite));
        EXPECT_EQ(b.ui.log, "@[00]");  // one retry, announced with the target address
    }
}

TEST(DisplayCommands, ProtectionOffOnlyForEepromModels) {
    Bench b;
    sim::MonitorConfig c;
    c.writeProtect = true;
    sim::Monitor& m = b.Plug(1, DdcLine::Analog, c);
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    // The MCU case comes first, while protection is still on. After the EEPROM case the monitor
    // would be open already and the check could not tell whether a message had been sent.
    b.model.saveKind = SaveKind::Mcu;
    b.ops.display.ProtectionOff();
    EXPECT_TRUE(m.WriteProtected());
    EXPECT_EQ(b.ui.log, "");
    b.model.saveKind = SaveKind::Eeprom;
    b.ops.display.ProtectionOff();
    EXPECT_FALSE(m.WriteProtected());
    EXPECT_EQ(b.ui.log, "[DDC] DDC Protection Off ... \r\n");
}

}  // namespace
}  // namespace orvane::test
