// The serial number field shown back as the label's text, buyer by buyer, and the round trip
// from a scanned label through the stamped image to the text the main screen shows.
#include <gtest/gtest.h>

#include "serials/SerialDisplayText.h"
#include "tests/serials/LabelRig.h"

namespace orvane::test {
namespace {

// Builds an image that is zero except for the four serial bytes and the first descriptor.
// Arguments go from byte 12 up, while most character forms are shown from byte 15 down, so a row's
// bytes often look reversed beside its text.
EdidImage ImageWith(int b12, int b13, int b14, int b15) {
    EdidImage image{};
    image[12] = b12;
    image[13] = b13;
    image[14] = b14;
    image[15] = b15;
    image[54] = 0x01;  // a detailed timing first, as in every real EDID
    return image;
}

// A serial descriptor (tag 0xFF) at 108 with the given text.
EdidImage WithSerialText(EdidImage image, const char* text) {
    // The tag sits at offset 3 of the 18-byte descriptor and the text starts at offset 5. That
    // leaves room for 13 characters, bytes 113 to 125, and longer text is cut there. Unused places
    // keep what the image already had.
    image[108 + 3] = 0xFF;
    for (int i = 0; i < 13 && text[i]; ++i) image[108 + 5 + i] = text[i];
    return image;
}

TEST(SerialDisplayText, EveryBuyerRow) {
    struct Case {
        const char* name;
        int buyer;
        EdidImage image;
        const char* text;
        bool colour = false;
        bool serialModel = true;
        // The call may change the buyer index it is given. The Hp rows use this to state which Hp
        // variant the descriptor text leads to.
        int buyerAfter = -1;  // -1: unchanged
    };
    // Number forms take byte 12 as the lowest: 66 F8 01 00 is 0x0001F866, or 129126. The Sun
    // serial model keeps P and E in order and reads the last two bytes as 0x0885, or 2181. Icl
    // shows byte 15 as a character and the rest as hexadecimal, giving 7 then 00AB12. Blanks are
    // dropped, but a zero byte ends the text, so A, B, 0, C shows only C.
    const Case cases[] = {
        {"Morivex characters", 23, ImageWith(0x34, 0x33, 0x32, 0x31), "1234"},
        {"Dell characters", 5, ImageWith('B', 'A', '0', '0'), "00AB"},
        {"Vpr characters", 31, ImageWith('4', '3', '2', '1'), "1234"},
        {"blanks removed", 0, ImageWith('A', ' ', 'B', ' '), "BA"},
        {"a zero byte ends the text", 1, ImageWith('A', 'B', 0, 'C'), "C"},
        {"Siemens decimal", 25, ImageWith(0x66, 0xF8, 0x01, 0x00), "129126"},
        {"Unisys decimal", 29, ImageWith(0x15, 0xCD, 0x5B, 0x07), "123456789"},
        {"Micron eight digits", 20, ImageWith(123, 0, 0, 0), "00000123"},
        {"Ibm bytes", 15, ImageWith(1, 2, 3, 4), "4321"},
        {"Icl hexadecimal", 17, ImageWith(0x12, 0xAB, 0x00, '7'), "700AB12"},
        {"Sun serial model", 26, ImageWith('P', 'E', 0x85, 0x08), "PE2181"},
        {"Sun characters", 26, ImageWith('0', '1', '2', '3'), "0123", false, false},
        {"NewCompaq packed", 3, ImageWith(0xCA, 0xC2, 0x2F, 0x5B), "Y12KA123"},
        {"NewCompaq HP packing", 3, ImageWith(0xF5, 'C', 'B', 'A'), "ABC5"},
        {"HpNew date form", 11, ImageWith(0xF5, 0x67, 0x5C, 0x86), "KRAKI0C567", true},
        {"HpNew without colour", 11, ImageWith(0xF5, 'C', 'B', 'A'), "ABC5"},
        {"HpCompaq packed", 12, ImageWith(0x90, 0x45, 0x83, 0x33), "R99AB123", true},
        {"Hp without serial descriptor", 12, ImageWith(0x59, 0xDC, 0x08, 0x03), "50912345",
         false, true, 10},
        {"Hp two-letter text", 10,
         WithSerialText(ImageWith('A', 'B', 'C', 'D'), "KRAKI0C567\n"), "DCBA", false, true,
         11},
        {"Hp two-digit text", 10, WithSerialText(ImageWith('A', 'B', 'C', 'D'), "KRA509B234\n"),
         "DCBA", false, true, 13},
        {"Hp letters at 5", 10, WithSerialText(ImageWith('3', '2', '1', 'B'), "KR509AB123\n"),
         "B123", false, true, 12},
        {"Hp old style text", 12,
         WithSerialText(ImageWith(0x59, 0xDC, 0x08, 0x03), "KR50912345\n"), "50912345", false,
         true, 10},
        {"Null", 32, ImageWith('A', 'B', 'C', 'D'), ""},
        {"outside the table", 40, ImageWith('A', 'B', 'C', 'D'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialState serial;
        serial.buyerIndex = c.buyer;
        serial.colourDataMode = c.colour;
        serial.serialModel = c.serialModel;
        // The table is const, so the date is stamped into a copy.
        EdidImage image = c.image;
        image[16] = 9;   // week 9
        image[17] = 15;  // of 2005
        EXPECT_EQ(SerialDisplayText(serial, image), c.text);
        // Read after the call, since that is what may change the index. A row with -1 demands that
        // the buyer stays as it was.
        EXPECT_EQ(serial.buyerIndex, c.buyerAfter < 0 ? c.buyer : c.buyerAfter);
    }
}

// What the label step packs into bytes 12..15 is what the main screen shows back.
TEST(SerialDisplayText, ShowsThePartOfTheLabelTheFamilyPacked) {
    struct Case {
        const char* file;
        const char* maker;
        // A plain function pointer, so the edits below must be lambdas without captures in order
        // to convert to it.
        void (*change)(EdidImage&);
        const char* label;
        const char* shown;
    };
    const auto none = [](EdidImage&) {};
    // Changes only the tag of the descriptor at 72. It makes 509XY12KA123 come back as Y12KA123,
    // where the unedited image gives just A123.
    const auto colour0D = [](EdidImage& i) { i[72 + 3] = 0x0D; };
    const auto colour0E = [](EdidImage& i) { i[72 + 3] = 0x0E; };
    // Clears the whole descriptor at 90 and tags it as a serial descriptor, so the image has one
    // with no old text left in it.
    const auto serial90 = [](EdidImage& i) {
        for (int k = 90; k < 108; ++k) i[k] = 0;
        i[93] = 0xFF;
    };
    // A null maker keeps the one in the file. Four bytes cannot hold a whole label, so the text
    // shown is usually a part: YE1B129126 gives 129126. AB12H0CY300101 is run through several
    // families and comes back as its first four characters in each. Families with more than one
    // label form have a row for each form tried, such as the two NOK labels, which give six and
    // five digits.
    const Case cases[] = {
        {"LHWELS021592DB.ddc", "MVX", none, "AB12H0CY300101", "AB12"},
        {"LHWELS021592DB.ddc", nullptr, none, "AB12H0CY300101", "AB12"},
        {"LHWCPQ28262635.ddc", nullptr, none, "509XY12KA123", "A123"},
        {"LHWCPQ28262635.ddc", nullptr, none, "AB12H0CY300101", "AB12"},
        {"LHWCPQ28262635.ddc", nullptr, colour0D, "509XY12KA123", "Y12KA123"},
        {"LHWDELA0D814DC.ddc", nullptr, none, "CN0T4X00AB35", "00AB"},
        {"LHWDELA0D814DC.ddc", nullptr, none, "CN0FX4F7A87655330A12", "0A12"},
        {"LHWDELA0D814DC.ddc", nullptr, none, "AB12H0CY300101", "AB12"},
        {"LHWHWP30130619.ddc", nullptr, none, "KR50912345", "50912345"},
        {"LHWHWP30130619.ddc", nullptr, none, "KR509AB123", "B123"},
        {"LHWHWP30130619.ddc", nullptr, none, "AB12H0CY300101", "AB12"},
        {"LHWHWP30130619.ddc", nullptr, colour0E, "KR509AB123", "R99AB123"},
        {"LHWHWP30130619.ddc", nullptr, colour0E, "KRAKI0C567", "KRAKI0C567"},
        {"LHWIBM2516CCF3.ddc", nullptr, none, "AB12H0CY300101", "AB12"},
        {"LHWICL2762CE29.ddc", nullptr, serial90, "S7509AB12", "700AB12"},
        {"LHWICL2762CE29.ddc", nullptr, serial90, "AB12345678", "345678"},
        {"LHWFUS068173E5.ddc", nullptr, none, "YE1B129126", "129126"},
        {"LHWGWY06E97DCE.ddc", "MIP", none, "SABC0905XX12345678", "12345678"},
        {"LHWMEL47C6535B.ddc", nullptr, none, "503E12345", "12345"},
        {"LHWAOC1912E5F5.ddc", "NOK", none, "ABCDEFG-X509123456", "123456"},
        {"LHWAOC1912E5F5.ddc", "NOK", none, "ABCDEFG-31A050912345", "12345"},
        {"LHWSUN059726AE.ddc", nullptr, none, "X1509PE2181", "PE2181"},
        {"LHWAOC1912E5F5.ddc", "TCI", none, "SA050912345R", "12345"},
        {"LHWAOC1912E5F5.ddc", "UNM", none, "123456789", "123456789"},
        {"LHWAOC1912E5F5.ddc", "VPR", none, "X05MAB1234C567M", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LabelRig rig;
        // The maker and descriptor edits go in through the callback, so they are part of the image
        // before the label is scanned.
        rig.Load(c.file, [&](EdidImage& image) {
            if (c.maker) SetMaker(image, c.maker);
            c.change(image);
        });
        // A refused label would leave nothing meaningful to show, so the row stops here instead of
        // comparing text.
        ASSERT_EQ(rig.Scan(c.label), label_result::Accepted);
        // Uses both things the scan leaves behind, the serial state with its buyer and the stamped
        // image, because the text depends on the two agreeing.
        EXPECT_EQ(SerialDisplayText(rig.serial, rig.Working()), c.shown);
    }
}

}  // namespace
}  // namespace orvane::test
