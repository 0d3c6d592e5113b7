// Keeping a monitor's own serial, and putting the unstamped image back.
#include <gtest/gtest.h>

#include "edid/Checksums.h"
#include "serials/SerialFields.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane::test {
namespace {

// Plays the monitor against the file: both images of slot 1 start equal, a test changes the
// read-back one, calls AdoptMonitorSerial and checks which bytes crossed into the working image.
// The filler 0x11 makes an untouched byte easy to tell. Each test builds fresh fixtures, since the
// call also changes the serial state and the slot.
struct Fixture {
    EdidState edid;
    ScriptedSurface ui;
    SerialState serial;
    // Must stay below edid and ui: members are initialised in declaration order, and ctx is built
    // from both.
    EdidContext ctx{edid, ui};

    Fixture() {
        EdidSlot& s = edid.Slot(1);
        s.imageSize = 128;
        for (int i = 0; i < 128; ++i) s.workingImage[i] = s.readBackImage[i] = 0x11;
        s.workingImage[72 + 3] = s.readBackImage[72 + 3] = 0xFF;  // second descriptor: serial
    }
    EdidImage& Work() { return edid.Slot(1).workingImage; }
    EdidImage& Read() { return edid.Slot(1).readBackImage; }
    // Lays the text out as an EDID descriptor does: "CN1234567" fills 77..85, 0x0A ends it at 86,
    // spaces pad 87..89. A text of 13 characters gets no terminator, and a longer one is cut.
    void ReadText(const std::string& text) {
        for (int i = 0; i < 13; ++i)
            Read()[77 + i] = i < int(text.size()) ? text[i] : (i == int(text.size()) ? 0x0A : 0x20);
    }
};

TEST(AdoptMonitorSerial, TakesSerialFieldAndTextAndKeepsTheFileImageSaved) {
    Fixture f;
    for (int i = 12; i < 16; ++i) f.Read()[i] = 0xA0 + i;
    f.ReadText("CN1234567");
    // Copied before the call, which overwrites the working image; both the saved copy and the
    // restored image are held against it.
    const EdidImage before = f.Work();

    AdoptMonitorSerial(f.ctx, f.serial, 1);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(f.Work()[i], 0xA0 + i);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(f.Work()[77 + i], f.Read()[77 + i]);
    EXPECT_EQ(f.serial.unitSerialText, "CN1234567");
    EXPECT_EQ(f.Work()[127], BlockChecksum(f.Work(), 0));
    EXPECT_EQ(f.Work()[16], 0x11);  // week stays without the S/N & week fix
    for (int i = 0; i < 128; ++i) EXPECT_EQ(f.edid.Slot(1).savedImage[i], before[i]);

    RestoreWorkingImage(f.edid, 1);
    for (int i = 0; i < 128; ++i) EXPECT_EQ(f.Work()[i], before[i]);
}

TEST(AdoptMonitorSerial, TextLengthSwitchesBetweenTheTwoIclBuyers) {
    struct Case {
        int buyer;
        const char* text;
        int after;
    };
    // Nine characters end at buyer 17 and ten at buyer 8, whichever of the two was set; the last
    // two cases already agree and must not flip.
    for (const Case& c : {Case{8, "123456789", 17}, Case{17, "1234567890", 8},
                          Case{8, "1234567890", 8}, Case{17, "123456789", 17}}) {
        Fixture f;
        f.serial.buyerIndex = c.buyer;
        f.ReadText(c.text);
        AdoptMonitorSerial(f.ctx, f.serial, 1);
        EXPECT_EQ(f.serial.buyerIndex, c.after) << c.buyer << " " << c.text;
    }
}

TEST(AdoptMonitorSerial, ColourDataAndDates) {
    Fixture hp;
    hp.serial.colourDataMode = true;
    hp.Read()[12] = 0xF3;
    hp.Read()[23] = 0x23, hp.Read()[30] = 0x30, hp.Read()[120] = 0x77, hp.Read()[100] = 0x64;
    hp.Read()[131] = 0xC0, hp.Read()[133] = 0x05;
    // Bytes 131 and 133 lie in the second 128-byte block, so the slot has to count as 256 bytes
    // before the call.
    hp.edid.Slot(1).imageSize = 256;
    AdoptMonitorSerial(hp.ctx, hp.serial, 1);
    EXPECT_EQ(hp.serial.buyerIndex, 11);
    EXPECT_EQ(hp.Work()[23], 0x23);
    EXPECT_EQ(hp.Work()[30], 0x30);
    EXPECT_EQ(hp.Work()[120], 0x77);
    EXPECT_EQ(hp.Work()[100], 0x11);  // not part of this layout
    EXPECT_EQ(hp.Work()[133], 0x05);  // the extension's date under its mark

    Fixture other;
    other.serial.colourDataMode = true;
    other.serial.buyerIndex = 1;
    other.Read()[75] = other.Work()[75] = 0x0E;  // no serial descriptor over bytes 84..89 here
    other.Read()[12] = 0x03;
    other.Read()[80] = 0x80, other.Read()[100] = 0x64, other.Read()[23] = 0x23;
    AdoptMonitorSerial(other.ctx, other.serial, 1);
    EXPECT_EQ(other.serial.buyerIndex, 1);
    EXPECT_EQ(other.Work()[80], 0x80);
    EXPECT_EQ(other.Work()[100], 0x64);
    EXPECT_EQ(other.Work()[23], 0x11);
    // Both images held 0x11 here, so these spaces come from the call itself, not from the monitor.
    for (int i = 84; i <= 89; ++i) EXPECT_EQ(other.Work()[i], 0x20);
}

TEST(AdoptMonitorSerial, WeekFixTakesTheMonitorsWeekAndShowsIt) {
    Fixture f;
    f.ctx.snWeekFix = true;
    f.Read()[16] = 22, f.Read()[17] = 13;
    AdoptMonitorSerial(f.ctx, f.serial, 1);
    EXPECT_EQ(f.Work()[16], 22);
    EXPECT_EQ(f.Work()[17], 13);
    // EDID counts years from 1990, so byte 17 = 13 shows as 2003.
    EXPECT_EQ(f.edid.weekFieldText, "22nd of 2003");
}

}  // namespace
}  // namespace orvane::test
