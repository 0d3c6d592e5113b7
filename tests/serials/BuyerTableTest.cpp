// The buyer chosen at load time from the sample EDIDs, and the serial field writes.
#include <gtest/gtest.h>

#include "serials/BuyerTable.h"
#include "tests/serials/LabelRig.h"

namespace orvane::test {
namespace {

// Checks the buyer names, the choice of a buyer from an EDID image, and the writing of serials
// into the working images. The choice is driven by a table: a row names a sample file, may replace
// its maker and alter some bytes, and gives what SelectBuyerFromImage must set. The writing tests
// load a sample into a LabelRig, write digits or text, and read the result back from its slots.
// Digits go into the four-byte serial field, text into the descriptor tagged 0xFF.
TEST(BuyerTable, NamesArePaddedToNineCharacters) {
    for (int i = 0; i < kBuyerCount; ++i)
        EXPECT_EQ(BuyerName(i).size(), i == 13 ? 10u : 9u) << i;
    EXPECT_EQ(BuyerName(0), "BASIC    ");
    EXPECT_EQ(BuyerName(13), "HP+CPQ(AJ)");
    EXPECT_EQ(BuyerName(23), "MORIVEX  ");
    EXPECT_EQ(BuyerName(32), "NULL     ");
    // Indexes 33 and -1 lie outside the names and give an empty one.
    EXPECT_EQ(BuyerName(33), "");
    EXPECT_EQ(BuyerName(-1), "");
}

struct SelectCase {
    const char* name;
    const char* file;
    const char* maker = nullptr;
    void (*change)(EdidImage&) = nullptr;
    // Has no default and follows two optional members, so a row must spell those out, as nullptr
    // if unused. A row that stopped before it would silently expect 0, the basic buyer.
    int buyer;
    bool colour = false;
    bool serialModel = true;
    int dashStyle = -1;  // -1: not looked at
    int saveKind = 1;
};

// Byte 3 of the descriptor at 72 is its tag. With 0x0D there the Compaq sample moves from buyer 1
// to 3 in colour mode, while the HP sample goes to colour mode but stays 10.
void Tag0D(EdidImage& image) { image[72 + 3] = 0x0D; }
// Puts 0x0E in an earlier descriptor than 0x0D. Compaq then stays at 1, though colour mode is
// still set.
void Tag0EThen0D(EdidImage& image) {
    image[72 + 3] = 0x0E;
    image[90 + 3] = 0x0D;
}
// Retags the serial descriptors as plain text: the characters stay, but no descriptor counts as
// the serial any more.
void NoSerialDescriptor(EdidImage& image) {
    for (int start : kDescriptorStarts)
        if (image[start + 3] == 0xFF) image[start + 3] = 0xFE;
}
// For maker UNM this product gives buyer 31, the same as maker VPR; the neighbouring 0x1531 gives
// 29.
void Product1530(EdidImage& image) {
    image[10] = 0x15;
    image[11] = 0x30;
}
void Product1531(EdidImage& image) {
    image[10] = 0x15;
    image[11] = 0x31;
}
// Fills the four-byte serial field with the character '0', which is 0x30 and not a zero byte.
void SunZeroCharacters(EdidImage& image) {
    for (int i = 12; i < 16; ++i) image[i] = '0';
}
void SunModel5801(EdidImage& image) {
    image[10] = 0x58;
    image[11] = 0x01;
}
// Overwrites the first seven text characters at 72, bytes 77 to 83, and leaves the tag alone. It
// is the one change in the table that turns the save kind to 0.
void IbmG52(EdidImage& image) {
    const char* name = "IBM G52";
    for (int i = 0; i < 7; ++i) image[72 + 5 + i] = name[i];
}
// Text in the descriptor at 108 starts at byte 113, so 115 is its third character. The IBM sample
// as it stands gives dash style 0; with 'P' there it gives 1.
void IbmNoDash(EdidImage& image) { image[115] = 'P'; }

// Some samples return under another maker to show which rule belongs to the buyer. The same file
// without a serial descriptor gives serialModel false as Ecomo or Morivex, but true as maker MIP.
const SelectCase kSelections[] = {
    {"Compaq", "LHWCPQ28262635.ddc", nullptr, nullptr, 1},
    {"CompaqColour0D", "LHWCPQ28262635.ddc", nullptr, Tag0D, 3, true},
    {"CompaqEarlier0EKeepsCompaq", "LHWCPQ28262635.ddc", nullptr, Tag0EThen0D, 1, true},
    {"CompaqNoDescriptorNoColour", "LHWCPQ28262635.ddc", nullptr, NoSerialDescriptor, 1, false,
     false},
    {"CompaqColourWithoutDescriptor", "LHWCPQ28262635.ddc", nullptr,
     [](EdidImage& i) { Tag0D(i), NoSerialDescriptor(i); }, 3, true, true},
    {"Dell", "LHWDELA0D814DC.ddc", nullptr, nullptr, 5},
    {"Ecomo", "LHWELS021592DB.ddc", nullptr, nullptr, 4},
    {"EcomoWithoutDescriptor", "LHWELS24008EF1.ddc", nullptr, nullptr, 4, false, false},
    {"FujitsuIsIcl", "LHWFUJ4911C5B4.ddc", nullptr, nullptr, 17, false, false},
    {"Icl", "LHWICL2762CE29.ddc", nullptr, nullptr, 17, false, false},
    {"FujitsuSiemens", "LHWFUS068173E5.ddc", nullptr, nullptr, 25},
    {"SiemensFsc", "LHWFUS068173E5.ddc", "FSC", nullptr, 25},
    {"SiemensSie", "LHWFUS068173E5.ddc", "SIE", nullptr, 25},
    {"SiemensSni", "LHWFUS068173E5.ddc", "SNI", nullptr, 25},
    {"Gateway", "LHWGWY06185617.ddc", nullptr, nullptr, 9},
    {"Hp", "LHWHWP30130619.ddc", nullptr, nullptr, 10},
    {"HpColour0E", "LHWHWP30130619.ddc", nullptr,
     [](EdidImage& i) { i[72 + 3] = 0x0E; }, 10, true},
    {"HpColour0DStaysHp", "LHWHWP30130619.ddc", nullptr, Tag0D, 10, true},
    {"HpWithoutDescriptor", "LHWHWP30130619.ddc", nullptr, NoSerialDescriptor, 10, false,
     false},
    {"IbmDash", "LHWIBM2516CCF3.ddc", nullptr, nullptr, 15, false, true, 0},
    {"IbmNoDash", "LHWIBM2516CCF3.ddc", nullptr, IbmNoDash, 15, false, true, 1},
    {"IbmG52EepromOnly", "LHWIBM2516CCF3.ddc", nullptr, IbmG52, 15, false, true, 0, 0},
    {"IbmWithoutSerial", "LHWIBM2375B3C8.ddc", nullptr, nullptr, 15, false, false, 1},
    {"Legend", "LHWLCS782DA9AC.ddc", nullptr, nullptr, 19},
    {"Mitsubishi", "LHWMEL47C6535B.ddc", nullptr, nullptr, 21},
    {"MicronAlwaysSerial", "LHWELS24008EF1.ddc", "MIP", nullptr, 20, false, true},
    {"Nokia", "LHWAOC1912E5F5.ddc", "NOK", nullptr, 22},
    {"MorivexWithoutDescriptor", "LHWELS24008EF1.ddc", "MVX", nullptr, 23, false, false},
    {"Keldara", "LHWAOC1912E5F5.ddc", "KDR", nullptr, 24},
    {"Sun", "LHWSUN059726AE.ddc", nullptr, nullptr, 26},
    {"SunWithoutDescriptor", "LHWSUN059A8E35.ddc", nullptr, nullptr, 26, false, true},
    {"SunZeroCharacters", "LHWSUN059A8E35.ddc", nullptr, SunZeroCharacters, 26, false, false},
    {"SunModel5801", "LHWSUN059A8E35.ddc", nullptr, SunModel5801, 26, false, false},
    {"Tulip", "LHWAOC1912E5F5.ddc", "TCI", nullptr, 27},
    {"Tft", "LHWAOC1912E5F5.ddc", "TFT", nullptr, 28},
    {"UnisysVprProduct", "LHWAOC1912E5F5.ddc", "UNM", Product1530, 31},
    {"UnisysOtherProduct", "LHWAOC1912E5F5.ddc", "UNM", Product1531, 29},
    {"Vpr", "LHWAOC1912E5F5.ddc", "VPR", nullptr, 31},
    {"OtherMakerIsBasic", "LHWPHLC24475C9.ddc", nullptr, nullptr, 0},
    {"BasicWithoutDescriptor", "LHWPNP00103549.ddc", nullptr, nullptr, 0, false, false},
};

TEST(SelectBuyerFromImage, ManufacturerDescriptorsAndModel) {
    for (const SelectCase& c : kSelections) {
        SCOPED_TRACE(c.name);
        std::vector<int> bytes = SampleBytes(c.file);
        // Zero-filled first, so a sample shorter than the image leaves the rest at 0.
        EdidImage image{};
        for (std::size_t i = 0; i < bytes.size(); ++i) image[i] = bytes[i];
        if (c.maker) SetMaker(image, c.maker);
        if (c.change) c.change(image);

        SerialState serial;
        // Starts at true so that a row expecting false passes only if the function really writes
        // the flag.
        serial.colourDataMode = true;  // every load decides afresh
        serial.ibmDashStyle = 7;
        int saveKind = 1;
        SelectBuyerFromImage(image, serial, saveKind);
        EXPECT_EQ(serial.buyerIndex, c.buyer);
        EXPECT_EQ(serial.colourDataMode, c.colour);
        EXPECT_EQ(serial.serialModel, c.serialModel);
        // A row with -1 expects the preset 7 back: for those buyers the style must be left
        // untouched. No row expects 7 as a real style, so the two cannot be confused.
        EXPECT_EQ(serial.ibmDashStyle, c.dashStyle < 0 ? 7 : c.dashStyle);
        EXPECT_EQ(saveKind, c.saveKind);
    }
}

TEST(SerialFields, WritesGoIntoAllThreeWorkingImages) {
    LabelRig rig;
    rig.Load("LHWDELA0D814DC.ddc");
    // Slot 3 keeps its serial descriptor elsewhere; slot 2 has none.
    for (int i = 54; i < 128; ++i) rig.edid.Slot(2).workingImage[i] = 0;
    // Byte 75 is the tag at 72 and byte 93 the tag at 90, so slot 3's serial descriptor now starts
    // at 90.
    rig.edid.Slot(3).workingImage[75] = 0xFC;
    rig.edid.Slot(3).workingImage[93] = 0xFF;

    DigitsToSerialField(rig.edid, "12345678");
    // Takes 10 characters from offset 2, "CDEFGHIJKL", then adds a line end and two blanks to fill
    // the 13 places.
    WriteSerialText(rig.edid, "ABCDEFGHIJKLMNOP", 10, 2);
    // 12345678 is 0x00BC614E, stored low byte first as 4E 61 BC 00. Slot 2 gets it too, since this
    // field needs no descriptor.
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(rig.Field(slot), "4E61BC00");
    EXPECT_EQ(SerialText(rig.Working(1)), "CDEFGHIJKL\n  ");
    EXPECT_EQ(SerialText(rig.Working(3)), "CDEFGHIJKL\n  ");
    EXPECT_EQ(SerialDescriptorStart(rig.Working(3)), 90);
    EXPECT_EQ(SerialText(rig.Working(2)), "");
    // Without a serial descriptor the text is skipped for that slot, and no other descriptor is
    // used in its place.
    for (int i = 54; i < 128; ++i) EXPECT_EQ(rig.Working(2)[i], 0);
}

TEST(SerialFields, SerialTextEndsWithALineEndUnlessFull) {
    struct Case {
        int count;
        const char* text;
    };
    // The text area has 13 places: 12 characters leave room for the line end alone, 10 for the
    // line end and two blanks, and 13 for neither. A count of 0 leaves a line end and twelve
    // blanks.
    for (const Case& c : {Case{12, "ABCDEFGHIJKL\n"}, Case{10, "ABCDEFGHIJ\n  "},
                          Case{13, "ABCDEFGHIJKLM"}, Case{0, "\n            "}}) {
        LabelRig rig;
        rig.Load("LHWDELA0D814DC.ddc");
        WriteSerialText(rig.edid, "ABCDEFGHIJKLMNOP", c.count, 0);
        EXPECT_EQ(SerialText(rig.Working()), c.text) << c.count;
    }
}

TEST(SerialFields, DigitsAreReadMostSignificantFirst) {
    struct Case {
        const char* digits;
        const char* field;
    };
    // Nine digits always fit the four bytes: 999999999 is 0x3B9AC9FF, stored as FF C9 9A 3B.
    // Leading zeros add nothing, so "000000255" is simply 0xFF in the first byte.
    for (const Case& c : {Case{"12345678", "4E61BC00"}, Case{"1", "01000000"},
                          Case{"999999999", "FFC99A3B"}, Case{"000000255", "FF000000"}}) {
        LabelRig rig;
        rig.Load("LHWDELA0D814DC.ddc");
        DigitsToSerialField(rig.edid, c.digits);
        EXPECT_EQ(rig.Field(), c.field) << c.digits;
    }
}

}  // namespace
}  // namespace orvane::test
